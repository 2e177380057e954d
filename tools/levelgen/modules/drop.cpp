#include "tools/levelgen/modules/modules.h"

#include <algorithm>

namespace Zorvik::Brikolt::LevelGen {

Task AddDrop(Scene& scene, Strip strip, Rng& rng, bool centred) {
    const float floor = strip.base;
    // Later on, crates of more proportions: squat, square or tall.
    const Vec2 size = scene.Has(kShapesFrom) ? Vec2{rng.Range(0.6f, 1.3f), rng.Range(0.5f, 1.2f)}
                                             : Vec2{rng.Range(0.8f, 1.1f), rng.Range(0.7f, 1.0f)};
    const float shift = rng.Range(-0.2f, 0.2f) * std::max(0.0f, strip.Width() - size.x - 0.6f);
    const float x = strip.Mid() + (centred ? 0.0f : shift);
    scene.AddGround(strip, strip.x0, strip.x1, floor);
    // Walls just over half the crate's height keep it square without hiding it.
    const float wall = size.y * 0.6f;
    scene.AddStatic(Cup("Cup", x, floor, size.x + 0.16f, wall));
    const float low = floor + wall + size.y / 2 + 0.2f;
    const float fall = FallHeight(rng, 1.0f, 3.0f, strip.ceiling - size.y / 2 - low);
    const float y = centred ? 1.0f : low + fall;
    const Colour colour = scene.NextColour();
    Level::PieceData piece = Crate(0, "Crate", {x, y}, size, colour);
    // Later on a gem of five to eight sides, the crate's width across, may hang there instead.
    if (!centred && scene.Has(kShapesFrom) && rng.Chance(0.6f))
        piece = Gem(0, "Gem", {x, y}, size.x / 2, rng.Between(5, 8), colour);
    if (scene.Has(kBoltsFrom) && rng.Chance(0.6f)) AddBolts(piece, rng.Between(1, 2));
    int crate = scene.AddTarget(strip, piece);
    const float below = -BoundsOf(scene.Level().pieces.back()).low.y;
    scene.Expect(crate, x - 0.08f, x + 0.08f, floor, floor + 0.15f + below + 0.05f);
    return {{crate}, {}, "drop"};
}

}  // namespace Zorvik::Brikolt::LevelGen
