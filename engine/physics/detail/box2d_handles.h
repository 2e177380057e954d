#pragma once
// Owning handles of Box2D bodies, fixtures and joints. Internal to the physics bridge.
// A fixture or joint handle must be reset before the body it hangs on is destroyed (Box2D frees
// them with the body); the world is never locked when a handle lets go, as we never destroy
// anything from inside a Box2D callback.

#include <utility>

#include <box2d/box2d.h>

namespace Engine::detail {

template <class T, void (*Destroy)(T*)>
class Box2DHandle {
public:
    Box2DHandle() = default;
    explicit Box2DHandle(T* raw) : m_raw(raw) {}
    Box2DHandle(Box2DHandle&& other) noexcept : m_raw(std::exchange(other.m_raw, nullptr)) {}
    Box2DHandle& operator=(Box2DHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            m_raw = std::exchange(other.m_raw, nullptr);
        }
        return *this;
    }
    Box2DHandle(const Box2DHandle&) = delete;
    Box2DHandle& operator=(const Box2DHandle&) = delete;
    ~Box2DHandle() { Reset(); }

    void Reset() {
        if (m_raw) Destroy(std::exchange(m_raw, nullptr));
    }
    [[nodiscard]] T* Get() const { return m_raw; }
    T* operator->() const { return m_raw; }
    T& operator*() const { return *m_raw; }
    explicit operator bool() const { return m_raw != nullptr; }

private:
    T* m_raw = nullptr;
};

inline void DestroyBody(b2Body* body) { body->GetWorld()->DestroyBody(body); }
inline void DestroyFixture(b2Fixture* fixture) { fixture->GetBody()->DestroyFixture(fixture); }
inline void DestroyJoint(b2Joint* joint) { joint->GetBodyA()->GetWorld()->DestroyJoint(joint); }

using BodyHandle = Box2DHandle<b2Body, DestroyBody>;
using FixtureHandle = Box2DHandle<b2Fixture, DestroyFixture>;
using JointHandle = Box2DHandle<b2Joint, DestroyJoint>;

}  // namespace Engine::detail
