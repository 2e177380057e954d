#include "engine/ui/detail/ui_walk.h"

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine::detail {
namespace {

// What the walk needs of an object's components, found once and kept until a component is
// added or removed anywhere: a component's pointer holds while its object lives and no
// component went, and an object's serial is never reused.
struct Kinds {
    std::uint64_t serial = 0;  // the object these are of; 0 for none
    bool canvas = false;
    const UiRect* rect = nullptr;
    std::vector<const Graphic*> graphics;
};

// By the object's slot: a frame's walk looks up every object of every canvas.
class KindsCache {
public:
    /// Forgets everything when a component came or went since the last walk.
    void BeginWalk() {
        if (m_epoch == GameObject::ComponentsEpoch()) return;
        for (Kinds& k : m_kinds) k.serial = 0;
        m_epoch = GameObject::ComponentsEpoch();
    }
    /// Valid until the next call.
    const Kinds& Of(const GameObject& object) {
        const ObjectId id = object.Id();
        if (id.index >= m_kinds.size()) m_kinds.resize(id.index + 1);
        Kinds& k = m_kinds[id.index];
        if (k.serial == id.serial) return k;
        k.serial = id.serial;
        k.canvas = false;
        k.rect = nullptr;
        k.graphics.clear();
        for (const auto& component : object.Components()) {
            const Component* c = component.get();
            if (dynamic_cast<const Canvas*>(c)) k.canvas = true;
            if (!k.rect) k.rect = dynamic_cast<const UiRect*>(c);
            if (const auto* graphic = dynamic_cast<const Graphic*>(c)) k.graphics.push_back(graphic);
        }
        return k;
    }

private:
    std::vector<Kinds> m_kinds;
    std::uint64_t m_epoch = ~std::uint64_t{0};
};

KindsCache& Cache() {
    thread_local KindsCache cache;
    return cache;
}

template <class Visit>
void VisitObject(const Kinds& kinds, const UiFrame& frame, Visit& visit) {
    for (const Graphic* graphic : kinds.graphics) {
        if (graphic->IsActiveAndEnabled()) visit(*graphic, frame);
    }
}

template <class Visit>
void WalkChildren(KindsCache& cache, const GameObject& object, const UiFrame& frame, Visit& visit) {
    for (const ObjectRef& childRef : object.Children()) {
        const GameObject* child = childRef.Get();
        if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
        const Kinds& kinds = cache.Of(*child);
        if (kinds.canvas) continue;
        UiFrame childFrame = frame;
        if (kinds.rect) {
            const Vec3 s = child->LocalScale();
            childFrame = UiRect::ChildFrame(frame, *kinds.rect, {s.x, s.y});
        }
        VisitObject(kinds, childFrame, visit);
        WalkChildren(cache, *child, childFrame, visit);
    }
}

template <class Visit>
void Walk(const Canvas& canvas, Visit& visit) {
    const GameObject& root = canvas.Object();
    if (!root.ActiveInHierarchy() || root.IsDestroying()) return;
    const UiFrame frame = canvas.RootFrame();
    KindsCache& cache = Cache();
    cache.BeginWalk();
    VisitObject(cache.Of(root), frame, visit);
    WalkChildren(cache, root, frame, visit);
}

}  // namespace

void WalkGraphics(const Canvas& canvas, const std::function<void(const Graphic&, const UiFrame&)>& visit) {
    Walk(canvas, visit);
}

void PaintCanvas(const Canvas& canvas, UiPainter& painter) {
    auto paint = [&painter](const Graphic& graphic, const UiFrame& frame) { graphic.Paint(painter, frame); };
    Walk(canvas, paint);
}

}  // namespace Engine::detail
