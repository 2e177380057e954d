#include "engine/ui/detail/ui_walk.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine::detail {
namespace {

using Visit = std::function<void(const Graphic&, const UiFrame&)>;

void VisitObject(const GameObject& object, const UiFrame& frame, const Visit& visit) {
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->IsActiveAndEnabled()) visit(*graphic, frame);
    }
}

void WalkChildren(const GameObject& object, const UiFrame& frame, const Visit& visit) {
    for (const ObjectRef& childRef : object.Children()) {
        const GameObject* child = childRef.Get();
        if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
        if (child->GetComponent<Canvas>()) continue;
        UiFrame childFrame = frame;
        if (const UiRect* rect = child->GetComponent<UiRect>()) {
            const Vec3 s = child->LocalScale();
            childFrame = UiRect::ChildFrame(frame, *rect, {s.x, s.y});
        }
        VisitObject(*child, childFrame, visit);
        WalkChildren(*child, childFrame, visit);
    }
}

}  // namespace

void WalkGraphics(const Canvas& canvas, const Visit& visit) {
    const GameObject& root = canvas.Object();
    if (!root.ActiveInHierarchy() || root.IsDestroying()) return;
    const UiFrame frame = canvas.RootFrame();
    VisitObject(root, frame, visit);
    WalkChildren(root, frame, visit);
}

}  // namespace Engine::detail

namespace Engine::detail {

void PaintCanvas(const Canvas& canvas, UiPainter& painter) {
    WalkGraphics(canvas, [&painter](const Graphic& graphic, const UiFrame& frame) { graphic.Paint(painter, frame); });
}

}  // namespace Engine::detail
