#include "tools/levelgen/modules/modules.h"

#include <algorithm>

namespace Brikolt::LevelGen {

Task AddDrop(Scene& scene, Strip strip, Rng& rng, bool centred) {
    const float floor = strip.base;
    const Vec2 size{rng.Range(0.8f, 1.1f), rng.Range(0.7f, 1.0f)};
    const float shift = rng.Range(-0.2f, 0.2f) * std::max(0.0f, strip.Width() - size.x - 0.6f);
    const float x = strip.Mid() + (centred ? 0.0f : shift);
    scene.AddGround(strip, strip.x0, strip.x1, floor);
    // Walls just over half the crate's height keep it square without hiding it.
    const float wall = size.y * 0.6f;
    scene.AddStatic(Cup("Cup", x, floor, size.x + 0.16f, wall));
    const float low = floor + wall + size.y / 2 + 0.2f;
    const float fall = FallHeight(rng, 1.0f, 3.0f, strip.ceiling - size.y / 2 - low);
    const float y = centred ? 1.0f : low + fall;
    int crate = scene.AddTarget(strip, Crate(0, "Crate", {x, y}, size, scene.NextColour()));
    scene.Expect(crate, x - 0.08f, x + 0.08f, floor, floor + 0.15f + size.y / 2 + 0.05f);
    return {{crate}, {}, "drop"};
}

}  // namespace Brikolt::LevelGen
