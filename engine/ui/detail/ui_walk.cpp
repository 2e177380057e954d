#include "engine/ui/detail/ui_walk.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine::detail {
namespace {

using Visit = std::function<void(const Graphic&, const UiFrame&)>;

// What the walk needs of an object's components, found once and kept until a component is
// added or removed anywhere: a component's pointer holds while its object lives and no
// component went, and an object's serial is never reused.
struct Kinds {
    bool canvas = false;
    const UiRect* rect = nullptr;
    std::vector<const Graphic*> graphics;
};

class KindsCache {
public:
    /// Forgets everything when a component came or went since the last walk.
    void BeginWalk() {
        if (m_epoch == GameObject::ComponentsEpoch()) return;
        m_kinds.clear();
        m_epoch = GameObject::ComponentsEpoch();
    }
    /// Stays valid for the walk: the map's elements do not move when it grows.
    const Kinds& Of(const GameObject& object) {
        auto [it, added] = m_kinds.try_emplace(object.Id().serial);
        if (added) {
            Kinds& k = it->second;
            for (const auto& component : object.Components()) {
                const Component* c = component.get();
                if (dynamic_cast<const Canvas*>(c)) k.canvas = true;
                if (!k.rect) k.rect = dynamic_cast<const UiRect*>(c);
                if (const auto* graphic = dynamic_cast<const Graphic*>(c)) k.graphics.push_back(graphic);
            }
        }
        return it->second;
    }

private:
    std::unordered_map<std::uint64_t, Kinds> m_kinds;
    std::uint64_t m_epoch = ~std::uint64_t{0};
};

KindsCache& Cache() {
    thread_local KindsCache cache;
    return cache;
}

void VisitObject(const Kinds& kinds, const UiFrame& frame, const Visit& visit) {
    for (const Graphic* graphic : kinds.graphics) {
        if (graphic->IsActiveAndEnabled()) visit(*graphic, frame);
    }
}

void WalkChildren(const GameObject& object, const UiFrame& frame, const Visit& visit) {
    for (const ObjectRef& childRef : object.Children()) {
        const GameObject* child = childRef.Get();
        if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
        const Kinds& kinds = Cache().Of(*child);
        if (kinds.canvas) continue;
        UiFrame childFrame = frame;
        if (kinds.rect) {
            const Vec3 s = child->LocalScale();
            childFrame = UiRect::ChildFrame(frame, *kinds.rect, {s.x, s.y});
        }
        VisitObject(kinds, childFrame, visit);
        WalkChildren(*child, childFrame, visit);
    }
}

}  // namespace

void WalkGraphics(const Canvas& canvas, const Visit& visit) {
    const GameObject& root = canvas.Object();
    if (!root.ActiveInHierarchy() || root.IsDestroying()) return;
    const UiFrame frame = canvas.RootFrame();
    Cache().BeginWalk();
    VisitObject(Cache().Of(root), frame, visit);
    WalkChildren(root, frame, visit);
}

}  // namespace Engine::detail

namespace Engine::detail {

void PaintCanvas(const Canvas& canvas, UiPainter& painter) {
    WalkGraphics(canvas, [&painter](const Graphic& graphic, const UiFrame& frame) { graphic.Paint(painter, frame); });
}

}  // namespace Engine::detail
