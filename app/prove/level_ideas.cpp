/*
 * Names the ideas a level uses by inspecting its data, without running any physics. ReadTaps
 * follows the solution's taps to see what they wake and throw, while the other helpers look at
 * pieces, static parts, colliders, mechanisms and targets. IdeasOf gathers the hits in a set and
 * returns them in the order of IdeaNames. A new idea therefore needs both a test in IdeasOf and an
 * entry in IdeaNames, spelt the same.
 */
#include "app/prove/level_ideas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/prove/level_geometry.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::LevelData;
using Zorvik::Brikolt::PieceData;

namespace {

// Friction under this is ice, over that is sticky; the shipped pieces use 0.6.
constexpr float kIcy = 0.05f;
constexpr float kSticky = 1.5f;
// Bounciness at or above this counts, on a piece or a static part alike.
constexpr float kBouncy = 0.3f;
// Targets this close in x and apart in y are one stack (a tube).
constexpr float kStackSlack = 0.12f;

// A propIndex is an identifier, not a position in the list, hence the search. The result is null
// for an unknown index and otherwise points into the level, so it must not outlive it.
const PieceData* Find(const LevelData& level, int propIndex) {
    for (const auto& piece : level.pieces) {
        if (piece.propIndex == propIndex) return &piece;
    }
    return nullptr;
}

// Flattens the steps into one run of taps and keeps repeats: steps {3} and {3, 5} give 3, 3, 5.
std::vector<int> SolutionOrder(const LevelData& level) {
    std::vector<int> order;
    for (const auto& step : level.solution) {
        for (const auto& tap : step.progressList) order.push_back(tap.propIndex);
    }
    return order;
}

bool HasTarget(const LevelData& level, int propIndex) {
    return std::find(level.targetProps.begin(), level.targetProps.end(), propIndex) != level.targetProps.end();
}

bool AnyCollider(const LevelData& level, auto&& test) {
    auto some = [&](const auto& colliders) { return std::any_of(colliders.begin(), colliders.end(), test); };
    return std::any_of(level.pieces.begin(), level.pieces.end(), [&](const auto& p) { return some(p.colliders); }) ||
           std::any_of(level.staticParts.begin(), level.staticParts.end(),
                       [&](const auto& s) { return some(s.colliders); });
}

// The test sees one part's mechanisms at a time. Two calls can therefore be satisfied by two
// different parts, which "hammer" and "two-way-belt" rely on.
bool AnyMechanism(const LevelData& level, auto&& test) {
    return std::any_of(level.pieces.begin(), level.pieces.end(), [&](const auto& p) { return test(p.mechanisms); }) ||
           std::any_of(level.staticParts.begin(), level.staticParts.end(),
                       [&](const auto& s) { return test(s.mechanisms); });
}

// Degrees about the z axis, for a rotation that has no x or y part: z = w = 0.707 gives 90. The
// result lies between -360 and 360, so compare two angles through AngleApart.
double AngleOf(Engine::Quat q) {
    return 2.0 * std::atan2(static_cast<double>(q.z), static_cast<double>(q.w)) * 180.0 / M_PI;
}

// The shorter way round, from 0 to 180: angles of 170 and -170 differ by 340, which becomes 20.
double AngleApart(Engine::Quat a, Engine::Quat b) {
    const double d = std::fmod(std::abs(AngleOf(a) - AngleOf(b)), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// What the solution's taps do: which pieces it wakes, flings, and with which throws.
struct Taps {
    bool wakes = false, flings = false, clears = false, aimed = false;
};

// Plays the taps in order against a set of awake pieces. A tap on a sleeping piece only wakes it,
// and a later tap on the same piece flings it, so a sleeper tapped twice sets both flags.
Taps ReadTaps(const LevelData& level) {
    Taps taps;
    std::set<int> awake;
    for (const auto& piece : level.pieces) {
        if (!piece.isInSleepingState) awake.insert(piece.propIndex);
    }
    for (int index : SolutionOrder(level)) {
        const PieceData* piece = Find(level, index);
        if (!piece) continue;
        if (!awake.count(index)) {
            taps.wakes = true;
            awake.insert(index);
            continue;
        }
        taps.flings = true;
        // Throwing a piece that has no target of its own counts as clearing it out of the way.
        if (!HasTarget(level, index)) taps.clears = true;
        const Engine::Vec3 d = piece->forceDirection;
        // The usual throw is 6 sideways, either way, and 7 up. Thus (-6, 7) is stock and (3, 7) is
        // aimed, while a zero direction counts as neither.
        const bool stockThrow = std::abs(std::abs(d.x) - 6.0f) < 0.01f && std::abs(d.y - 7.0f) < 0.01f;
        if (!stockThrow && (d.x != 0 || d.y != 0)) taps.aimed = true;
    }
    return taps;
}

// Two or more target pieces whose targets stand on one another in one column.
bool Stacks(const LevelData& level) {
    std::vector<Engine::Vec3> places;
    // The two lists run in parallel, and the loop stops at the shorter. A target with several
    // positions is judged by its first.
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        const auto& list = level.targetPositions[t].positionList;
        if (!list.empty()) places.push_back(list.front().position);
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            // Sideways the two must nearly agree, and in height they must clearly differ. Targets
            // at (1.0, 0) and (1.05, 0.5) form a stack; at (1.0, 0) and (1.05, 0.1) they count as
            // the same height.
            if (std::abs(places[i].x - places[j].x) < kStackSlack && std::abs(places[i].y - places[j].y) > 0.2f)
                return true;
        }
    }
    return false;
}

// Measures the upright box around the piece in its starting pose, which must be at least three
// times as wide as high. A 3 by 1 piece lying flat counts, but the same piece standing on end does
// not.
bool TargetIsPlank(const LevelData& level) {
    return std::any_of(level.targetProps.begin(), level.targetProps.end(), [&](int index) {
        const PieceData* piece = Find(level, index);
        if (!piece) return false;
        const Bounds b = BoundsOf(PlaceColliders(piece->colliders, piece->pose));
        const float w = b.max.x - b.min.x, h = b.max.y - b.min.y;
        return w >= 3 * h;
    });
}

bool MustTurn(const LevelData& level) {
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        const auto& target = level.targetPositions[t];
        const PieceData* piece = Find(level, level.targetProps[t]);
        if (!piece || target.isToNeglectRotation || target.positionList.empty()) continue;
        // Compares the starting pose with the first target position. The turn must exceed twice
        // the tolerance: with a tolerance of 10 degrees, 15 is not enough and 25 is. Targets that
        // ignore rotation were skipped above.
        if (AngleApart(piece->pose.rotation, target.positionList.front().rotation) > 2 * level.rotationTolerance)
            return true;
    }
    return false;
}

