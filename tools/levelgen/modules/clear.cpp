/*
 * Builds a cup with a pit beside it and a wedge that keeps the ball out of the cup until it is
 * thrown. Positions chain: the strip places the cup, the cup's rims place the wedge and the
 * wedge's height places the ball, so an early change moves everything after it.
 */
#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kCupWall = 0.15f;
constexpr float kPitWidth = 0.8f;
}  // namespace

Task AddClear(Scene& scene, Strip strip, Rng& rng, Blocker blocker, bool pitOnRight) {
    const float floor = strip.base;
    const float r = scene.BallRadius(rng, 0.3f, 0.34f);
    const float inner = 2 * r + 0.12f;
    const float outer = inner + 2 * kCupWall;
    const float side = pitOnRight ? 1.0f : -1.0f;
    // Cup and pit together, somewhere along the strip.
    const float span = outer + kPitWidth;
    const float slack = std::max(0.0f, strip.Width() - span - 0.3f);
    const float start = strip.At(0.15f + slack * rng.Range(0.2f, 0.8f), pitOnRight);
    const float cupX = start + side * outer / 2;
    const float pitNear = start + side * outer;
    const float pitFar = pitNear + side * kPitWidth;
    // With the pit on the left pitFar is the smaller x, so min and max put the edges in order
    // before the ground is split around the hole.
    scene.AddGround(strip, strip.x0, std::min(pitNear, pitFar), floor);
    scene.AddGround(strip, std::max(pitNear, pitFar), strip.x1, floor);
    scene.AddHole(strip, std::min(pitNear, pitFar), std::max(pitNear, pitFar));
    const float wallHeight = 2 * r * 0.85f;
    scene.AddStatic(Cup("Cup", cupX, floor, inner, wallHeight, kCupWall));

    // A wedge resting on both rims, sloping down towards the pit: a ball landing on it rolls off.
    const float w = outer + 0.1f;
    const float h = rng.Range(0.55f, 0.7f);
    // Offsets from the centroid: w = 1.2 and h = 0.6 give (-0.4, -0.2), (0.8, -0.2) and (-0.4,
    // 0.4), so the base lies h / 3 below the piece's position.
    std::vector<Vec2> corners{{-w / 3, -h / 3}, {2 * w / 3, -h / 3}, {-w / 3, 2 * h / 3}};
    for (Vec2& c : corners) c.x *= side;  // the high corner away from the pit
    const float restY = floor + wallHeight + h / 3;
    // The base's middle is w / 6 from the centroid towards the pit; shifting back by that centres
    // the base over the cup.
    const float wedgeX = cupX - side * w / 6;
    const bool hanging = blocker == Blocker::Hanging;
    // Kept free above a raised wedge: the ball's diameter, the 0.6 gap under it and 0.3 for its
    // own fall.
    const float ballRoom = 2 * r + 0.9f;
    const float wedgeY =
        hanging ? restY + FallHeight(rng, 1.2f, 2.0f, strip.ceiling - restY - 2 * h / 3 - ballRoom) : restY;
    Level::PieceData wedgePiece = Shape(0, "Wedge", {wedgeX, wedgeY}, corners, scene.NextColour());
    if (!hanging) Wake(wedgePiece);
    if (blocker == Blocker::Free) {
        wedgePiece.isPropNotPartOfLevel = true;
        // Later on some decorations still cost a move to throw away.
        wedgePiece.isToCountMove = scene.Has(kCountedDecoysFrom) && rng.Chance(0.5f);
    }
    // Later on a hanging blocker costs its wake only.
    if (hanging) wedgePiece.isToCountMoveOnlyOnAwake = scene.Has(kWakeOnlyCountFrom) && rng.Chance(0.6f);
    Throw(wedgePiece, {-side * 6.0f, 7.0f, -4.0f});
    const int wedge = scene.Add(strip, wedgePiece);

    const float ballLow = wedgeY + 2 * h / 3 + r + 0.6f;
    const float ballY = ballLow + FallHeight(rng, 0.2f, 1.0f, strip.ceiling - r - ballLow);
    const int ball = scene.AddTarget(strip, Ball(0, "Ball", {cupX, ballY}, r, scene.NextColour()), true);
    scene.Expect(ball, cupX - inner / 2, cupX + inner / 2, floor, floor + kCupWall + r + 0.05f);
    // The first tap on a hanging wedge wakes it and the second throws it, so the ball must come
    // after both.
    if (hanging) return {{wedge, wedge, ball}, {{ball, wedge, wedge}, {wedge, ball, wedge}}, "clear-hanging"};
    return {{wedge, ball}, {{ball, wedge}, {ball}}, blocker == Blocker::Free ? "clear-free" : "clear"};
}

}  // namespace Zorvik::Brikolt::LevelGen
