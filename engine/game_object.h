#pragma once
// A scene object: a name, an active flag, a layer, a place in the hierarchy, a pose and its
// components. Objects are owned by the runtime; keep an ObjectRef, never a pointer, across frames.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {

class Runtime;

template <class T>
concept ComponentType = std::is_base_of_v<Component, T>;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] ObjectId Id() const { return m_id; }
    [[nodiscard]] ObjectRef Handle() const { return ObjectRef(m_id); }
    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] int Layer() const { return m_layer; }
    void SetLayer(int layer) {
        m_layer = layer;
        ++LayersClock();
    }

    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates this object and so its subtree; enable/disable hooks run at once.
    void SetActive(bool active);
    /// Destruction was asked for; it happens at the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return m_destroyQueued; }

    [[nodiscard]] ObjectRef Parent() const { return m_parent; }
    [[nodiscard]] const std::vector<ObjectRef>& Children() const { return m_children; }
    /// Moves this object under `parent` (none: to the scene root). With `keepWorldPose` its
    /// world position, rotation and scale stay as they were.
    void SetParent(ObjectRef parent, bool keepWorldPose = true);
    /// The first child with this name, searched depth first; none when there is no such child.
    [[nodiscard]] ObjectRef FindChild(std::string_view name) const;

    // Pose. "Local" is relative to the parent; the rest is world.
    [[nodiscard]] Vec3 LocalPosition() const { return m_localPosition; }
    [[nodiscard]] Quat LocalRotation() const { return m_localRotation; }
    [[nodiscard]] Vec3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 p) {
        m_localPosition = p;
        m_poseStamp = NextStamp();
    }
    void SetLocalRotation(Quat q) {
        m_localRotation = q;
        m_poseStamp = NextStamp();
    }
    void SetLocalScale(Vec3 s) {
        m_localScale = s;
        m_poseStamp = m_scaleStamp = NextStamp();
    }
    [[nodiscard]] Vec3 Position() const;
    [[nodiscard]] Quat Rotation() const;
    /// World scale as the product of the local scales up the hierarchy.
    [[nodiscard]] Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    /// World point of a point given in this object's local space.
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;

    /// Adds a component; its creation and enabling follow the lifecycle (at once, or when the
    /// template copy being built is complete, or when the object is first activated).
    template <ComponentType T, class... A>
    T& AddComponent(A&&... args);

    /// The first component of type T (or derived from it), or nullptr.
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    /// The first component of type T on this object or below it, depth first; inactive ones too.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren() const;
    /// Every component of type T on this object and below it, depth first.
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Change stamps, so that a reader can skip work when nothing it depends on changed: each is
    // the value of one clock per thread when the change happened, so "changed since I looked"
    // is a comparison with the clock as it read then.
    /// Set when the local position, rotation or scale or the parent changes.
    [[nodiscard]] std::uint64_t PoseStamp() const { return m_poseStamp; }
    /// Set when the local scale or the parent changes.
    [[nodiscard]] std::uint64_t ScaleStamp() const { return m_scaleStamp; }
    /// The clock now: every stamp set so far is at most this.
    [[nodiscard]] static std::uint64_t StampNow() { return StampClock(); }
    /// Grows whenever a component is added to or removed from any object on this thread.
    [[nodiscard]] static std::uint64_t ComponentsEpoch() { return ComponentsClock(); }
    /// Grows whenever any object on this thread is given a layer.
    [[nodiscard]] static std::uint64_t LayersEpoch() { return LayersClock(); }

private:
    static std::uint64_t& StampClock() {
        thread_local std::uint64_t clock = 0;
        return clock;
    }
    static std::uint64_t& ComponentsClock() {
        thread_local std::uint64_t clock = 0;
        return clock;
    }
    static std::uint64_t& LayersClock() {
        thread_local std::uint64_t clock = 0;
        return clock;
    }
    static std::uint64_t NextStamp() { return ++StampClock(); }

    friend class Runtime;
    friend class Component;
    GameObject(Runtime& runtime, ObjectId id, std::string name);
    void AddComponentImpl(std::unique_ptr<Component> component, int order, const detail::HookTable* hooks);

    Runtime& m_runtime;
    ObjectId m_id;
    std::string m_name;
    int m_layer = 0;
    int m_scene = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyQueued = false;
    ObjectRef m_parent;
    std::vector<ObjectRef> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale{1, 1, 1};
    std::uint64_t m_poseStamp = NextStamp();
    std::uint64_t m_scaleStamp = m_poseStamp;
    std::vector<std::unique_ptr<Component>> m_components;
};

namespace detail {

// Direct calls of a type's own per-frame hooks: the type is known when the component is
// added, so a frame calls through one plain function pointer per component.
template <class T>
void CallFixedStep(Component& c) {
    static_cast<T&>(c).T::OnFixedStep();
}
template <class T>
void CallUpdate(Component& c) {
    static_cast<T&>(c).T::OnUpdate();
}
template <class T>
void CallLateUpdate(Component& c) {
    static_cast<T&>(c).T::OnLateUpdate();
}

// A per-frame hook counts only when the type (or a base between it and Component) overrides it.
template <class T>
inline constexpr HookTable kHooksOf{
    std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()> ? nullptr : &CallFixedStep<T>,
    std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()> ? nullptr : &CallUpdate<T>,
    std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()> ? nullptr : &CallLateUpdate<T>,
};

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

}  // namespace detail

template <ComponentType T, class... A>
T& GameObject::AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    AddComponentImpl(std::move(component), detail::ExecutionOrderOf<T>(), &detail::kHooksOf<T>);
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (const ObjectRef& child : m_children) {
        if (GameObject* o = child.Get()) {
            if (auto* t = o->GetComponentInChildren<T>()) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> found;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    for (const ObjectRef& child : m_children) {
        if (GameObject* o = child.Get()) {
            auto more = o->GetComponentsInChildren<T>();
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

}  // namespace Engine
