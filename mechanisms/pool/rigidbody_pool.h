#pragma once
// A pooled body that flies straight ahead (its own +z) for a limited lifetime and then returns
// itself to its pool, parked at the world origin.

#include <string_view>

#include "mechanisms/pool/poolable_item.h"

namespace Zorvik::Brikolt {

class RigidbodyPool : public PoolableItem {
public:
    static constexpr std::string_view kTypeName = "RigidbodyPool";

    float speed = 10.0f;     ///< metres per second
    float lifeTime = 2.0f;   ///< seconds per activation
    float lifeTimer = 0.0f;  ///< seconds left

    void OnUpdate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};

}  // namespace Zorvik::Brikolt
