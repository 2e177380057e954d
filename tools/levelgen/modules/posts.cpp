/*
 * Raises two posts from the ground either side of a hole, then hangs a plank over them and a crate
 * over the plank. Heights are worked out upwards from the post tops, each fall limited by the room
 * left under the ceiling.
 */
#include "tools/levelgen/modules/modules.h"

namespace Zorvik::Brikolt::LevelGen {

Task AddPosts(Scene& scene, Strip strip, Rng& rng) {
    const float floor = strip.base;
    const float x = strip.Mid();
    const float gap = rng.Range(0.8f, 1.1f);
    const float postWidth = 0.35f;
    const float postTop = floor + FallHeight(rng, 0.8f, 1.4f, strip.Room() * 0.25f);
    const float inner = gap / 2, outer = gap / 2 + postWidth;
    scene.AddGround(strip, strip.x0, x - outer, floor);
    scene.AddGround(strip, x - outer, x - inner, postTop);
    scene.AddGround(strip, x + inner, x + outer, postTop);
    scene.AddGround(strip, x + outer, strip.x1, floor);
    scene.AddHole(strip, x - inner, x + inner);
    // Reaches 0.15 past each post: a gap of 1.0 gives posts out to 0.85 from the middle and a
    // plank 2.0 long.
    const float plankLength = gap + 2 * postWidth + 0.3f;
    const Vec2 box{rng.Range(0.7f, 0.9f), rng.Range(0.6f, 0.8f)};
    // What is left above the posts goes to the two falls, the plank's a little more.
    const float spare = strip.ceiling - (postTop + 0.5f + box.y) - 0.1f;
    const float plankY = postTop + 0.25f + FallHeight(rng, 1.0f, 2.0f, spare * 0.55f);
    // Uses the plank's actual height, so whatever its fall left unused goes to the crate.
    const float boxY =
        plankY + 0.25f + box.y / 2 + FallHeight(rng, 0.8f, 1.5f, strip.ceiling - (plankY + 0.25f + box.y) - 0.05f);
    Level::PieceData plankPiece = Crate(0, "Plank", {x, plankY}, {plankLength, 0.5f}, scene.NextColour());
    if (scene.Has(kBoltsFrom) && rng.Chance(0.5f)) AddBolts(plankPiece, 2);
    int plank = scene.AddTarget(strip, plankPiece);
    int crate = scene.AddTarget(strip, Crate(0, "Crate", {x, boxY}, box, scene.NextColour()));
    // Later on the plank and its crate are dropped together, one hint for both.
    if (scene.Has(kMultiStepFrom) && rng.Chance(0.6f)) scene.Together(plank, crate);
    // The plank is 0.5 thick, so lying on the posts its centre is 0.25 above their tops.
    scene.Expect(plank, x - 0.1f, x + 0.1f, postTop + 0.2f, postTop + 0.3f);
    scene.Expect(crate, x - 0.3f, x + 0.3f, postTop + 0.5f, postTop + 0.55f + box.y / 2);
    return {{plank, crate}, {}, "posts"};
}

}  // namespace Zorvik::Brikolt::LevelGen
