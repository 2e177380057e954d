#pragma once
// An orthographic camera looking along +z from its object's position, y up on screen. The one
// place where world and screen meet: input makes rays through it, the renderer projects with it.
// Screen points are pixels from the top-left corner of the view, y growing downward; (0, 0) is
// that corner and (pixelWidth, pixelHeight) the opposite one. The camera object's rotation is
// not used.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/ray.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize = 4.8f;  ///< half the view height, metres
    int pixelWidth = 540;           ///< view width, pixels (values below 1 count as 1)
    int pixelHeight = 960;          ///< view height, pixels (values below 1 count as 1)
    Vec3 backgroundColor;           ///< red, green, blue in 0..1
    /// Where on the view the camera's picture goes, pixels from the top-left corner: the world
    /// is drawn into this rectangle (orthographicSize is half its height) and pointer rays go
    /// through it. A size below 1 on either axis: the whole view.
    Vec2 viewportOrigin;
    Vec2 viewportSize;

    void OnCreate() override;
    void OnDestroy() override;

    /// The first camera made that is active and enabled, or nullptr.
    [[nodiscard]] static Camera* Main();

    /// Width over height of the viewport.
    [[nodiscard]] float Aspect() const;
    /// Width and height of the world the viewport shows, metres.
    [[nodiscard]] Vec2 ViewSize() const;
    /// The ray from the camera's plane through this screen point, along +z.
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screenPixels) const;
    /// The world point under this screen point, in the camera's plane (z = the camera's z).
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screenPixels) const;
    /// The same, `depth` metres in front of the camera.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screenPixels, float depth) const;
    /// Where a world point appears on screen, pixels (its z does not matter).
    [[nodiscard]] Vec2 WorldToScreenPoint(Vec3 world) const;

private:
    struct Viewport {
        Vec2 origin;
        Vec2 size;
    };
    [[nodiscard]] Viewport PixelViewport() const;
};

}  // namespace Engine