// A surface to slide on, not the frictionless stops that keep balls in a tube.
bool IcyFloor(const LevelData& level) {
    // Each collider is placed and measured alone, because a part's overall box would hide an
    // upright stop beside a floor. An icy 2 by 0.5 collider counts, a 0.2 by 3 one does not.
    auto flatIce = [](const std::vector<Zorvik::Brikolt::ColliderData>& colliders, const auto& pose) {
        return std::any_of(colliders.begin(), colliders.end(), [&](const auto& c) {
            const Bounds b = BoundsOf(PlaceColliders({c}, pose));
            return c.friction <= kIcy && b.max.x - b.min.x >= b.max.y - b.min.y;
        });
    };
    return std::any_of(level.staticParts.begin(), level.staticParts.end(),
                       [&](const auto& s) { return flatIce(s.colliders, s.pose); }) ||
           std::any_of(level.pieces.begin(), level.pieces.end(),
                       [&](const auto& p) { return flatIce(p.colliders, p.pose); });
}

// Looks for a sleeping piece that belongs to the level and that the solution never taps. Pieces
// marked as not part of the level are left out.
bool KeepsAsleep(const LevelData& level) {
    const std::vector<int> order = SolutionOrder(level);
    return std::any_of(level.pieces.begin(), level.pieces.end(), [&](const PieceData& piece) {
        return piece.isInSleepingState && !piece.isPropNotPartOfLevel &&
               std::find(order.begin(), order.end(), piece.propIndex) == order.end();
    });
}

}  // namespace

