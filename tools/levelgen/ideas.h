#pragma once
// The level each idea first appears on, so the curve brings in something new every few levels
// and every later level may combine it with the rest. Levels before these play as they did.

namespace Brikolt::LevelGen {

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
}  // namespace Brikolt::LevelGen
