/*
 * Hangs a shelf over a cup with an awake ball already on it, so the ball follows the shelf down
 * and needs no tap of its own.
 */
#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kCupWall = 0.15f;
constexpr float kShelf = 0.5f;
}  // namespace

Task AddShelf(Scene& scene, Strip strip, Rng& rng) {
    const float floor = strip.base;
    const float r = scene.BallRadius(rng, 0.3f, 0.34f);
    const float inner = 2 * r + 0.12f;
    // Overhangs the cup by 0.2 to 0.35 on each side, so the shelf lands across both rims.
    const float length = inner + 2 * kCupWall + rng.Range(0.4f, 0.7f);
    const float x = strip.Mid() + rng.Range(-0.25f, 0.25f) * std::max(0.0f, strip.Width() - length - 0.3f);
    scene.AddGround(strip, strip.x0, strip.x1, floor);
    const float wallHeight = 2 * r * 0.85f;
    scene.AddStatic(Cup("Cup", x, floor, inner, wallHeight, kCupWall));

    // The shelf hangs with the ball already on it; woken, it lands on the cup's rims.
    const float low = floor + wallHeight + kShelf / 2;
    const float shelfY = low + FallHeight(rng, 0.8f, 1.8f, strip.ceiling - low - kShelf / 2 - 2 * r);
    Level::PieceData shelfPiece = Crate(0, "Shelf", {x, shelfY}, {length, kShelf}, scene.NextColour());
    // Thrown outwards, away from x = 0, on whichever side the shelf hangs.
    Throw(shelfPiece, {(x > 0 ? 1.0f : -1.0f) * 6.0f, 7.0f, -4.0f});
    const int shelf = scene.Add(strip, shelfPiece);
    Level::PieceData ballPiece = Ball(0, "Ball", {x, shelfY + kShelf / 2 + r}, r, scene.NextColour());
    Wake(ballPiece);
    const int ball = scene.AddTarget(strip, ballPiece, true);
    scene.Expect(ball, x - inner / 2, x + inner / 2, floor, floor + kCupWall + r + 0.05f);
    // The two shelf taps wake it, then throw it; a tap on the ball is wrong both before the shelf
    // falls and after.
    return {{shelf, shelf}, {{ball, shelf}, {shelf, ball}}, "shelf"};
}

}  // namespace Zorvik::Brikolt::LevelGen
