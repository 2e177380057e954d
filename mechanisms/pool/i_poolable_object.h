#pragma once
// What a pool hands out.

namespace Zorvik::Brikolt {

class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;
    /// Gives the object back to the pool that owns it; nothing without one.
    virtual void ReturnToPool() = 0;
};

}  // namespace Zorvik::Brikolt
