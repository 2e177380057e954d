#include "mechanisms/pool/rigidbody_pool_emitter.h"

#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}

void RigidbodyPoolEmitter::OnStart() {
    Engine::ObjectRef self = ObjectHandle();
    auto factory = [this] {
        Engine::ObjectRef body = Engine::Runtime::Current()->CreateObject("PoolBody");
        auto& renderer = body->AddComponent<Engine::MeshRenderer>();
        renderer.material = material;
        renderer.shapeSource = shape;
        return body;
    };
    auto initializer = [this](RigidbodyPool& body) {
        body.speed = speed;
        body.lifeTime = lifeTime;
    };
    // The bodies live under the emitter, so they start from it and go with it.
    m_pool = std::make_unique<SceneObjectPool<RigidbodyPool>>(factory, initializer, 0, batchSize, self, false);
}

void RigidbodyPoolEmitter::OnUpdate() {
    m_untilNext -= static_cast<float>(Engine::Runtime::Current()->Time().DeltaTime());
    if (m_untilNext > 0.0f) return;
    m_untilNext += interval;
    Emit();
}

void RigidbodyPoolEmitter::Emit() {
    if (!m_pool) return;
    RigidbodyPool* body = m_pool->GetObject();
    if (!body) return;
    const float step = directions > 1 ? fanDegrees / static_cast<float>(directions - 1) : 0.0f;
    const float degrees = -fanDegrees / 2 + step * static_cast<float>(m_next);
    m_next = directions > 0 ? (m_next + 1) % directions : 0;
    // A body flies along its own +z: turn +z onto +y, then across the fan about z.
    const Engine::Quat up = Engine::Quat::AxisAngle({1, 0, 0}, -90.0f * kDegreesToRadians);
    body->Object().SetLocalRotation(Engine::Quat::FromZDegrees(degrees) * up);
    body->Object().SetLocalPosition({0, 0, 0});
}

// The pool's bodies are the emitter's children and go with it; the pool must not outlive it.
void RigidbodyPoolEmitter::OnDestroy() { m_pool.reset(); }

}  // namespace Zorvik::Brikolt
