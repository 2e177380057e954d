/*
 * Judges levels against one another once each has been played on its own. Introductions maps ideas
 * to levels, and JudgeLevelSet uses that map to mark the levels that bring in an idea, which are
 * let off the no-thought and minimum-bits checks. It reads the bits and nearest-level fields, so
 * the caller must fill them first. Findings are appended to each level's proof as text that starts
 * with a check name and a colon, the form CheckOf in pending_checks.cpp takes apart.
 */
#include "app/prove/level_set_rules.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "app/prove/level_ideas.h"

namespace Zorvik::Brikolt::App {

namespace {

std::string Fixed(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value;
    return text.str();
}

}  // namespace

std::vector<LayoutItem> Mirrored(std::vector<LayoutItem> layout) {
    for (LayoutItem& item : layout) item.center.x = -item.center.x;
    return layout;
}

double MirroredDistance(const std::vector<LayoutItem>& a, const std::vector<LayoutItem>& b, bool* mirrored) {
    const double plain = LayoutDistance(a, b);
    const double turned = LayoutDistance(a, Mirrored(b));
    // A tie counts as not mirrored: plain 0.8 and turned 0.5 return 0.5 with the flag set, while
    // 0.5 and 0.5 leave it false.
    if (mirrored) *mirrored = turned < plain;
    return std::min(plain, turned);
}

std::map<std::string, int> Introductions(const std::vector<LevelSummary>& levels) {
    std::map<std::string, int> first;
    for (const LevelSummary& l : levels) {
        for (const std::string& idea : l.ideas) {
            // emplace leaves an existing entry alone and points at it, so the lowest level number
            // wins whatever order the levels come in.
            auto [at, added] = first.emplace(idea, l.level);
            if (!added && l.level < at->second) at->second = l.level;
        }
    }
    return first;
}

std::vector<std::string> NoThoughtReasons(const LevelProof& proof) {
    std::vector<std::string> reasons;
    // Half or more of the orders winning is enough: 5 of 10 gives 10 >= 10, 4 of 10 does not.
    // Without the first test, a level with no orders tried would pass as 0 >= 0.
    if (proof.orders.tried > 0 && 2 * proof.orders.won >= proof.orders.tried)
        reasons.push_back(std::to_string(proof.orders.won) + " of " + std::to_string(proof.orders.tried) +
                          " tap orders win");
    if (proof.topToBottomWins) reasons.push_back("tapping every piece once, top to bottom, wins");
    if (proof.tutorialCoversAll) reasons.push_back("the tutorial shows every step");
    return reasons;
}

std::map<int, double> WorldMedians(const std::vector<LevelSummary>& levels) {
    std::map<int, std::vector<double>> bits;
    for (const LevelSummary& l : levels) bits[WorldOf(l.level)].push_back(l.bits);
    std::map<int, double> medians;
    for (auto& [world, values] : bits) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        // An even count averages the middle two: 1, 2, 4, 9 gives 3. A world gets its entry by a
        // push, so n is at least 1.
        medians[world] = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    return medians;
}

void JudgeLevelSet(std::vector<LevelSummary>& levels, const std::map<std::string, int>& first, bool wholeSet) {
    for (LevelSummary& l : levels) {
        // Set before the checks below, which read it.
        l.introduction = std::any_of(first.begin(), first.end(), [&](const auto& f) { return f.second == l.level; });
        // A nearestLevel of 0 means there was no other level to compare with.
        if (l.nearestLevel && l.nearestDistance < kNearCopyDistance) {
            l.proof.problems.push_back("near copy: of Level-" + std::to_string(l.nearestLevel) +
                                       (l.nearestMirrored ? " mirrored" : "") + " (distance " +
                                       Fixed(l.nearestDistance) + ", at least 0.6 wanted)");
        }
        if (!l.introduction) {
            for (const std::string& reason : NoThoughtReasons(l.proof))
                l.proof.problems.push_back("no thought: " + reason + " (and it brings in no idea)");
        }
        if (wholeSet && WorldOf(l.level) > 2 && !l.introduction && l.bits < kLeastBitsAfterWorld2) {
            l.proof.problems.push_back("curve: " + Fixed(l.bits) + " bits, under " + Fixed(kLeastBitsAfterWorld2) +
                                       " after world 2");
        }
    }
    if (!wholeSet) return;
    const std::map<int, double> medians = WorldMedians(levels);
    // Compares neighbouring worlds in number order; the first test keeps std::next off the end of
    // an empty map.
    for (auto it = medians.begin(); it != medians.end() && std::next(it) != medians.end(); ++it) {
        const auto next = std::next(it);
        if (next->second >= it->second) continue;
        for (LevelSummary& l : levels) {
            // The drop is reported once, on a single level of the lower world: for world 4 that is
            // level 31.
            if (l.level != (next->first - 1) * 10 + 1) continue;
            l.proof.problems.push_back("curve: world " + std::to_string(next->first) + "'s median " +
                                       Fixed(next->second) + " bits falls under world " + std::to_string(it->first) +
                                       "'s " + Fixed(it->second));
        }
    }
}

}  // namespace Zorvik::Brikolt::App
