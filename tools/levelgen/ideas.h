#pragma once
// The level each idea first appears on, so the curve brings in something new every few levels
// and every later level may combine it with the rest. Levels before these play as they did.

namespace Zorvik::Brikolt::LevelGen {

/// Crates of other outlines (pentagons, hexagons, octagons) and balls of several sizes.
inline constexpr int kShapesFrom = 8;
/// Sleeping crates are screwed in place; waking one sends its bolts to the tray.
inline constexpr int kBoltsFrom = 13;
/// A decoration that is not part of the puzzle yet costs a move when thrown away.
inline constexpr int kCountedDecoysFrom = 20;
/// A hanging blocker costs a move to wake but nothing to throw.
inline constexpr int kWakeOnlyCountFrom = 27;
/// A ball's course adds time to the check with every counted tap.
inline constexpr int kRuntimeDelayFrom = 34;
/// A plank and its crate dropped together as one step.
inline constexpr int kMultiStepFrom = 41;
/// A belt carries a crate to its cup.
inline constexpr int kBeltFrom = 20;
/// A hammer falls on a plate and the hit shoves a parcel into its slot.
inline constexpr int kPushFrom = 40;
/// The shoved parcel is given a random weight first.
inline constexpr int kWeighFrom = 52;
/// The hit frees a latch held in the air.
inline constexpr int kUnlockFrom = 59;
/// Two cups, either of which will do.
inline constexpr int kSplitFrom = 66;

/// Whether the level brings in a mechanism: it gets a tutorial showing its taps.
[[nodiscard]] constexpr bool IntroducesMechanism(int level) {
    return level == kBeltFrom || level == kPushFrom || level == kWeighFrom || level == kUnlockFrom ||
           level == kSplitFrom;
}
}  // namespace Zorvik::Brikolt::LevelGen
