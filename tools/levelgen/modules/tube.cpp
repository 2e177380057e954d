#include "tools/levelgen/modules/modules.h"

#include <algorithm>

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kWall = 0.15f;
constexpr float kCapHeight = 0.5f;
// Flatter than this and a ball landing on the ramp may not roll down before the check.
constexpr float kFlattest = 0.25f;

// A tube's measures, inward from the strip's far side: the wall that stops each ball, then the
// tube, then the ramp the balls roll down into it.
struct TubeShape {
    float floor, ceiling, r;
    float tubeWidth = 2 * r + 0.1f;
    float tubeNear = kWall + tubeWidth;
    float run;
    float firstX = tubeNear + r + 0.35f;
    float lastX;

    TubeShape(const Strip& strip, float radius)
        : floor(strip.base),
          ceiling(strip.ceiling),
          r(radius),
          run(strip.Width() - tubeNear),
          lastX(run + tubeNear - r - 0.1f) {}

    [[nodiscard]] float TopFor(int b, int c) const {
        return floor + static_cast<float>(b) * 2 * r + static_cast<float>(c) * kCapHeight + 0.1f;
    }
    // As steep as the ceiling allows: the balls hang a ball's height clear of the ramp (for the
    // ones further up to roll beneath), all but the furthest, which only needs room to fall.
    [[nodiscard]] float SteepestFor(int b, int c) const {
        if (b < 2) return (ceiling - TopFor(b, c) - 2 * r - 0.35f) / run;
        const float last = lastX - tubeNear, nextToLast = last - (lastX - firstX) / static_cast<float>(b - 1);
        return std::min((ceiling - TopFor(b, c) - 2 * r - 0.35f) / last,
                        (ceiling - TopFor(b, c) - 4 * r - 0.5f) / nextToLast);
    }
    // A tube the strip cannot hold loses caps, then balls, down to two balls.
    void Fit(int& balls, int& caps) const {
        while ((SteepestFor(balls, caps) < kFlattest ||
                (balls > 1 && (lastX - firstX) / static_cast<float>(balls - 1) < 2 * r + 0.12f)) &&
               (caps > 0 || balls > 2)) {
            if (caps > 0 && SteepestFor(balls, caps) < kFlattest) {
                --caps;
            } else {
                --balls;
            }
        }
    }
};

// Nearest the tube first: a ball woken later rolls down behind the others rather than being
// landed on, so a player tapping at an easy pace still gets the order the targets show.
Play TubePlay(Rng& rng, const std::vector<int>& balls, const std::vector<int>& caps) {
    Play play = balls;
    // A cap falls straight in, so it may come at any turn.
    for (int cap : caps) {
        std::size_t at = static_cast<std::size_t>(rng.Between(0, static_cast<int>(play.size())));
        play.insert(play.begin() + static_cast<std::ptrdiff_t>(at), cap);
    }
    // The caps hang in a column: whatever turns they got, the lowest goes first.
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < play.size(); ++i) {
        if (std::find(caps.begin(), caps.end(), play[i]) != caps.end()) slots.push_back(i);
    }
    for (std::size_t k = 0; k < slots.size(); ++k) play[slots[k]] = caps[k];
    return play;
}

}  // namespace

Task AddTube(Scene& scene, Strip strip, Rng& rng, int balls, int caps, bool towardRight) {
    const float floor = strip.base;
    const TubeShape t(strip, scene.BallRadius(rng, 0.3f, 0.34f));
    const float r = t.r, tubeWidth = t.tubeWidth, tubeNear = t.tubeNear;
    t.Fit(balls, caps);
    const float tubeTop = t.TopFor(balls, caps);
    const float slope = std::min(rng.Range(0.3f, 0.45f), t.SteepestFor(balls, caps));
    if (slope < kFlattest) scene.Spoil("the tube's ramp would be too flat to roll down");
    const float rampHigh = tubeTop + slope * t.run;
    auto X = [&](float fromFar) { return strip.At(fromFar, !towardRight); };
    scene.AddGround(strip, strip.x0, strip.x1, floor);
    std::vector<Vec2> ramp{
        {X(strip.Width()), floor}, {X(tubeNear), floor}, {X(tubeNear), tubeTop}, {X(strip.Width()), rampHigh}};
    if (!towardRight) std::reverse(ramp.begin(), ramp.end());
    scene.AddStatic(Slab("Ramp", ramp));
    const float stopTop = tubeTop + 2 * r + 0.5f;
    scene.AddStatic(Stop("Stop", {X(kWall / 2), (floor + stopTop) / 2}, {kWall, stopTop - floor}));

    // Each ball hangs high enough over the ramp for the balls below it to roll underneath.
    const float spacing = (t.lastX - t.firstX) / static_cast<float>(std::max(1, balls - 1));
    std::vector<int> pieces;
    for (int i = 0; i < balls; ++i) {
        float fromFar = balls == 1 ? (t.firstX + t.lastX) / 2 : t.firstX + spacing * static_cast<float>(i);
        fromFar += rng.Range(-0.06f, 0.06f) * std::min(1.0f, spacing);
        const float surface = tubeTop + slope * (fromFar - tubeNear);
        const float clear = i + 1 == balls && balls > 1 ? r + rng.Range(0.2f, 0.35f) : 3 * r + rng.Range(0.25f, 0.45f);
        const float y = surface + clear;
        pieces.push_back(scene.AddTarget(strip, Ball(0, "Ball", {X(fromFar), y}, r, scene.NextColour()), true));
        scene.Expect(pieces.back(), X(kWall), X(kWall + tubeWidth), floor, tubeTop);
    }
    // Caps hang one above the other over the tube, high enough for the balls to roll in beneath.
    float capY = tubeTop + 2 * r + 0.3f + kCapHeight / 2 + rng.Range(0.0f, 0.3f);
    std::vector<int> capPieces;
    for (int i = 0; i < caps; ++i) {
        capPieces.push_back(scene.AddTarget(strip, Crate(0, "Cap", {X(kWall + tubeWidth / 2), capY},
                                                         {tubeWidth - 0.08f, kCapHeight}, scene.NextColour())));
        scene.Expect(capPieces.back(), X(kWall), X(kWall + tubeWidth), floor, tubeTop);
        capY += kCapHeight + rng.Range(0.3f, 0.5f);
    }
    // The last ball woken has the whole ramp to roll: the check waits for it to settle.
    scene.Level().isToAddCheckDelay = true;
    scene.Level().delay = std::max(scene.Level().delay, 1.5f);
    return {TubePlay(rng, pieces, capPieces), {},
            "tube" + std::to_string(balls) + (caps ? "+" + std::to_string(caps) + "cap" : "")};
}

}  // namespace Zorvik::Brikolt::LevelGen
