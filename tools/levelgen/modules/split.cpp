#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kCupWall = 0.15f;
}  // namespace

Task AddSplit(Scene& scene, Strip strip, Rng& rng) {
    const float floor = strip.base;
    const float r = rng.Range(0.26f, 0.32f);
    const float inner = 2 * r + 0.12f;
    const float outer = inner + 2 * kCupWall;
    const float gap = rng.Range(0.05f, 0.25f);
    const float mid = strip.Mid() + rng.Range(-0.15f, 0.15f) * std::max(0.0f, strip.Width() - 2 * outer - gap - 0.3f);
    if (2 * outer + gap > strip.Width() - 0.1f) scene.Spoil("the two cups do not fit their strip");
    scene.AddGround(strip, strip.x0, strip.x1, floor);
    const float wallHeight = 2 * r * 0.85f;
    const float leftX = mid - gap / 2 - outer / 2, rightX = mid + gap / 2 + outer / 2;
    scene.AddStatic(Cup("Cup", leftX, floor, inner, wallHeight, kCupWall));
    scene.AddStatic(Cup("Cup", rightX, floor, inner, wallHeight, kCupWall));
    // The peak spans the two inner walls' tops: a ball landing on it rolls into one cup or the other.
    const float wallTop = floor + wallHeight;
    const float half = gap / 2 + kCupWall + 0.02f;
    const float peak = wallTop + rng.Range(0.3f, 0.45f);
    scene.AddStatic(Slab("Peak", {{mid - half, wallTop}, {mid + half, wallTop}, {mid, peak}}));

    // One ball each side of the peak, the one further out lower so neither lands on the other.
    Play play;
    for (float side : {-1.0f, 1.0f}) {
        const float x = mid + side * rng.Range(0.12f, 0.25f);
        const float low = peak + r + 0.4f + (side > 0 ? 2 * r + 0.3f : 0.0f);
        const float y = low + FallHeight(rng, 0.2f, 0.8f, strip.ceiling - r - low);
        const int ball = scene.AddTarget(strip, Ball(0, "Ball", {x, y}, r, scene.NextColour()), true);
        const float cupX = side < 0 ? leftX : rightX;
        scene.Expect(ball, cupX - inner / 2, cupX + inner / 2, floor, floor + kCupWall + r + 0.05f);
        scene.AllowMirror(ball, mid);
        play.push_back(ball);
    }
    return {play, {}, "split"};
}

}  // namespace Zorvik::Brikolt::LevelGen
