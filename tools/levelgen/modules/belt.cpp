#include <algorithm>

#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {
constexpr float kCupWall = 0.15f;
constexpr float kBeltThickness = 0.25f;
}  // namespace

Task AddBelt(Scene& scene, Strip strip, Rng& rng, bool towardRight) {
    const float floor = strip.base;
    auto X = [&](float fromFar) { return strip.At(fromFar, !towardRight); };
    const float far = towardRight ? 1.0f : -1.0f;
    const Vec2 size{rng.Range(0.55f, 0.8f), rng.Range(0.5f, 0.7f)};
    scene.AddGround(strip, strip.x0, strip.x1, floor);

    // The cup at the far side, wide enough for the crate however it tips over the belt's end.
    const float inner = std::max(size.x, size.y) + 0.25f;
    const float outer = inner + 2 * kCupWall;
    const float cupFrom = 0.05f;
    const float wallHeight = 0.3f;
    scene.AddStatic(Cup("Cup", X(cupFrom + outer / 2), floor, inner, wallHeight, kCupWall));

    // The belt ends over the cup's near half, high enough for the crate to fit under it.
    const float beltEnd = cupFrom + outer - kCupWall - rng.Range(0.1f, 0.25f);
    const float beltStart = strip.Width() - 0.05f;
    const float beltBottom = floor + kCupWall + std::max(size.x, size.y) + rng.Range(0.25f, 0.6f);
    const float beltTop = beltBottom + kBeltThickness;
    const float length = beltStart - beltEnd;
    if (length < size.x + 0.5f) scene.Spoil("the belt does not fit its strip");
    Level::StaticPartData belt =
        Block(scene.Name("Belt"), {X((beltStart + beltEnd) / 2), (beltTop + beltBottom) / 2}, {length, kBeltThickness});
    const float speed = rng.Range(0.6f, 0.9f);
    belt.mechanisms.gearBelt = Level::GearBeltData{{far, 0}, speed};
    // The stripes run with the belt, a little slower than the crates so the eye tells them apart.
    belt.mechanisms.textureAnimate = Level::TextureAnimateData{0, far * speed * 0.5f, 0};
    scene.AddStatic(belt);

    // The crate hangs over the belt's near part: the ride is most of the belt.
    const float along = beltStart - size.x / 2 - rng.Range(0.1f, 0.3f);
    const float y = beltTop + size.y / 2 + FallHeight(rng, 0.4f, 1.4f, strip.ceiling - beltTop - size.y - 0.05f);
    const Level::PieceData crate = Crate(0, "Crate", {X(along), y}, size, scene.NextColour());
    const int piece = scene.AddTarget(strip, crate);
    const float cupX = X(cupFrom + outer / 2);
    scene.Expect(piece, cupX - inner / 2, cupX + inner / 2, floor,
                 floor + kCupWall + std::max(size.x, size.y) / 2 + 0.1f);
    // The check waits for the ride and the drop.
    scene.Level().isToAddCheckDelay = true;
    scene.Level().delay = std::max(scene.Level().delay, (along - beltEnd) / speed + 1.5f);
    return {{piece}, {}, "belt"};
}

}  // namespace Zorvik::Brikolt::LevelGen
