#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/ui_event_system.h"

namespace Engine {
namespace {

// Enabled canvases in the order they were enabled, so drawing need not search the whole scene.
// A canvas leaves when it is disabled, which destruction always does first.
std::vector<Ref<Canvas>> g_enabled;

}  // namespace

void Canvas::OnEnable() {
    g_enabled.emplace_back(this);
    UiEventSystem::Ensure();
}

void Canvas::OnDisable() { std::erase(g_enabled, Ref<Canvas>(this)); }

float Canvas::Scale() const {
    const float s = std::min(viewSize.x / kReferenceSize.x, viewSize.y / kReferenceSize.y);
    return s > 0.0f ? s : 1.0f;
}

Vec2 Canvas::Size() const {
    const float s = Scale();
    return {viewSize.x / s, viewSize.y / s};
}

Vec2 Canvas::ViewToCanvas(Vec2 view) const {
    const float s = Scale();
    return {view.x / s, view.y / s};
}

UiFrame Canvas::RootFrame() const { return {{0, 0}, {1, 1}, Size(), {0, 0}}; }

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> canvases;
    DrawOrder(canvases);
    return canvases;
}

void Canvas::DrawOrder(std::vector<Canvas*>& canvases) {
    canvases.clear();
    for (const Ref<Canvas>& ref : g_enabled) {
        // Another runtime's canvases do not resolve while this one is current.
        Canvas* canvas = ref.Get();
        if (canvas && canvas->IsActiveAndEnabled() && !canvas->Object().IsDestroying()) canvases.push_back(canvas);
    }
    // Insertion, stable and with no room asked for: a handful of canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j) {
            std::swap(canvases[j], canvases[j - 1]);
        }
    }
}

}  // namespace Engine
