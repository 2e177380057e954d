#pragma once
// What the player has made of each level file, for level select: stars, skipped, failed. Kept
// in the settings store under keys of their own ("Stars<N>", "Skipped<N>", "Failed<N>", N the
// level file 1..80), beside the progress keys; a skip writes its mark and the progress together.

#include <string>

namespace Zorvik::Brikolt::LevelRecord {

[[nodiscard]] int Stars(int file);
[[nodiscard]] bool IsSkipped(int file);
[[nodiscard]] bool HasFailed(int file);

/// 3 with neither undo nor hint, 2 with one of them, 1 with both or after a failure.
[[nodiscard]] int StarsFor(bool usedUndo, bool usedHint, bool failedBefore);

/// The best stars of every level file, added up.
[[nodiscard]] int TotalStars();

/// Keeps the better of the stored stars and `stars`, and forgets the failures, in one write.
void MarkCompleted(int file, int stars);
void MarkFailed(int file);
void MarkSkipped(int file);
/// Marks the level in play skipped and moves on past it, in one write.
void SkipPlayedLevel();

/// "Level 12 / 80"; past the last level, when the numbers go on counting, "Level 81".
[[nodiscard]] std::string Title(int number);

}  // namespace Zorvik::Brikolt::LevelRecord
