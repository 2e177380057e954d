/*
 * Notices landings by comparing each piece's velocity with the one remembered from the previous
 * fixed step, and answers them with dust and a knock. OnFixedStep drops expired puffs, updates one
 * Watch per piece and, when a fall is broken, passes the Foot position to Land, which stores a
 * Puff and plays the clip. DrawLandingPuffs reads the stored puffs and derives their look from
 * their age on the game clock, so it keeps no state of its own.
 */
#include "ui/landing_feel.h"

#include <algorithm>
#include <cmath>

#include "core/interactable_prop.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/painter.h"
#include "engine/runtime.h"
#include "vocabulary/prefs_handler.h"

namespace Zorvik::Brikolt {
namespace {

constexpr Engine::detail::Rgba kDust{214, 204, 186, 255};
constexpr int kPuffClouds = 5;
constexpr float kPuffRadius = 14.0f;  // view pixels of the largest cloud at full strength

// Under the piece's middle, at the bottom of its shapes: where the dust comes out.
Engine::Vec3 Foot(const Engine::GameObject& piece) {
    // The search starts at the piece's own position, which is therefore the answer when it has
    // none of the three collider kinds or they all lie above it.
    Engine::Vec3 foot = piece.Position();
    float lowest = foot.y;
    auto consider = [&](Engine::Vec2 local) {
        const Engine::Vec3 p = piece.TransformPoint({local.x, local.y, 0});
        lowest = std::fmin(lowest, p.y);
    };
    const Engine::Vec3 scale = piece.LossyScale();
    for (const auto& component : piece.Components()) {
        if (const auto* box = dynamic_cast<const Engine::BoxCollider2D*>(component.get())) {
            const Engine::Vec2 h = box->Size() * 0.5f;
            // All four corners are tried, since on a turned piece any of them may be the lowest.
            for (Engine::Vec2 c :
                 {Engine::Vec2{-h.x, -h.y}, Engine::Vec2{h.x, -h.y}, Engine::Vec2{h.x, h.y}, Engine::Vec2{-h.x, h.y}}) {
                consider(box->Offset() + c);
            }
        } else if (const auto* polygon = dynamic_cast<const Engine::PolygonCollider2D*>(component.get())) {
            for (Engine::Vec2 p : polygon->Points()) consider(polygon->Offset() + p);
        } else if (const auto* circle = dynamic_cast<const Engine::CircleCollider2D*>(component.get())) {
            const Engine::Vec3 c = piece.TransformPoint({circle->Offset().x, circle->Offset().y, 0});
            // The larger axis scale is used, without its sign so that mirroring does no harm:
            // radius 0.5 at scale (-2, 1) reaches 1 below the centre.
            const float r = circle->Radius() * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
            lowest = std::fmin(lowest, c.y - r);
        }
    }
    foot.y = lowest;
    return foot;
}

}  // namespace

void LandingFeel::OnFixedStep() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    const double now = runtime.Time().Time();
    std::erase_if(m_puffs, [&](const Puff& p) { return now - p.startTime > puffSeconds; });
    runtime.ForEachComponent<InteractableProp>([&](const InteractableProp& prop) {
        const Engine::Rigidbody2D* body = prop.Body();
        // A piece seen for the first time gets a Watch with zero velocity, so it cannot land on
        // that step.
        Watch& watch = m_watch[prop.Object().Id().serial];
        // A missing or kinematic body counts as still. The landing test below checks the body
        // again, because a falling piece that turns kinematic would otherwise look like a sudden
        // stop.
        const Engine::Vec2 velocity = body && !body->IsKinematic() ? body->Velocity() : Engine::Vec2{};
        // The length of the whole change, sideways part included. Going from -5 to 0 gives 5, a
        // landing; slowing from -3 to -2 gives 1, below the default minImpact.
        const float impact = Engine::Length(velocity - watch.velocity);
        // Falling, then stopped or thrown back: it came down on something.
        if (watch.velocity.y < -minImpact && velocity.y > watch.velocity.y && impact >= minImpact &&
            now >= watch.quietUntil && body && !body->IsKinematic()) {
            Land(Foot(prop.Object()), impact, now);
            watch.quietUntil = now + quietSeconds;
        }
        // Updated in the quiet time too, so the next comparison is again with the step just before
        // it.
        watch.velocity = velocity;
    });
}

void LandingFeel::Land(const Engine::Vec3& at, float impact, double now) {
    // With the defaults an impact of 5 gives 3.5 / 5.5, about 0.64. The floor of 0.15 keeps the
    // weakest landing, which would come out as 0, noticeable.
    const float strength = std::clamp((impact - minImpact) / (fullImpact - minImpact), 0.15f, 1.0f);
    // Stored before the sound setting is looked at, so the dust appears with sound off as well.
    m_puffs.push_back({at, now, strength});
    if (!PrefsHandler::GetBool(PrefsHandler::IsSound)) return;
    if (Engine::AudioSource* audio = source.Get(); audio && clip) audio->PlayOneShot(clip, strength);
}

void DrawLandingPuffs(Engine::Painter& painter) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!runtime || !camera) return;
    const double now = runtime->Time().Time();
    runtime->ForEachComponent<LandingFeel>([&](const LandingFeel& feel) {
        for (const LandingFeel::Puff& puff : feel.Puffs()) {
            // Puffs are removed in the fixed step, so one may be drawn slightly past its time; the
            // clamp keeps its alpha from going negative.
            const float t = std::clamp(static_cast<float>((now - puff.startTime) / feel.puffSeconds), 0.0f, 1.0f);
            const Engine::Vec2 centre = camera->WorldToScreenPoint(puff.at);
            // Clouds drifting out to both sides and up a little, growing as they thin out.
            for (int i = 0; i < kPuffClouds; ++i) {
                // Runs from -2 to 2 for five clouds. At full strength and t = 1 the spread is 40,
                // which puts the outermost clouds 80 pixels to each side.
                const float side = static_cast<float>(i - kPuffClouds / 2);
                const float spread = (10.0f + 30.0f * t) * puff.strength;
                const Engine::Vec2 at =
                    centre + Engine::Vec2{side * spread, -2.0f - 10.0f * t - std::fabs(side) * 2.0f};
                auto color = kDust;
                color[3] = static_cast<std::uint8_t>(std::lround(170.0f * (1.0f - t)));
                painter.FillCircle(at, kPuffRadius * puff.strength * (0.5f + 0.8f * t), color, {3.0f, 0.0f});
            }
        }
    });
}

}  // namespace Zorvik::Brikolt
