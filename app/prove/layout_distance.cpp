/*
 * Reduces each level to a flat list of items and scores two lists by matching items to their
 * nearest counterparts. The shared frame can be told only from the whole set, so every layout is
 * built first, then the frame is dropped, and then pairs are compared.
 */
#include "app/prove/layout_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/prove/level_geometry.h"

namespace Zorvik::Brikolt::App {

namespace {

enum Category { kPiece, kStatic, kTarget };

LayoutItem ItemOf(int category, const std::vector<Zorvik::Brikolt::ColliderData>& colliders,
                  const Zorvik::Brikolt::PoseData& pose) {
    const Bounds b = BoundsOf(PlaceColliders(colliders, pose));
    LayoutItem item;
    item.category = category;
    item.shape = colliders.empty() ? 0 : static_cast<int>(colliders.front().kind);
    item.center = {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
    item.size = {b.max.x - b.min.x, b.max.y - b.min.y};
    return item;
}

// Adds the distance between centres, the differences in width and height, and the shape penalty.
// Centres 3 and 4 apart on the axes, widths 2 and 2.5, equal heights and different shapes give 5 +
// 0.5 + 0 + 1 = 6.5.
double ItemDistance(const LayoutItem& a, const LayoutItem& b) {
    return std::hypot(a.center.x - b.center.x, a.center.y - b.center.y) + std::abs(a.size.x - b.size.x) +
           std::abs(a.size.y - b.size.y) + (a.shape == b.shape ? 0.0 : 1.0);
}

double OneWay(const std::vector<LayoutItem>& from, const std::vector<LayoutItem>& to) {
    double total = 0;
    for (const LayoutItem& a : from) {
        // Serves as a cap and as the score of an item with no counterpart in its category. Matches
        // are not used up, so several items may share one neighbour.
        double nearest = 100.0;
        for (const LayoutItem& b : to) {
            if (a.category == b.category) nearest = std::min(nearest, ItemDistance(a, b));
        }
        total += nearest;
    }
    return from.empty() ? 0.0 : total / static_cast<double>(from.size());
}

bool SameToAHundredth(const LayoutItem& a, const LayoutItem& b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 0.01f; };
    return a.category == b.category && a.shape == b.shape && close(a.center.x, b.center.x) &&
           close(a.center.y, b.center.y) && close(a.size.x, b.size.x) && close(a.size.y, b.size.y);
}

}  // namespace

std::vector<LayoutItem> LayoutOf(const Zorvik::Brikolt::LevelData& level) {
    std::vector<LayoutItem> items;
    for (const auto& piece : level.pieces) items.push_back(ItemOf(kPiece, piece.colliders, piece.pose));
    for (const auto& part : level.staticParts) items.push_back(ItemOf(kStatic, part.colliders, part.pose));
    // The two lists are matched by index, and the loop stops at the end of the shorter one.
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        for (const auto& piece : level.pieces) {
            if (piece.propIndex != level.targetProps[t]) continue;
            for (auto pose : level.targetPositions[t].positionList) {
                // The pose is a copy, so the level stays as it was. With the piece's own scale the
                // target gets the size of the piece that must reach it.
                pose.scale = piece.pose.scale;
                items.push_back(ItemOf(kTarget, piece.colliders, pose));
            }
        }
    }
    return items;
}

void DropSharedFrame(std::vector<std::vector<LayoutItem>>& layouts) {
    std::vector<LayoutItem> shared;
    for (const auto& layout : layouts) {
        for (const LayoutItem& item : layout) {
            if (item.category != kStatic) continue;
            if (std::any_of(shared.begin(), shared.end(),
                            [&](const LayoutItem& s) { return SameToAHundredth(s, item); }))
                continue;
            const auto holders = std::count_if(layouts.begin(), layouts.end(), [&](const auto& other) {
                // Counts layouts, not items, so a part that one level holds twice still counts
                // once.
                return std::any_of(other.begin(), other.end(),
                                   [&](const LayoutItem& o) { return SameToAHundredth(o, item); });
            });
            // Strictly more than half: of four layouts, two holders are too few and three are
            // enough.
            if (2 * holders > static_cast<long>(layouts.size())) shared.push_back(item);
        }
    }
    // Removal waits until every shared part is known; erasing earlier would lower the counts for
    // later candidates and disturb the lists being walked.
    for (auto& layout : layouts) {
        std::erase_if(layout, [&](const LayoutItem& item) {
            return std::any_of(shared.begin(), shared.end(),
                               [&](const LayoutItem& s) { return SameToAHundredth(s, item); });
        });
    }
}

double LayoutDistance(const std::vector<LayoutItem>& a, const std::vector<LayoutItem>& b) {
    // Without this the empty side would score 0 and the other 100, and the average would be 50.
    // Two empty layouts pass on and give 0.
    if (a.empty() != b.empty()) return 100.0;
    return (OneWay(a, b) + OneWay(b, a)) / 2.0;
}

}  // namespace Zorvik::Brikolt::App
