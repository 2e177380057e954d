#pragma once
// The base of every scene component and its lifecycle:
// created -> enabled -> first run (before its first update) -> fixed step / update / late update
// -> disabled -> destroyed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/component_allocator.h"
#include "engine/object_id.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Engine {

class GameObject;
class Runtime;
class Component;

namespace detail {
/// A component type's own per-frame hooks; none where the type does not override one.
struct HookTable {
    void (*fixedStep)(Component&);
    void (*update)(Component&);
    void (*lateUpdate)(Component&);
};
}  // namespace detail

/// Components override the hooks they need, in their public section (the runtime only calls
/// per-frame hooks that a type overrides). A type may declare
/// `static constexpr int kExecutionOrder = N;` to run before (lower) or after (higher) others.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::FreeComponent(block, size); }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// The object this component sits on; valid for the component's whole life.
    [[nodiscard]] GameObject& Object() const { return *m_object; }
    [[nodiscard]] ObjectRef ObjectHandle() const;
    [[nodiscard]] ComponentId Id() const { return m_id; }

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    /// Enables or disables; OnEnable/OnDisable run at once when the object is active.
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable.
    [[nodiscard]] bool IsActiveAndEnabled() const { return m_live; }

    /// Runs `operation` once after `delaySeconds` of game time, under `name`.
    /// Dropped when this component is destroyed.
    void Invoke(std::string name, double delaySeconds, std::function<void()> operation);
    /// Cancels every pending timed call of this component with this name.
    void CancelInvoke(std::string_view name);
    /// Cancels every pending timed call of this component.
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(std::string_view name) const;

    /// Starts a routine bound to this component: it runs at once up to its first wait and
    /// stops when the component is destroyed or its object becomes inactive.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

private:
    friend class Runtime;
    friend class GameObject;
    // The flag a frame reads first sits beside the vtable pointer, in one cache line.
    bool m_live = false;  // between OnEnable and OnDisable
    bool m_enabled = true;
    bool m_created = false;  // OnCreate has run
    bool m_started = false;  // OnStart has run
    bool m_startQueued = false;
    bool m_destroyQueued = false;
    bool m_inBatch = false;  // part of a template copy still being built
    const detail::HookTable* m_hooks = nullptr;
    int m_order = 0;
    GameObject* m_object = nullptr;
    ComponentId m_id;
    std::uint64_t m_sequence = 0;
};

template <class T>
Ref<T>::Ref(const T* component) : m_id(component ? component->Id() : ComponentId{}) {}

}  // namespace Engine
