#pragma once
// A runtime with a camera at the origin (540 x 960 pixels, 100 pixels per metre, world (0, 0)
// at pixel (270, 480)), a few materials, an offscreen canvas and helpers to place pieces.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_canvas.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"

namespace RenderTest {

using namespace Engine;
using Rgb = std::array<std::uint8_t, 3>;

/// A pixel's colour, printed readably when a check fails.
struct Shade {
    int r = 0, g = 0, b = 0;
    Shade() = default;
    Shade(Rgb c) : r(c[0]), g(c[1]), b(c[2]) {}  // NOLINT: compared against colour constants
    friend bool operator==(const Shade&, const Shade&) = default;
    friend void PrintTo(const Shade& s, std::ostream* out) {
        *out << "rgb(" << s.r << ", " << s.g << ", " << s.b << ")";
    }
};

inline constexpr Rgb kBackground{26, 51, 77};  // the camera's (0.1, 0.2, 0.3), rounded
inline constexpr Rgb kRed{220, 30, 30};
inline constexpr Rgb kBlue{30, 60, 220};
inline constexpr Rgb kGreen{30, 200, 60};
inline constexpr Rgb kYellow{250, 230, 40};
inline constexpr Rgb kMagenta{255, 0, 255};

inline std::vector<Material> TestMaterials() {
    return {
        {"Red", kRed, kYellow, {}},
        {"Blue", kBlue, kYellow, {}},
        {"Green", kGreen, kYellow, {}},
        {"OutlinedGreen", kGreen, kYellow, {{"_OutlineMinWidth", 8.0f}}},
    };
}

/// World point to canvas pixel for the fixture's camera.
inline Vec2 Pixel(float x, float y) { return {270.0f + 100.0f * x, 480.0f - 100.0f * y}; }

class SceneFixture {
public:
    explicit SceneFixture(OffscreenCanvas::ScenePath path = OffscreenCanvas::ScenePath::Direct) {
        ObjectRef eye = runtime.CreateObject("camera");
        eye->SetPosition({0.0f, 0.0f, -10.0f});
        eye->AddComponent<Camera>().backgroundColor = {0.1f, 0.2f, 0.3f};
        renderer.SetMaterials(TestMaterials());
        std::string error;
        canvas = OffscreenCanvas::Create(error, {540, 960, path});
        if (!canvas) ADD_FAILURE() << error;
    }

    ObjectRef Object(std::string name, Vec3 at, std::string material, ObjectRef parent = {}) {
        ObjectRef o = runtime.CreateObject(std::move(name), parent);
        o->SetLocalPosition(at);
        o->AddComponent<MeshRenderer>().SetMaterial(std::move(material));
        return o;
    }
    ObjectRef Box(std::string name, Vec3 at, Vec2 size, std::string material, ObjectRef parent = {}) {
        ObjectRef o = Object(std::move(name), at, std::move(material), parent);
        o->AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }
    ObjectRef Circle(std::string name, Vec3 at, float radius, std::string material) {
        ObjectRef o = Object(std::move(name), at, std::move(material));
        o->AddComponent<CircleCollider2D>().SetRadius(radius);
        return o;
    }
    ObjectRef Polygon(std::string name, Vec3 at, std::vector<Vec2> points, std::string material) {
        ObjectRef o = Object(std::move(name), at, std::move(material));
        o->AddComponent<PolygonCollider2D>().SetPoints(std::move(points));
        return o;
    }

    /// Draws and presents one frame.
    void Frame() {
        renderer.Draw(*canvas);
        canvas->Present();
    }
    /// The colour at a canvas pixel of the last frame.
    [[nodiscard]] Shade At(Vec2 pixel) const {
        return canvas->PixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    Runtime runtime;
    SceneRenderer renderer;
    std::unique_ptr<OffscreenCanvas> canvas;
};

}  // namespace RenderTest
