/*
 * Flings a piece by letting a 3D body carry it. OnCreate looks up the piece's own 2D body;
 * ApplyForce makes that kinematic, takes a carrier from SplashInputManager, parents the piece to
 * it and pushes the carrier.
 */
#include "mechanisms/splash/hit_and_run.h"

#include "engine/carrier/rigidbody3d.h"
#include "engine/game_object.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody2d.h"
#include "mechanisms/splash/splash_input_manager.h"
#include "vocabulary/layer_names.h"

namespace Zorvik::Brikolt {

namespace {
constexpr float kFlingTorque = 200.0f;

void SetLayerByName(Engine::GameObject& object, std::string_view name) {
    int layer = Engine::PhysicsLayers::NameToLayer(name);
    // A negative result means the name has no layer; the object then keeps its present one.
    if (layer >= 0) object.SetLayer(layer);
}
}  // namespace

void HitAndRun::OnCreate() {
    _rigidbody = Object().GetComponent<Engine::Rigidbody2D>();
    SetLayerByName(Object(), LayerNames::Active);
}

void HitAndRun::ApplyForce() {
    if (Engine::Rigidbody2D* body = _rigidbody.Get()) body->SetKinematic(true);
    SplashInputManager* manager = SplashInputManager::Instance.Get();
    if (!manager) return;
    Engine::ObjectRef carrier = manager->GetRigidBodyObject();
    Engine::GameObject* c = carrier.Get();
    if (!c) return;
    auto* carrierBody = c->GetComponent<Engine::Rigidbody3D>();
    if (carrierBody) carrierBody->SetKinematic(false);
    // The carrier moves before the parenting; moved afterwards, it would drag the piece along.
    c->SetPosition(Object().Position());
    Object().SetParent(carrier, true);
    // Carriers made in advance wait inactive, so this one is switched on before torque and force
    // are applied.
    c->SetActive(true);
    if (carrierBody) {
        // The spin is about the piece's own x axis; an unrotated piece gets a torque of (200, 0,
        // 0).
        Engine::Vec3 right = Engine::Rotate(Object().Rotation(), {1, 0, 0});
        carrierBody->AddTorque(right * kFlingTorque, Engine::ForceMode::Force);
        carrierBody->AddForce(forceDirection * forceAmount, Engine::ForceMode::Impulse);
    }
    SetLayerByName(Object(), LayerNames::TempLayer);
}

}  // namespace Zorvik::Brikolt