// This order is the order of every IdeasOf result, so moving a name changes the output. The list
// is built once, and the reference stays valid while the program runs.
const std::vector<std::string>& IdeaNames() {
    static const std::vector<std::string> names = {
        "wake",   "order", "fling",        "clear",   "keep-asleep", "plank",       "tube",          "team-step",
        "decoy",  "belt",  "two-way-belt", "hammer",  "multi-hit",   "latch",       "random-weight", "either-cup",
        "bounce", "ice",   "sticky",       "balloon", "seesaw",      "aimed-fling", "angle"};
    return names;
}

std::vector<std::string> IdeasOf(const LevelData& level, std::optional<double> winningShare) {
    const Taps taps = ReadTaps(level);
    // The sign picks the side: 1 finds a belt pushing towards positive x, -1 towards negative x. A
    // belt with no x push matches neither.
    auto belts = [&](float sign) {
        return AnyMechanism(level, [&](const auto& m) { return m.gearBelt && m.gearBelt->pushDirection.x * sign > 0; });
    };
    const std::set<std::string> found = [&] {
        std::set<std::string> s;
        auto add = [&](bool yes, const char* idea) {
            if (yes) s.insert(idea);
        };
        add(taps.wakes, "wake");
        // The order matters when at most a third of the tap orders win, such as 2 of 6. A single
        // tap has no order to get wrong, and without a winning share the idea is left out.
        add(winningShare && SolutionOrder(level).size() >= 2 && *winningShare <= 1.0 / 3.0, "order");
        add(taps.flings, "fling");
        add(taps.clears, "clear");
        add(KeepsAsleep(level), "keep-asleep");
        add(TargetIsPlank(level), "plank");
        add(Stacks(level), "tube");
        add(std::any_of(level.solution.begin(), level.solution.end(),
                        [](const auto& step) { return step.isToInteractWithMultipleProps; }),
            "team-step");
        // Both flags are needed: the piece is outside the level proper and tapping it costs no
        // move.
        add(std::any_of(level.pieces.begin(), level.pieces.end(),
                        [](const auto& p) { return p.isPropNotPartOfLevel && !p.isToCountMove; }),
            "decoy");
        add(AnyMechanism(level, [](const auto& m) { return m.gearBelt.has_value(); }), "belt");
        add(belts(1) && belts(-1), "two-way-belt");
        add(AnyMechanism(level, [](const auto& m) { return m.forceApplier; }) &&
                AnyMechanism(level, [](const auto& m) { return m.forceReceiver.has_value(); }),
            "hammer");
        add(AnyMechanism(level,
                         [](const auto& m) { return m.forceReceiver && m.forceReceiver->isToDetectMultipleForce; }),
            "multi-hit");
        add(AnyMechanism(level, [](const auto& m) { return m.positionConstraints.has_value(); }), "latch");
        add(AnyMechanism(level, [](const auto& m) { return m.randomWeight.has_value(); }), "random-weight");
        // A second entry in a target's position list is an alternative place, so one target with
        // two is enough.
        add(std::any_of(level.targetPositions.begin(), level.targetPositions.end(),
                        [](const auto& t) { return t.positionList.size() >= 2; }),
            "either-cup");
        add(AnyCollider(level, [](const auto& c) { return c.bounciness >= kBouncy; }), "bounce");
        add(IcyFloor(level), "ice");
        add(AnyCollider(level, [](const auto& c) { return c.friction >= kSticky; }), "sticky");
        add(std::any_of(level.pieces.begin(), level.pieces.end(),
                        [](const auto& p) { return p.body.gravityScale < 0; }),
            "balloon");
        // Pinned in x and y but free to rotate, the body can only tip about its place.
        add(std::any_of(level.pieces.begin(), level.pieces.end(),
                        [](const auto& p) {
                            return p.body.freezePositionX && p.body.freezePositionY && !p.body.freezeRotation;
                        }),
            "seesaw");
        add(taps.aimed, "aimed-fling");
        add(MustTurn(level), "angle");
        return s;
    }();
    std::vector<std::string> ideas;
    // Walking the names rather than the set gives their listed order instead of the alphabet's. A
    // name in the set that the list lacks would be dropped here without an error.
    for (const std::string& name : IdeaNames()) {
        if (found.count(name)) ideas.push_back(name);
    }
    return ideas;
}

}  // namespace Zorvik::Brikolt::App
