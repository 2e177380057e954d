#include "tools/levelgen/baker.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "app/level_run/solution_taps.h"
#include "core/level/level_loader.h"
#include "tools/levelgen/geometry.h"
#include "engine/json/pretty_json.h"
#include "tools/levelgen/level_json.h"
#include "tools/levelgen/scene_kit.h"

namespace Zorvik::Brikolt::LevelGen {

using namespace Zorvik::Brikolt;

namespace {

// A tap this small is still a comfortable target for a thumb.
constexpr float kSmallestPiece = 0.5f;
// Further than this over one second means the piece was still moving at the check.
constexpr float kRestingDrift = 0.02f;
constexpr float kRestingTurnDegrees = 1.0f;

// Precision here means significant digits, so 1.2345 prints as 1.23; z is left out.
std::string Where(Engine::Vec3 p) {
    std::ostringstream out;
    out.precision(3);
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// Stops at the first fault found and describes it in `problem`, which is left untouched when the
// layout passes.
bool LaidOut(const LevelData& level, std::string& problem) {
    std::set<int> indexes;
    for (const PieceData& piece : level.pieces) {
        indexes.insert(piece.propIndex);
        Vec2 size = Extent(piece);
        if (std::min(size.x, size.y) < kSmallestPiece) {
            problem = piece.name + " is too small to tap";
            return false;
        }
        Engine::Vec3 p = piece.pose.position;
        Bounds b = BoundsOf(piece);
        // Bounds are relative to the piece's position, so both are added before comparing with the
        // view; the whole piece must be inside, not just its centre.
        if (p.x + b.low.x < -kViewHalfWidth || p.x + b.high.x > kViewHalfWidth || p.y + b.low.y < -kViewHalfHeight ||
            p.y + b.high.y > kViewHalfHeight) {
            problem = piece.name + " starts out of view at " + Where(p);
            return false;
        }
    }
    for (int propIndex : SolutionPlay(level)) {
        if (!indexes.count(propIndex)) {
            problem = "the solution taps a missing piece " + std::to_string(propIndex);
            return false;
        }
    }
    // A tap lands on the piece's centre; nothing else may be there, or be in contact with it
    // through an overlap (pieces only touch where one rests on another).
    for (const PieceData& piece : level.pieces) {
        Engine::Vec3 p = piece.pose.position;
        if (AnythingElseCovers(level, piece.propIndex, {p.x, p.y})) {
            problem = piece.name + "'s centre is covered at " + Where(p);
            return false;
        }
        Bounds a = BoundsOf(piece);
        for (const PieceData& other : level.pieces) {
            // Each pair is looked at once, from the piece with the lower propIndex, which also
            // keeps a piece from being compared with itself.
            if (other.propIndex <= piece.propIndex) continue;
            Bounds b = BoundsOf(other);
            Engine::Vec3 q = other.pose.position;
            // Boxes must overlap by more than this on both axes to be refused. A piece sunk 0.01
            // into the one it rests on passes; one sunk 0.03 does not.
            const float margin = 0.02f;
            if (p.x + a.low.x < q.x + b.high.x - margin && q.x + b.low.x < p.x + a.high.x - margin &&
                p.y + a.low.y < q.y + b.high.y - margin && q.y + b.low.y < p.y + a.high.y - margin) {
                problem = piece.name + " and " + other.name + " overlap at the start";
                return false;
            }
        }
    }
    return true;
}

// The pointer leads into `run.poses`, so it is good only while that result lives; nullptr means
// the run reported no pose for the piece.
const App::PiecePose* PoseOf(const App::LevelRunResult& run, int propIndex) {
    for (const auto& pose : run.poses) {
        if (pose.propIndex == propIndex) return &pose;
    }
    return nullptr;
}

// Takes the shorter way round: 179 and -179 degrees differ by 358, which becomes 2.
float TurnDegrees(Engine::Quat a, Engine::Quat b) {
    float d = std::fabs(Engine::ZDegrees(a) - Engine::ZDegrees(b));
    return std::min(d, 360.0f - d);
}

// Moves the whole play so that its first tap falls at `firstAt`, keeping the gaps: taps at 2 and 3
// s shifted to 0.5 become 0.5 and 1.5. The empty case returns early because front() needs an
// element.
std::vector<App::TapAction> Shifted(std::vector<App::TapAction> taps, double firstAt) {
    if (taps.empty()) return taps;
    double by = firstAt - taps.front().seconds;
    for (auto& tap : taps) tap.seconds += by;
    return taps;
}

// Keeps the first tap's time and scales the gaps after it, each added to the tap already paced: 1,
// 3, 5 s at 0.75 become 1, 2.5, 4.
std::vector<App::TapAction> Paced(const std::vector<App::TapAction>& taps, double factor) {
    std::vector<App::TapAction> paced = taps;
    for (std::size_t i = 1; i < taps.size(); ++i) {
        paced[i].seconds = paced[i - 1].seconds + (taps[i].seconds - taps[i - 1].seconds) * factor;
    }
    return paced;
}

// The wrong plays worth trying: the archetype's own, the solution backwards, and each pair of
// neighbouring moves swapped; never the solution itself.
std::vector<Play> WrongPlays(const Draft& draft, const Play& solution) {
    // For {1, 2, 3} this adds {3, 2, 1}, {2, 1, 3} and {1, 3, 2}. For {1, 2} the reversal and the
    // swap are the same play and one is kept. A solution of one move, or of one piece tapped
    // repeatedly, adds nothing, so such a draft needs its own wrong plays or the teaching flag.
    std::vector<Play> plays = draft.wrongPlays;
    Play reversed(solution.rbegin(), solution.rend());
    plays.push_back(reversed);
    for (std::size_t i = 0; i + 1 < solution.size(); ++i) {
        Play swapped = solution;
        std::swap(swapped[i], swapped[i + 1]);
        plays.push_back(swapped);
    }
    std::vector<Play> distinct;
    for (const Play& p : plays) {
        if (p != solution && std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
    }
    return distinct;
}

std::string Describe(const App::LevelRunResult& run) {
    return run.outcome + " after " + std::to_string(run.moves) + " moves";
}

// A tap counts as the game counts it: a piece of the puzzle (or a counted decoration) for every
// tap, or only for its wake when it counts its wake alone.
int CountedMoves(LevelData& level, const Play& solution) {
    int counted = 0;
    std::set<int> woken;
    for (int propIndex : solution) {
        const PieceData* piece = FindPiece(level, propIndex);
        if (!piece || (piece->isPropNotPartOfLevel && !piece->isToCountMove)) continue;
        const bool wake = piece->isInSleepingState && woken.insert(propIndex).second;
        if (wake || !piece->isToCountMoveOnlyOnAwake) ++counted;
    }
    return counted;
}

// One carrier ready for each throw, so no carrier is made in the middle of play.
int CarriersNeeded(const LevelData& level, const Play& solution) {
    std::set<int> awake;
    int throws = 0;
    for (const PieceData& piece : level.pieces) {
        if (!piece.isInSleepingState) awake.insert(piece.propIndex);
    }
    for (int propIndex : solution) {
        if (!awake.insert(propIndex).second) ++throws;
    }
    return std::max(LevelData{}.rigidbodyCount, throws);
}

// Checks one target piece where the solution left it (`at`) and a second later (`after`):
// at rest, in view and where the module meant it. Empty when it passes.
std::string TargetProblem(const Draft& draft, int propIndex, const App::PiecePose* at, const App::PiecePose* after,
                          bool round) {
    if (!at || !after) return "target piece " + std::to_string(propIndex) + " is gone";
    // A round piece may still spin where it lies: its angle is not checked.
    if (Engine::Length(at->position - after->position) > kRestingDrift ||
        (!round && TurnDegrees(at->rotation, after->rotation) > kRestingTurnDegrees)) {
        return "piece " + std::to_string(propIndex) + " still moves at the check, " + Where(at->position) + " to " +
               Where(after->position);
    }
    if (std::fabs(at->position.x) > kViewHalfWidth || std::fabs(at->position.y) > kViewHalfHeight) {
        return "piece " + std::to_string(propIndex) + " rests out of view at " + Where(at->position);
    }
    for (const Expectation& e : draft.expectations) {
        const Engine::Vec3 p = at->position;
        if (e.propIndex == propIndex && (p.x < e.x0 || p.x > e.x1 || p.y < e.y0 || p.y > e.y1)) {
            return "piece " + std::to_string(propIndex) + " rests at " + Where(p) + ", not where it was meant to";
        }
    }
    return {};
}

// Takes the targets from the poses the solution leaves (`rest`), checked against a run a second
// longer (`later`). False, with report.problem set, when a target piece fails its check.
bool SetTargets(const Draft& draft, const App::LevelRunResult& rest, const App::LevelRunResult& later,
                LevelData& level, BakeReport& report) {
    for (int propIndex : draft.targets) {
        const App::PiecePose* at = PoseOf(rest, propIndex);
        const bool round = std::count(draft.round.begin(), draft.round.end(), propIndex) > 0;
        report.problem = TargetProblem(draft, propIndex, at, PoseOf(later, propIndex), round);
        if (!report.problem.empty()) return false;
        level.targetProps.push_back(propIndex);
        PositionReferenceData target;
        target.positionList.push_back({at->position, at->rotation, {1, 1, 1}});
        for (const Draft::Alternate& alt : draft.alternates) {
            if (alt.propIndex == propIndex)
                target.positionList.push_back(
                    {{2 * alt.mirrorX - at->position.x, at->position.y, at->position.z}, at->rotation, {1, 1, 1}});
        }
        target.isToNeglectRotation = round;
        level.targetPositions.push_back(target);
    }
    return true;
}

// The baked solution still completes tapped earlier, later, faster and slower.
bool SolvedAtEveryPace(const LevelData& baked, int number, LevelPlayer& player, BakeReport& report) {
    const auto solutionTaps = App::SolutionTaps(baked);
    const std::pair<const char*, std::vector<App::TapAction>> variants[] = {
        {"first tap at 0.5 s", Shifted(solutionTaps, 0.5)},
        {"first tap at 3 s", Shifted(solutionTaps, 3.0)},
        {"gaps x0.75", Paced(solutionTaps, 0.75)},
        {"gaps x1.5", Paced(solutionTaps, 1.5)},
    };
    for (const auto& [name, variant] : variants) {
        App::LevelRunResult run = player.Run(baked, number, variant);
        if (run.outcome != "complete" || run.moves != baked.totalMoves) {
            report.problem = std::string("with ") + name + " the solution ends " + Describe(run);
            return false;
        }
    }
    return true;
}

// Plays the wrong plays on the baked level and counts those that fail; a level where every one
// completes needs no thought, unless it teaches.
bool WrongPlaysFail(const Draft& draft, const Play& solution, const LevelData& baked, int number,
                    LevelPlayer& player, BakeReport& report) {
    std::string wrongWay;
    for (const Play& wrong : WrongPlays(draft, solution)) {
        ++report.wrongTried;
        App::LevelRunResult run = player.Run(baked, number, PlayTaps(wrong));
        if (run.outcome != "complete") {
            ++report.wrongFailed;
        } else if (wrongWay.empty()) {
            for (int p : wrong) wrongWay += std::to_string(p) + " ";
        }
    }
    report.nonTrivial = draft.teaching || report.wrongFailed > 0;
    if (!report.nonTrivial) report.problem = "every wrong play completes too (e.g. " + wrongWay + ")";
    return report.nonTrivial;
}

}  // namespace

std::optional<LevelData> RoundTrip(const LevelData& level, const LevelContext& context, std::string& error) {
    return ParseLevel(Engine::PrettyJson(LevelToJson(level)), level.file, context, error);
}

std::optional<LevelData> Bake(const Draft& draft, int number, LevelPlayer& player, BakeReport& report) {
    report = {};
    LevelData level = draft.level;
    level.file = "Level-" + std::to_string(number) + ".json";
    level.targetProps.clear();
    level.targetPositions.clear();
    const Play solution = SolutionPlay(level);
    const int counted = CountedMoves(level, solution);
    level.totalMoves = counted;
    level.rigidbodyCount = CarriersNeeded(level, solution);

    if (!draft.problem.empty()) {
        report.problem = draft.problem;
        return std::nullopt;
    }
    if (!LaidOut(level, report.problem)) return std::nullopt;
    report.laidOut = true;
    std::string error;
    auto plain = RoundTrip(level, player.Context(), error);
    if (!plain) {
        report.problem = "not a valid level: " + error;
        return std::nullopt;
    }

    report.tried = plain;
    // With no targets the check passes as soon as it runs: the poses then are where the pieces rest.
    const auto taps = App::SolutionTaps(*plain);
    App::LevelRunResult rest = player.Run(*plain, number, taps);
    if (rest.outcome != "complete" || rest.moves != counted) {
        report.problem = "the solution ends " + Describe(rest) + " before any target is set";
        return std::nullopt;
    }
    // A second later, with a budget the solution never uses up: no check comes to freeze the poses.
    LevelData unchecked = *plain;
    unchecked.totalMoves = counted + 1;
    App::LevelRunResult later = player.Run(unchecked, number, taps, rest.frames + 60);
    if (!SetTargets(draft, rest, later, level, report)) return std::nullopt;
    report.settled = true;

    auto baked = RoundTrip(level, player.Context(), error);
    if (!baked) {
        report.problem = "the baked level is not valid: " + error;
        return std::nullopt;
    }
    App::LevelRunResult again = player.Run(*baked, number, App::SolutionTaps(*baked));
    if (again.outcome != "complete" || again.moves != baked->totalMoves) {
        report.problem = "the baked solution ends " + Describe(again);
        return std::nullopt;
    }
    report.solved = true;
    if (!SolvedAtEveryPace(*baked, number, player, report)) return std::nullopt;
    report.robust = true;
    if (!WrongPlaysFail(draft, solution, *baked, number, player, report)) return std::nullopt;
    return baked;
}

}  // namespace Zorvik::Brikolt::LevelGen
