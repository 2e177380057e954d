#pragma once
// How much one level may hold, so that every level the loader accepts can be stepped at 60 Hz
// on a phone. Both limits are checked on load and by `brikolt validate`; levels/README.md
// gives the figures they were chosen from.

#include <cstddef>
#include <optional>
#include <string>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt::LevelBounds {

/// Colliders of pieces, static parts and fail zones together.
inline constexpr std::size_t kMaxColliders = 500;
/// Pairs of colliders on different objects whose bounds (grown by Box2D's margin) overlap where
/// the level starts: each is a pair Box2D's broad phase keeps and, between bodies that collide,
/// a contact it solves every step.
inline constexpr std::size_t kMaxStartPairs = 6000;
/// Box2D's margin around a moving body's bounds (b2_aabbExtension).
inline constexpr float kBoundsMargin = 0.1f;

struct Problem {
    std::string path;    ///< JSON path of what is too much
    std::string reason;  ///< one phrase
};

/// Why `level` holds more than a phone can step: too many colliders, or pieces that start so
/// far inside each other (or the static parts) that the pairs overlapping at the start pass
/// kMaxStartPairs; the path names the object in the most of them.
[[nodiscard]] std::optional<Problem> SizeProblem(const LevelData& level);

}  // namespace Zorvik::Brikolt::LevelBounds
