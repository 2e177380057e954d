/*
 * Works out where elements sit by composing frames from the root down. FrameOf climbs to a Canvas
 * or the topmost object, and ChildFrame applies each level's anchors, offset and scale on the way
 * back. AnchoredPositionFor runs the same mapping backwards, sharing AnchorPoint with ChildFrame
 * so that the two agree. These frames are not cached here, so each call reads the current fields.
 */
#include "engine/ui/ui_rect.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

// A parent scale of zero puts every point on its origin, so there is no true inverse; 0 keeps
// infinity out of the layout.
float SafeDivide(float v, float s) { return s == 0.0f ? 0.0f : v / s; }

UiFrame DefaultRoot() { return {{0, 0}, {1, 1}, Canvas::kReferenceSize, {0, 0}}; }

}  // namespace

void UiRect::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // Added to the anchors' span: an inset of 10 in a parent 200 wide gives a width of 180.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

Vec2 UiRect::AnchorPoint(const UiFrame& parent) const {
    // In the parent's local units, relative to the parent's pivot.
    const Vec2 corner{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    const Vec2 lo{corner.x + anchorMin.x * parent.size.x, corner.y + anchorMin.y * parent.size.y};
    const Vec2 hi{corner.x + anchorMax.x * parent.size.x, corner.y + anchorMax.y * parent.size.y};
    // Anchors at 0.25 and 0.75 in a parent 400 wide with a centred pivot give -100 and 100; a
    // pivot of 0.5 picks 0.
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

UiFrame UiRect::ChildFrame(const UiFrame& parent, const UiRect& rect, Vec2 scale) {
    const Vec2 anchorSpan{(rect.anchorMax.x - rect.anchorMin.x) * parent.size.x,
                          (rect.anchorMax.y - rect.anchorMin.y) * parent.size.y};
    UiFrame frame;
    // The offset is in the parent's units, so the parent's scale stretches it while the element's
    // own scale does not move its origin.
    frame.origin = parent.ToCanvas(rect.AnchorPoint(parent) + rect.anchoredPosition);
    frame.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y};
    // Left unscaled, because Box applies frame.scale; scaling here would count it twice.
    frame.size = anchorSpan + rect.sizeDelta;
    frame.pivot = rect.pivot;
    return frame;
}

UiFrame UiRect::FrameOf(const GameObject& object) {
    // Tested first, so a UiRect on the canvas's own object has no effect and a nested canvas
    // starts afresh.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootFrame();
    const GameObject* parent = object.Parent().Get();
    const UiFrame parentFrame = parent ? FrameOf(*parent) : DefaultRoot();
    const UiRect* rect = object.GetComponent<UiRect>();
    // The object's local scale is passed over here too.
    if (!rect) return parentFrame;
    const Vec3 s = object.LocalScale();
    return ChildFrame(parentFrame, *rect, {s.x, s.y});
}

UiFrame UiRect::Frame() const { return FrameOf(Object()); }

Vec2 UiRect::AnchoredPositionFor(Vec2 canvasPoint) const {
    const GameObject* parent = Object().Parent().Get();
    const UiFrame parentFrame = parent ? FrameOf(*parent) : DefaultRoot();
    const Vec2 local{SafeDivide(canvasPoint.x - parentFrame.origin.x, parentFrame.scale.x),
                     SafeDivide(canvasPoint.y - parentFrame.origin.y, parentFrame.scale.y)};
    return local - AnchorPoint(parentFrame);
}

}  // namespace Engine
