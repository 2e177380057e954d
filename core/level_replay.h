#pragma once
// Playing a reached level again from level select. A replay lives in the persistent gameplay
// singleton, never in stored progress: the stored level stays where the player got to, and a
// restart of the game goes straight back to it.

namespace Zorvik::Brikolt {

/// The level file (1..TotalLevel) stored progress plays next, wrapped as the spawner wraps it.
[[nodiscard]] int StoredLevelFile();
/// True for a level file the player has got to: up to the stored one, or every one once the
/// levels have been played through.
[[nodiscard]] bool IsLevelReached(int file);
/// The level file being replayed, or 0 while stored progress is played.
[[nodiscard]] int ReplayLevel();
/// The level file the next (or current) spawn plays.
[[nodiscard]] int PlayedLevelFile();
/// The number the player sees for the level in play: a replayed level's own, else the stored
/// "CurrentLevelNumber".
[[nodiscard]] int ShownLevelNumber();
/// Plays `file` from the next load on. The stored level itself is no replay. False (and no
/// change) for a level not reached.
bool StartReplay(int file);
/// Moves on past the level in play: a replay goes on to the next reached level and ends at the
/// stored one; otherwise "currentLevel" and "CurrentLevelNumber" each go up by one, in one write.
void AdvanceLevel();

}  // namespace Zorvik::Brikolt
