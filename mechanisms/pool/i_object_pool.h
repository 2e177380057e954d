#pragma once
// The pool as its objects see it: give back, forget.

namespace Zorvik::Brikolt {

class IPoolableObject;

class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    /// Makes an active object available again. Throws on an empty or wrong-typed object.
    virtual void ReturnObject(IPoolableObject* obj) = 0;
    virtual void ReturnAllObjects() = 0;
    /// Forgets the object and destroys its scene object. Throws on an empty object.
    virtual void Remove(IPoolableObject* obj) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace Zorvik::Brikolt
