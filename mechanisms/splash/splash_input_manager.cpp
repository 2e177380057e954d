/*
 * Turns a pointer press into a fling. OnUpdate casts a ray through the pointer and calls
 * ApplyForce on the HitAndRun it finds; that call comes back through Instance to
 * GetRigidBodyObject for a 3D body, taken from the stock OnCreate laid in.
 */
#include "mechanisms/splash/splash_input_manager.h"

#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world2d.h"
#include "engine/runtime.h"
#include "mechanisms/splash/hit_and_run.h"

namespace Zorvik::Brikolt {

void SplashInputManager::OnCreate() {
    Instance = this;
    SpawnRigidbodies();
    if (!mainCamera) mainCamera = Engine::Camera::Main();
}

void SplashInputManager::SpawnRigidbodies() {
    for (int i = 0; i < rigidbodyCount; ++i) {
        Engine::ObjectRef body = Engine::Runtime::Current()->Instantiate(rigidbody3dObject);
        if (Engine::GameObject* b = body.Get()) {
            // Stays inactive while in stock; HitAndRun::ApplyForce activates it.
            b->SetActive(false);
            rigidbodiesStack.push_back(body);
        }
    }
}

// Entries whose object is gone are dropped on the way. With rigidbodyCount at 2 and both bodies
// alive, the third call gets a fresh copy.
Engine::ObjectRef SplashInputManager::GetRigidBodyObject() {
    while (!rigidbodiesStack.empty()) {
        Engine::ObjectRef body = rigidbodiesStack.back();
        rigidbodiesStack.pop_back();
        if (body) return body;
    }
    return Engine::Runtime::Current()->Instantiate(rigidbody3dObject);
}

void SplashInputManager::OnUpdate() {
    if (!Engine::Pointer::GetButtonDown()) return;
    Engine::Camera* camera = mainCamera.Get();
    // Covers a stored camera that is unset or gone; the replacement is looked up for this press
    // and not stored.
    if (!camera) camera = Engine::Camera::Main();
    if (!camera) return;
    auto hit = Engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(Engine::Pointer::Position()));
    Engine::Collider2D* collider = hit ? hit->collider.Get() : nullptr;
    if (!collider) return;
    HitAndRun* piece = collider->Object().GetComponent<HitAndRun>();
    if (!piece) return;
    hitAndRun = piece;
    piece->ApplyForce();
}

}  // namespace Zorvik::Brikolt
