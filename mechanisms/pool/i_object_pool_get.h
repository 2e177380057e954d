#pragma once
// Taking an object from a pool: IObjectPoolGet<> hands out the plain interface, IObjectPoolGet<T>
// the pooled type itself.

namespace Zorvik::Brikolt {

class IPoolableObject;

template <class T = void>
class IObjectPoolGet {
public:
    virtual ~IObjectPoolGet() = default;
    /// An activated object, growing the pool when none is available.
    virtual T* GetObject() = 0;
};

template <>
class IObjectPoolGet<void> {
public:
    virtual ~IObjectPoolGet() = default;
    virtual IPoolableObject* GetObject() = 0;
};

}  // namespace Zorvik::Brikolt
