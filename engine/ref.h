#pragma once
// Handles to scene objects and components. A handle never dangles: once its target is
// destroyed (or its runtime is gone) it reads as none.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/object_id.h"

namespace Engine {

class GameObject;
class Component;

namespace detail {

// The current runtime's slot tables, published so that resolving a handle is a few loads.
struct ObjectSlotView {
    GameObject* object = nullptr;
    std::uint64_t serial = 0;
};
struct ComponentSlotView {
    Component* component = nullptr;
    std::uint64_t serial = 0;
};
struct SlotTables {
    const ObjectSlotView* objects = nullptr;
    std::size_t objectCount = 0;
    const ComponentSlotView* components = nullptr;
    std::size_t componentCount = 0;
};
inline SlotTables g_slots;

/// The live object with this id, or nullptr.
inline GameObject* ResolveObject(ObjectId id) {
    if (id.index >= g_slots.objectCount) return nullptr;
    const ObjectSlotView& s = g_slots.objects[id.index];
    return s.serial == id.serial ? s.object : nullptr;
}
/// The live component with this id, or nullptr.
inline Component* ResolveComponent(ComponentId id) {
    if (id.index >= g_slots.componentCount) return nullptr;
    const ComponentSlotView& s = g_slots.components[id.index];
    return s.serial == id.serial ? s.component : nullptr;
}

}  // namespace detail

/// A handle to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(ObjectId id) : m_id(id) {}

    /// The object, or nullptr once it is destroyed.
    [[nodiscard]] GameObject* Get() const { return m_id.IsNone() ? nullptr : detail::ResolveObject(m_id); }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    GameObject* operator->() const { return Get(); }
    [[nodiscard]] ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

private:
    ObjectId m_id;
};

/// A handle to a component of type T (T derives from Component).
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(ComponentId id) : m_id(id) {}
    Ref(const T* component);  // NOLINT: implicit on purpose, handles are taken from live components

    /// The component, or nullptr once it is destroyed.
    [[nodiscard]] T* Get() const { return m_id.IsNone() ? nullptr : static_cast<T*>(detail::ResolveComponent(m_id)); }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    [[nodiscard]] ComponentId Id() const { return m_id; }
    void Reset() { m_id = {}; }
    friend bool operator==(const Ref&, const Ref&) = default;

private:
    ComponentId m_id;
};

}  // namespace Engine
