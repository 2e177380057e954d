/*
 * Finds the UI under a view point in two steps: RaycastUi picks the topmost graphic, and ButtonOf
 * climbs from it to a button. A label or picture inside a button can therefore stand for the whole
 * button.
 */
#include "engine/ui/ui_raycast.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/graphic.h"

namespace Engine {

Ref<Graphic> RaycastUi(Vec2 viewPoint) {
    std::vector<Canvas*> canvases = Canvas::DrawOrder();
    // The last thing drawn under the point is the one the player sees and touches.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        // Converted for each canvas, since frames are in that canvas's own pixels.
        const Vec2 point = canvas.ViewToCanvas(viewPoint);
        const Graphic* hit = nullptr;
        detail::WalkGraphics(canvas, [&](const Graphic& graphic, const UiFrame& frame) {
            if (graphic.raycastTarget && frame.Box().Contains(point)) hit = &graphic;
        });
        if (hit) return hit;
    }
    return {};
}

Ref<Button> ButtonOf(const Graphic& graphic) {
    for (const GameObject* o = &graphic.Object(); o; o = o->Parent().Get()) {
        // A disabled button is passed over and the climb goes on.
        if (Button* button = o->GetComponent<Button>(); button && button->IsActiveAndEnabled()) return button;
        // Checked after the button, so one on the canvas's own object still counts.
        if (o->GetComponent<Canvas>()) break;
    }
    return {};
}

}  // namespace Engine
