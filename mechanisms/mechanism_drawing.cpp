#include "mechanisms/mechanism_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/runtime.h"
#include "mechanisms/bolt.h"
#include "mechanisms/bolt_place.h"
#include "mechanisms/pool/rigidbody_pool.h"
#include "mechanisms/texture_animate.h"

namespace Zorvik::Brikolt {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Rgba = Engine::detail::Rgba;

constexpr Rgba kSteel{176, 182, 190, 255};
constexpr Rgba kSteelRim{86, 92, 102, 255};
constexpr Rgba kSlot{58, 62, 70, 255};
constexpr Rgba kSeat{70, 62, 56, 255};
constexpr Rgba kSeatHole{40, 34, 30, 255};
constexpr Rgba kStripe{255, 255, 255, 70};
constexpr Rgba kSpark{255, 196, 64, 255};
constexpr float kScrewRadius = 0.12f;  // metres
constexpr float kSeatRadius = 0.16f;   // metres
constexpr float kStripePeriod = 0.4f;  // metres of belt per texture unit's tenth
constexpr float kStripeWidth = 0.14f;  // metres

// World shapes onto the view through the main camera.
class Painter {
public:
    Painter(Engine::Painter& painter, const Engine::Camera& camera) : m_painter(painter), m_camera(camera) {
        // The on-screen length of one world metre along x, measured once per Painter; only circle
        // radii need it, since quads project their corners.
        m_pixelsPerMetre = Engine::Length(camera.WorldToScreenPoint({1, 0, 0}) - camera.WorldToScreenPoint({0, 0, 0}));
    }

    void Circle(Vec3 centre, float radius, Rgba color) {
        m_painter.FillCircle(m_camera.WorldToScreenPoint(centre), radius * m_pixelsPerMetre, color);
    }

    /// A convex quad given by world corners.
    void Quad(const std::array<Vec3, 4>& corners, Rgba color) {
        std::array<Vec2, 4> points{};
        for (std::size_t i = 0; i < 4; ++i) points[i] = m_camera.WorldToScreenPoint(corners[i]);
        m_painter.FillConvex(points, color);
    }

    /// A bar from world point a to b, `width` metres wide.
    void Bar(Vec3 a, Vec3 b, float width, Rgba color) {
        Vec3 d = b - a;
        const float length = Engine::Length(d);
        // Coincident ends have no direction, and the division below would be by zero.
        if (!(length > 0)) return;
        // Perpendicular to the bar in the xy plane and half the width long: for a bar along +x,
        // 0.1 wide, n is (0, 0.05).
        Vec3 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f, 0};
        Quad({a + n, b + n, b - n, a - n}, color);
    }

private:
    Engine::Painter& m_painter;
    const Engine::Camera& m_camera;
    float m_pixelsPerMetre = 100;
};

// Slanted stripes across the belt's box, shifted along it by the texture offset.
void DrawBelt(Painter& painter, const TextureAnimate& scroll) {
    const Engine::GameObject& object = scroll.Object();
    const auto* box = object.GetComponent<Engine::BoxCollider2D>();
    if (!box) return;
    const Vec3 scale = object.LossyScale();
    const Vec2 half{box->Size().x * std::fabs(scale.x) * 0.5f, box->Size().y * std::fabs(scale.y) * 0.5f};
    const Engine::Quat rotation = object.Rotation();
    const Vec3 centre = object.TransformPoint({box->Offset().x, box->Offset().y, 0});
    auto world = [&](float x, float y) { return centre + Engine::Rotate(rotation, {x, y, 0}); };

    Vec2 offset;
    if (const Engine::MeshRenderer* renderer = scroll.myRenderer.Get()) {
        offset = renderer->GetTextureOffset(scroll.matIndex, TextureAnimate::kMainTexture);
    }
    // One texture unit is ten stripe periods, so the default 0.1 units a second moves one period.
    const float shift = std::fmod(offset.x * 10.0f * kStripePeriod, kStripePeriod);
    const float slant = half.y * 0.6f;
    for (float x = -half.x - kStripePeriod + shift; x < half.x + kStripePeriod; x += kStripePeriod) {
        const float bottom = std::clamp(x - slant, -half.x, half.x);
        const float top = std::clamp(x + slant, -half.x, half.x);
        const float bottomEnd = std::clamp(x - slant + kStripeWidth, -half.x, half.x);
        const float topEnd = std::clamp(x + slant + kStripeWidth, -half.x, half.x);
        if (bottomEnd - bottom <= 0 && topEnd - top <= 0) continue;
        painter.Quad({world(bottom, -half.y), world(bottomEnd, -half.y), world(topEnd, half.y), world(top, half.y)},
                     kStripe);
    }
}

// A screw head seen from above: rim, face and a slot turned as the screw turns; it grows a
// little as it comes out toward the player.
void DrawScrew(Painter& painter, const Bolt& bolt) {
    const Engine::GameObject* screw = bolt.boltTransform.Get();
    if (!screw) return;
    const Vec3 at = screw->Position();
    // At a depth of 1.5 the lift is 1.225, taking the radius from 0.12 to 0.147.
    const float lift = 1.0f + 0.15f * std::fabs(screw->LocalPosition().z);
    const float r = kScrewRadius * lift;
    painter.Circle(at, r, kSteelRim);
    painter.Circle(at, r * 0.8f, kSteel);
    // The slot reaches 0.7 r each way, inside the 0.8 r face.
    const Vec3 along = Engine::Rotate(screw->Rotation(), {r * 0.7f, 0, 0});
    painter.Bar(at - along, at + along, r * 0.28f, kSlot);
}

}  // namespace

void DrawMechanisms(Engine::Painter& target) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!runtime || !camera) return;
    Painter painter(target, *camera);
    // Visited where they are: a frame makes no lists of them.
    runtime->ForEachComponent<TextureAnimate>([&](const TextureAnimate& scroll) { DrawBelt(painter, scroll); });
    runtime->ForEachComponent<BoltPlace>([&](const BoltPlace& tray) {
        for (const Engine::ObjectRef& seat : tray.boltSeats) {
            if (const Engine::GameObject* s = seat.Get()) {
                painter.Circle(s->Position(), kSeatRadius, kSeat);
                painter.Circle(s->Position(), kSeatRadius * 0.55f, kSeatHole);
            }
        }
    });
    runtime->ForEachComponent<Bolt>([&](const Bolt& bolt) { DrawScrew(painter, bolt); });
    runtime->ForEachComponent<RigidbodyPool>([&](const RigidbodyPool& body) {
        if (body.IsActive == true) painter.Circle(body.Object().Position(), 0.06f, kSpark);
    });
}

}  // namespace Zorvik::Brikolt
