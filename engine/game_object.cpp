/*
 * Keeps the object tree and converts between local and world poses. Only local values are stored;
 * world values are worked out on demand by walking up the parents, so moving a parent moves its
 * children without touching them. A parent and its children refer to each other by handle, and
 * SetParent keeps both sides and the runtime's list of roots in step. Setters renew the stamps
 * that mark a pose or scale as changed.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <iterator>

#include "engine/log.h"
#include "engine/runtime.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, ObjectId id, std::string name)
    : m_runtime(runtime), m_id(id), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_runtime.RefreshActive(*this);
}

void GameObject::SetParent(ObjectRef parent, bool keepWorldPose) {
    GameObject* newParent = parent.Get();
    // Walks from the new parent up to its root; meeting this object there would close a loop, and
    // the recursive pose getters would never end.
    for (GameObject* p = newParent; p; p = p->m_parent.Get()) {
        if (p == this) {
            Log::Write("SetParent refused: an object cannot go under itself or its own child", m_id);
            return;
        }
    }
    if (newParent == m_parent.Get()) return;
    // Read before the links change, since these getters go through the old parent.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    if (GameObject* old = m_parent.Get()) {
        std::erase(old->m_children, Handle());
    } else {
        // Searched from the back: an object made under a parent left the roots' end just now.
        auto& roots = m_runtime.m_roots;
        // A reverse iterator's base() lies one element after the one it refers to, so it is
        // advanced first to erase the match itself.
        if (auto it = std::find(roots.rbegin(), roots.rend(), Handle()); it != roots.rend()) roots.erase(std::next(it).base());
    }
    m_parent = newParent ? newParent->Handle() : ObjectRef();
    if (newParent) {
        newParent->m_children.push_back(Handle());
    } else {
        m_runtime.m_roots.push_back(Handle());
        m_scene = m_runtime.Scenes().CurrentSceneTag();
    }
    // Needs m_parent already switched, because the setters convert through the new parent. Without
    // it the local values stay and the world pose follows the new parent.
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 3 under a parent of scale 2 gives local scale 1.5.
        m_localScale = newParent ? InverseScale(worldScale, newParent->LossyScale()) : worldScale;
    }
    // Stamped even when the local values did not change, because the world pose may differ under
    // the new parent.
    m_poseStamp = m_scaleStamp = NextStamp();
    m_runtime.TreeChanged();
    m_runtime.RefreshActive(*this);
}

ObjectRef GameObject::FindChild(std::string_view name) const {
    for (const ObjectRef& child : m_children) {
        GameObject* c = child.Get();
        if (!c) continue;
        if (c->Name() == name) return child;
        // Depth first: a match deep under an earlier child wins over a later direct child.
        if (ObjectRef found = c->FindChild(name)) return found;
    }
    return {};
}

Vec3 GameObject::Position() const {
    const GameObject* parent = m_parent.Get();
    return parent ? parent->TransformPoint(m_localPosition) : m_localPosition;
}

Quat GameObject::Rotation() const {
    const GameObject* parent = m_parent.Get();
    return parent ? parent->Rotation() * m_localRotation : m_localRotation;
}

Vec3 GameObject::LossyScale() const {
    const GameObject* parent = m_parent.Get();
    return parent ? Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

void GameObject::SetPosition(Vec3 p) {
    const GameObject* parent = m_parent.Get();
    m_poseStamp = NextStamp();
    if (!parent) {
        m_localPosition = p;
        return;
    }
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. With an unrotated
    // parent at x = 10 and scale 2, world x = 14 is stored as 2.
    m_localPosition = InverseScale(Rotate(Inverse(parent->Rotation()), p - parent->Position()), parent->LossyScale());
}

void GameObject::SetRotation(Quat q) {
    const GameObject* parent = m_parent.Get();
    m_poseStamp = NextStamp();
    m_localRotation = parent ? Normalized(Inverse(parent->Rotation()) * q) : q;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    return Position() + Rotate(Rotation(), Scale(LossyScale(), local));
}

void GameObject::AddComponentImpl(std::unique_ptr<Component> component, int order, const detail::HookTable* hooks) {
    Component& c = *component;
    c.m_object = this;
    // The owner is set and the component registered before CreateAndEnable, so its hooks can
    // already use both. On an inactive object that last step is skipped here.
    m_runtime.Register(c, order, hooks);
    m_components.push_back(std::move(component));
    ++ComponentsClock();
    if (m_activeInHierarchy) m_runtime.CreateAndEnable(c);
}

}  // namespace Engine
