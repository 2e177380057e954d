/*
 * Builds an accepted level in a throwaway engine runtime and aborts the process when a shape or a
 * refusal message breaks the rules, so that a fuzzer records the input as a crash. The names the
 * loader checks against come from the game's settings, loaded once and shared by later calls.
 * Colliders are checked twice, before and after the pieces are woken.
 */
#include "fuzz/level_world.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/interactable_prop.h"
#include "core/level_builder.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/materials_file.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {
namespace {

// The engine refuses a shape Box2D cannot take with a log line; here that is a loader fault.
void RequireShapes(Engine::GameObject& root) {
    for (Engine::Collider2D* collider : root.GetComponentsInChildren<Engine::Collider2D>()) {
        // Disabled colliders are passed over, so one without a shape does not count as a refusal.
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
    // The level is copied into shared ownership, so the template does not lean on the caller's
    // reference.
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

const LevelContext& GameLevelContext() {
    static const LevelContext context = [] {
        LevelContext c;
        std::string error;
        auto physics = Engine::LoadSettings("physics", error);
        // Materials are loaded only if physics loaded, so the error printed below is that of the
        // first failure.
        auto materials = physics ? Engine::LoadMaterials(error) : std::nullopt;
        if (!materials) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        c.layers = physics->value("layers", std::vector<std::string>{});
        c.materials = Engine::MaterialNames(*materials);
        return c;
    }();
    return context;
}

void RequireOneLineRefusal(const std::string& error, std::string_view file) {
    // For "fuzz.json" the text must begin "fuzz.json: $"; a newline anywhere, even at the end,
    // aborts.
    if (!error.starts_with(std::string(file) + ": $") || error.find('\n') != std::string::npos) {
        std::fprintf(stderr, "bad error line: %s\n", error.c_str());
        std::abort();
    }
}

}  // namespace Zorvik::Brikolt
