/*
 * Converts between screen pixels and world positions for an orthographic view, and keeps the list
 * from which Main picks a camera. Both directions use the same viewport and view size, so one
 * undoes the other in x and y, up to rounding, while orthographicSize is not zero.
 */
#include "engine/physics/camera.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"

namespace Engine {
namespace {

// Every camera made, oldest first; handles, so a destroyed camera or an ended runtime reads as gone.
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// The floor of 1 keeps Aspect and ScreenToWorldPoint from dividing by zero.
float Pixels(int value) { return static_cast<float>(std::max(value, 1)); }

}  // namespace

void Camera::OnCreate() {
    std::erase_if(Cameras(), [](const Ref<Camera>& c) { return !c.IsAlive(); });
    Cameras().push_back(this);
}

void Camera::OnDestroy() {
    std::erase_if(Cameras(), [this](const Ref<Camera>& c) { return !c.IsAlive() || c.Get() == this; });
}

Camera* Camera::Main() {
    for (const Ref<Camera>& ref : Cameras()) {
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

Camera::Viewport Camera::PixelViewport() const {
    // When either axis is below 1 the origin is ignored too, not just the size.
    if (viewportSize.x >= 1.0f && viewportSize.y >= 1.0f) return {viewportOrigin, viewportSize};
    return {{0.0f, 0.0f}, {Pixels(pixelWidth), Pixels(pixelHeight)}};
}

float Camera::Aspect() const {
    const Viewport viewport = PixelViewport();
    return viewport.size.x / viewport.size.y;
}

Vec2 Camera::ViewSize() const {
    float height = 2.0f * orthographicSize;
    return {height * Aspect(), height};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPixels) const { return ScreenToWorldPoint(screenPixels, 0.0f); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screenPixels, float depth) const {
    Vec3 eye = Object().Position();
    Vec2 view = ViewSize();
    const Viewport viewport = PixelViewport();
    // With the default 540 by 960 view and size 4.8, the world shown is 5.4 by 9.6. Pixel (405,
    // 240) gives u = 0.75 - 0.5 = 0.25 and v = 0.5 - 0.25 = 0.25, a point 1.35 right of the eye
    // and 2.4 above it.
    float u = (screenPixels.x - viewport.origin.x) / viewport.size.x - 0.5f;
    float v = 0.5f - (screenPixels.y - viewport.origin.y) / viewport.size.y;
    return {eye.x + u * view.x, eye.y + v * view.y, eye.z + depth};
}

Ray Camera::ScreenPointToRay(Vec2 screenPixels) const { return {ScreenToWorldPoint(screenPixels), {0.0f, 0.0f, 1.0f}}; }

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = Object().Position();
    Vec2 view = ViewSize();
    float u = (world.x - eye.x) / view.x + 0.5f;
    float v = 0.5f - (world.y - eye.y) / view.y;
    const Viewport viewport = PixelViewport();
    return {viewport.origin.x + u * viewport.size.x, viewport.origin.y + v * viewport.size.y};
}

}  // namespace Engine
