#pragma once
// A small fountain of pooled bodies: every `interval` seconds it takes a RigidbodyPool from its
// own pool and sends it off from here along the next direction of a fan. The bodies fly, expire
// and come back, so the pool stops growing once the first ones return.

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "mechanisms/pool/rigidbody_pool.h"
#include "mechanisms/pool/scene_object_pool.h"

namespace Zorvik::Brikolt {

class RigidbodyPoolEmitter : public Engine::Component {
public:
    float interval = 0.25f;    ///< seconds between two bodies
    float speed = 1.5f;        ///< metres per second of each body
    float lifeTime = 1.2f;     ///< seconds each body flies
    float fanDegrees = 60.0f;  ///< the spread of directions, centred on the object's +y
    int directions = 5;        ///< how many directions the fan cycles through
    int batchSize = 2;         ///< bodies made whenever the pool runs dry
    std::string material = "SunActive";
    /// Whose 2D collider shapes the bodies are drawn as (they have no physics of their own).
    Engine::ObjectRef shape;

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The pool, once the emitter has run.
    [[nodiscard]] const SceneObjectPool<RigidbodyPool>* Pool() const { return m_pool.get(); }

private:
    void Emit();

    std::unique_ptr<SceneObjectPool<RigidbodyPool>> m_pool;
    float m_untilNext = 0.0f;
    int m_next = 0;
};

}  // namespace Zorvik::Brikolt
