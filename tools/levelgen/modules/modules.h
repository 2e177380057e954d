#pragma once
// The puzzle modules a level is built from. Each builds inside its strip of the room (its
// ground included) and returns the taps it needs and the mistakes it punishes.

#include <vector>

#include "tools/levelgen/scene.h"

namespace Zorvik::Brikolt::LevelGen {

/// A crate hangs over a cup: one tap, order-free. `centred` hangs it in the middle of the strip
/// at y = 1, where the very first level's pointer and screenshots look for it.
Task AddDrop(Scene& scene, Strip strip, Rng& rng, bool centred = false);

/// A plank falls across two posts over a pit and a crate lands on it. Order-free: woken first,
/// the crate lands on the hanging plank and rides it down.
Task AddPosts(Scene& scene, Strip strip, Rng& rng);

/// Balls hang over a ramp down into a tube at the strip's far side and stack in the order they
/// are woken; a crate hanging over the tube (`caps`) takes its place in the stack the same way.
Task AddTube(Scene& scene, Strip strip, Rng& rng, int balls, int caps, bool towardRight);

/// How a pit on a ball's course is crossed.
enum class Crossing {
    Drop,  ///< A plank hangs above; woken first, it drops into the notch and bridges the pit.
    Keep,  ///< A sleeping plank already bridges it; woken, it falls in and the level fails.
};

/// Balls roll down a ramp, along the floor over the pits and stop at the far wall, the first
/// one woken against it. Every Drop plank must be down before the balls go.
Task AddCourse(Scene& scene, Strip strip, Rng& rng, const std::vector<Crossing>& pits, int balls, bool towardRight);

/// What stops a ball from falling into its cup.
enum class Blocker {
    Resting,  ///< An awake wedge lies across the cup: throw it away (one tap).
    Hanging,  ///< A sleeping wedge hangs over the cup: wake it and throw it (two taps).
    Free,     ///< A resting wedge that is not part of the puzzle: throwing it costs no move.
};

/// A wedge lies across the ball's cup, sloping towards a pit beside it: the ball must not fall
/// before the wedge is thrown away, or it rolls off into the pit.
Task AddClear(Scene& scene, Strip strip, Rng& rng, Blocker blocker, bool pitOnRight);

/// An awake ball rests on a sleeping shelf over a cup: wake the shelf (it lands on the cup's
/// rims), then throw it so the ball drops in. Tapping the ball throws it away.
Task AddShelf(Scene& scene, Strip strip, Rng& rng);

/// A sleeping crate over a moving belt: woken, it lands on the belt and rides it off the end
/// into the cup at the strip's far side. One tap, whenever.
Task AddBelt(Scene& scene, Strip strip, Rng& rng, bool towardRight);

/// What the hammer's hit does when it lands on the plate.
enum class Hit {
    Push,    ///< Shoves the parcel resting beside the plate off its ledge into the slot below.
    Weigh,   ///< The same, the parcel first given a random weight: the slot takes any of them.
    Unlock,  ///< Frees a latch held in the air over the slot, and it drops in.
};

/// A sleeping hammer hangs over a plate on a ledge; woken, it falls on the plate and the hit
/// does its work at the strip's far side, where a stop makes a slot beside the ledge. The
/// parcel or latch must not be tapped: it would be thrown away.
Task AddHammer(Scene& scene, Strip strip, Rng& rng, Hit hit, bool towardRight);

/// A peak between two cups and two balls over it, one each side: either cup will do for
/// either ball. Order-free taps.
Task AddSplit(Scene& scene, Strip strip, Rng& rng);

}  // namespace Zorvik::Brikolt::LevelGen
