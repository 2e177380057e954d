#include "fuzz/level_world.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/interactable_prop.h"
#include "core/level_builder.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {
namespace {

// The engine refuses a shape Box2D cannot take with a log line; here that is a loader fault.
void RequireShapes(Engine::GameObject& root) {
    for (Engine::Collider2D* collider : root.GetComponentsInChildren<Engine::Collider2D>()) {
        if (collider->Enabled() && !collider->HasShape()) {
            std::fprintf(stderr, "the engine refused a collider of '%s' that the loader accepted\n",
                         collider->Object().Name().c_str());
            std::abort();
        }
    }
}

}  // namespace

void BuildAndStepLevel(const LevelData& level) {
    Engine::Runtime runtime;
    Engine::ObjectRef root = runtime.Instantiate(BuildLevelTemplate(std::make_shared<const LevelData>(level)));
    runtime.RunFrames(5);
    RequireShapes(*root.Get());
    // Every piece can be woken, and an undo toggles its rotation lock: both recompute the mass.
    for (InteractableProp* prop : root->GetComponentsInChildren<InteractableProp>()) {
        if (Engine::Rigidbody2D* body = prop->Body()) {
            body->SetKinematic(false);
            body->SetFreezeRotation(false);
        }
    }
    runtime.RunFrames(10);
    RequireShapes(*root.Get());
}

}  // namespace Zorvik::Brikolt
