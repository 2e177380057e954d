/*
 * OnActivate refills the countdown that OnUpdate spends, so a reused body starts each flight with
 * its full lifeTime.
 */
#include "mechanisms/pool/rigidbody_pool.h"

#include "engine/game_object.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

void RigidbodyPool::OnActivate() {
    PoolableItem::OnActivate();
    lifeTimer = lifeTime;
}

void RigidbodyPool::OnUpdate() {
    const auto delta = static_cast<float>(Engine::Runtime::Current()->Time().DeltaTime());
    Engine::GameObject& object = Object();
    object.SetLocalPosition(object.LocalPosition() + Engine::Rotate(object.LocalRotation(), {0, 0, speed * delta}));
    lifeTimer -= delta;
    if (lifeTimer <= 0) ReturnToPool();
}

void RigidbodyPool::OnDeactivate() {
    PoolableItem::OnDeactivate();
    // An object already being destroyed keeps its transform; only one going back to wait is
    // parked.
    if (IsGoingAway()) return;
    Object().SetPosition({0, 0, 0});
    Object().SetRotation(Engine::Quat::Identity());
}

}  // namespace Zorvik::Brikolt
