#pragma once
// The splash scene's pointer: a press on a piece that carries HitAndRun flings it, and the 3D
// bodies the flung pieces ride on are handed out here. No moves, no undo, no game events.

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/template.h"

namespace Engine {
class Camera;
}

namespace Zorvik::Brikolt {

class HitAndRun;

class SplashInputManager : public Engine::Component {
public:
    static inline Engine::Ref<SplashInputManager> Instance;

    /// Turns the pointer into a ray; the scene's main camera when unset at creation.
    Engine::Ref<Engine::Camera> mainCamera;
    /// Bodies made in advance.
    int rigidbodyCount = 2;
    /// Copied to make each body; carries a Rigidbody3D.
    Engine::Template rigidbody3dObject;
    /// Made in advance and not yet used; the top is the back.
    std::vector<Engine::ObjectRef> rigidbodiesStack;
    /// The piece found by the last tap.
    Engine::Ref<HitAndRun> hitAndRun;

    void OnCreate() override;
    void OnUpdate() override;

    void SpawnRigidbodies();
    /// A body made in advance while any are left, else a new copy (not kept).
    [[nodiscard]] Engine::ObjectRef GetRigidBodyObject();
};

}  // namespace Zorvik::Brikolt
