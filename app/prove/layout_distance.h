#pragma once
// How far apart two levels' layouts are: pieces, static parts and targets matched to their
// nearest counterpart, in world units. Parts every level shares (the frame) are left out, so
// near copies stand out instead of hiding behind common walls.

#include <vector>

#include "core/level/level_data.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// One thing in a level's layout: what it is, where its bounds sit and how big they are.
struct LayoutItem {
    int category = 0;  ///< piece, static part, target
    int shape = 0;     ///< circle, box or polygon (of its first collider)
    Engine::Vec2 center{};
    Engine::Vec2 size{};
};

[[nodiscard]] std::vector<LayoutItem> LayoutOf(const Zorvik::Brikolt::LevelData& level);

/// Drops from every layout the static parts found, the same to a hundredth, in more than half of them.
void DropSharedFrame(std::vector<std::vector<LayoutItem>>& layouts);

/// The mean distance from each item to its nearest counterpart of the same category, both ways
/// averaged; a different shape costs one unit more. Empty against non-empty is far (100).
[[nodiscard]] double LayoutDistance(const std::vector<LayoutItem>& a, const std::vector<LayoutItem>& b);

/// Levels closer than this are near copies.
inline constexpr double kNearCopyDistance = 0.6;

}  // namespace Zorvik::Brikolt::App
