/*
 * Plays one level over and over with varied taps and writes each failing check as a line of text;
 * a proof with no such lines is a proven level. ProveLevel does the checks that need no play
 * first, then sends every replay through one Player, which counts them. A failed check does not
 * stop the later ones, except that a level without a solution ends there. The replays share state
 * outside the Player: stored prefs, rewritten before each run, and the random attempt, which has
 * to be back at 0 after CheckAttempts. The checks therefore run one after another.
 */
#include "app/prove/level_prover.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>

#include "app/boot_scene.h"
#include "app/level_run/level_run.h"
#include "app/prove/level_geometry.h"
#include "app/level_run/solution_taps.h"
#include "mechanisms/level_random.h"
#include "vocabulary/prefs_handler.h"
#include "engine/store/prefs.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::LevelData;
using Zorvik::Brikolt::PieceData;
using Zorvik::Brikolt::PrefsHandler;

namespace {

// Two shapes closer than this are touching, not one inside the other.
constexpr float kTouchSlack = 0.01f;
// Pauses between steps tried for the fastest winning speed, slowest last.
constexpr double kSpacings[] = {0.5, 0.75, 1.0, 1.5, 2.0};
// Must be exactly one of kSpacings: CheckTiming compares with ==, so a value missing from that
// list would silently drop the check at this pace.
constexpr double kNaturalSpacing = 1.0;

struct Trial {
    bool won = false;
    int moves = 0;
};

// Swallows what a run prints. No put area is set, so characters end up in overflow, and returning
// the character reports success, which keeps the stream from going bad.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

// Plays tap lists on one level, each from the same stored state, so that results of different runs
// can be compared.
class Player {
public:
    Player(int number, const ProveSettings& settings) : m_number(number), m_settings(settings) {}

    // Plays the level once with these taps. When `pressPoints` is given, the run gets it to fill
    // with the screen points pressed, which CheckScreenTaps later taps again.
    Trial Play(const std::vector<TapAction>& taps, std::vector<Engine::Vec2>* pressPoints = nullptr) {
        // Every run starts from the same stored state: this level, no tutorial lock, no history.
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, m_number - 1);
        // The two prefs differ by one: level 12 is stored as CurrentLevel 11 and
        // CurrentLevelNumber 12.
        Engine::Prefs::SetInt(PrefsHandler::CurrentLevelNumber, m_number);
        Engine::Prefs::SetInt(PrefsHandler::IsToNotShowTutorial, 1);
        LevelRunOptions options;
        options.scenes = GameScenes(m_settings.dataDir);
        options.pressPoints = pressPoints;
        NullBuffer nothing;
        std::ostream quiet(&nothing);
        const LevelRunResult result = RunLevel(options, taps, quiet);
        ++runs;
        // Any outcome other than "complete" is a loss here, whatever ended the run.
        return {result.outcome == "complete", result.moves};
    }

    // Grows by one with each Play, whichever check asked for it; ProveLevel copies it into the
    // proof at the end.
    int runs = 0;

private:
    int m_number;
    // Held by reference, so the settings must outlive the player.
    const ProveSettings& m_settings;
};

const PieceData* PieceWithIndex(const LevelData& level, int propIndex) {
    for (const auto& piece : level.pieces) {
        if (piece.propIndex == propIndex) return &piece;
    }
    return nullptr;
}

// Whether each tap of the solution registers a move: a wake of a counted piece does, a fling
// too unless the piece counts only its wake.
std::vector<bool> CountedTaps(const LevelData& level, const std::vector<TapAction>& taps) {
    std::vector<bool> counted;
    std::vector<int> woken;
    for (const TapAction& tap : taps) {
        const PieceData* piece = PieceWithIndex(level, tap.propIndex);
        if (!piece) {
            // A tap on an unknown piece still gets an entry, since CheckSwaps reads this list by
            // the tap's position in the solution.
            counted.push_back(false);
            continue;
        }
        const bool counts = !piece->isPropNotPartOfLevel || piece->isToCountMove;
        // Only the first tap on a sleeping piece is its wake. One that counts only its wake,
        // tapped twice, gives true and then false; one that starts awake and has the same flag
        // gives false both times.
        const bool wake =
            piece->isInSleepingState && std::find(woken.begin(), woken.end(), tap.propIndex) == woken.end();
        if (wake) woken.push_back(tap.propIndex);
        counted.push_back(counts && (wake || !piece->isToCountMoveOnlyOnAwake));
    }
    return counted;
}

// Scales first, then adds, so `by` is in real seconds whatever the scale. Scaling shrinks the wait
// before the first tap as well as the gaps: 1 s and 2 s at 0.8 become 0.8 s and 1.6 s.
std::vector<TapAction> Shifted(std::vector<TapAction> taps, double by, double scale) {
    for (TapAction& tap : taps) tap.seconds = tap.seconds * scale + by;
    return taps;
}

std::vector<int> PiecesOf(const std::vector<TapAction>& taps) {
    std::vector<int> pieces;
    for (const TapAction& tap : taps) pieces.push_back(tap.propIndex);
    return pieces;
}

// Deals the pieces out anew over the same moments: piece 3 at 1 s and piece 5 at 2 s, with order
// {5, 3}, become piece 5 at 1 s and piece 3 at 2 s. `order` needs at least as many entries as
// `taps`.
std::vector<TapAction> InOrder(std::vector<TapAction> taps, const std::vector<int>& order) {
    for (std::size_t i = 0; i < taps.size(); ++i) taps[i].propIndex = order[i];
    return taps;
}

// Every distinct order when there are few taps, else `samples` seeded random ones.
OrderCount CountOrders(const std::vector<TapAction>& solution, int number, int samples, Player& player) {
    OrderCount count;
    std::vector<int> order = PiecesOf(solution);
    auto play = [&](const std::vector<int>& o) {
        ++count.tried;
        if (player.Play(InOrder(solution, o)).won) ++count.won;
    };
    // Both conditions matter: a request for fewer than kSampledOrders, such as a drift check, is
    // sampled even when the solution is short.
    if (static_cast<int>(order.size()) <= kMostTapsCountedExactly && samples >= kSampledOrders) {
        // next_permutation only moves on to larger orders, so starting from the sorted one is what
        // reaches them all. It also treats equal pieces as one: {2, 2, 5} gives 3 orders, not 6.
        std::sort(order.begin(), order.end());
        do play(order);
        while (std::next_permutation(order.begin(), order.end()));
        return count;
    }
    count.sampled = true;
    // Seeded by the level number, so a later run draws the same orders and CheckOrders can ask for
    // an equal count. Each shuffle is independent, so an order may be drawn more than once.
    std::mt19937 random(static_cast<std::mt19937::result_type>(number));
    for (int i = 0; i < samples; ++i) {
        std::shuffle(order.begin(), order.end(), random);
        play(order);
    }
    return count;
}

// Whether `sampled` is a believable draw from a level whose orders win at `committed`'s share.
bool Believable(const OrderCount& committed, const OrderCount& sampled) {
    // An empty committed count is taken as a share of 0, which avoids dividing by zero.
    const double p = committed.tried ? static_cast<double>(committed.won) / committed.tried : 0.0;
    const double expected = p * sampled.tried;
    // The standard deviation of a binomial draw. Committed 100 of 2000 gives p = 0.05; 120 samples
    // then expect 6 wins with a spread of about 2.4, so up to 17 wins pass and 18 do not. When p
    // is 0 or 1 the spread is 0, and only the fixed allowance of 2 is left.
    const double spread = std::sqrt(sampled.tried * p * (1 - p));
    return std::abs(sampled.won - expected) <= 4 * spread + 2;
}

// Fills proof.orders in one of two ways: by counting now, or by taking over the committed count
// once a small sample agrees with it. `distinct` decides which levels are light enough to count on
// every run.
void CheckOrders(const std::vector<TapAction>& solution, int number, const ProveSettings& settings, long long distinct,
                 Player& player, LevelProof& proof) {
    if (!settings.deep && settings.requireCommitted && !settings.committed) {
        proof.problems.push_back("deep counts: none committed for this level file (run brikolt prove --deep)");
    }
    // Six different pieces make 720 orders and are still counted here; seven make 5040 and rely on
    // a committed count outside a deep run.
    if (settings.deep || distinct <= kQuickOrders || !settings.committed) {
        // Not full only for a heavy level that lacks its required committed count. That has
        // already been reported as a problem, so a small sample is enough to fill in the proof.
        const bool full = settings.deep || distinct <= kQuickOrders || !settings.requireCommitted;
        proof.orders = CountOrders(solution, number, full ? kSampledOrders : kDriftSamples, player);
        // Counted in full again: it must come to what the deep run committed, or the game drifted.
        const OrderCount* committed = settings.committed ? &settings.committed->orders : nullptr;
        // The comparison covers the `sampled` flag too, so an exact count does not match a sampled
        // one even when the wins and tries agree.
        if (!settings.deep && committed && full && *committed != proof.orders) {
            proof.problems.push_back("deep counts: " + std::to_string(proof.orders.won) + " of " +
                                     std::to_string(proof.orders.tried) + " orders win, not the committed " +
                                     std::to_string(committed->won) + " of " + std::to_string(committed->tried));
        }
        return;
    }
    const OrderCount check = CountOrders(solution, number, kDriftSamples, player);
    // The proof carries the committed figures rather than the small sample, which serves only to
    // test them.
    proof.orders = settings.committed->orders;
    proof.ordersCommitted = true;
    if (!Believable(settings.committed->orders, check)) {
        proof.problems.push_back("deep counts: " + std::to_string(check.won) + " of " + std::to_string(check.tried) +
                                 " sampled orders win, unlike the committed " + std::to_string(proof.orders.won) +
                                 " of " + std::to_string(proof.orders.tried));
    }
}

// A spent tap that lands on another piece must not win as well.
void CheckSwaps(const LevelData& level, const std::vector<TapAction>& solution, Player& player, LevelProof& proof) {
    // Taps that register no move are left out below: they spend nothing from the move budget.
    const std::vector<bool> counted = CountedTaps(level, solution);
    for (std::size_t at = 0; at < solution.size(); ++at) {
        if (!counted[at]) continue;
        for (const PieceData& other : level.pieces) {
            if (other.propIndex == solution[at].propIndex) continue;
            std::vector<TapAction> swapped = solution;
            swapped[at].propIndex = other.propIndex;
            if (player.Play(swapped).won) {
                proof.problems.push_back("wins with tap " + std::to_string(at + 1) + " spent on piece " +
                                         std::to_string(other.propIndex) + " instead of " +
                                         std::to_string(solution[at].propIndex));
                // One winning swap is enough to report this tap; go on to the next one.
                break;
            }
        }
    }
}

// Nudges single taps in the solution and in up to `orders` shuffled versions of it. An order that
// loses is tested too: it must not start to win when a tap moves slightly.
void CheckKnifeEdges(const std::vector<TapAction>& solution, int number, int orders, int committedEdges, Player& player,
                     LevelProof& proof) {
    const auto playing = [&](const std::vector<TapAction>& taps) { return player.Play(taps).won; };
    if (const std::size_t tap = KnifeEdgeTap(solution, true, playing)) {
        ++proof.knifeEdges;
        proof.problems.push_back("knife edge: the solution loses with tap " + std::to_string(tap) +
                                 " a frame or two early or late");
    }
    const std::vector<int> own = PiecesOf(solution);
    std::vector<int> order = own;
    std::mt19937 random(static_cast<std::mt19937::result_type>(number) * 31u + 7u);
    // The cap on tries ends the loop when few or no other orders exist. A solution of one tap
    // shuffles only to itself, so with `orders` at 3 it stops after 12 shuffles.
    for (int tries = 0, found = 0; found < orders && tries < 4 * orders; ++tries) {
        std::shuffle(order.begin(), order.end(), random);
        if (order == own) continue;
        ++found;
        const std::vector<TapAction> taps = InOrder(solution, order);
        const bool wins = player.Play(taps).won;
        const std::size_t tap = KnifeEdgeTap(taps, wins, playing);
        // Every order that flips is counted, but only the first one found, the solution included,
        // is described, so a fragile level does not flood the list.
        if (!tap || ++proof.knifeEdges > 1) continue;
        std::string pieces;
        for (int p : order) pieces += (pieces.empty() ? "" : " ") + std::to_string(p);
        proof.problems.push_back("knife edge: the order " + pieces + (wins ? " wins" : " loses") +
                                 " but not with tap " + std::to_string(tap) + " a frame or two early or late");
    }
    // What a deep run found stands until the level file changes.
    if (proof.knifeEdges == 0 && committedEdges > 0) {
        // Reached only when this run found no edge itself. A quick run replays far fewer orders
        // than a deep one, so finding none does not clear what was committed.
        proof.problems.push_back("knife edge: brikolt prove --deep found " + std::to_string(committedEdges) +
                                 " orders that flip when a tap moves a frame or two");
    }
}

// The lambda is generic because pieces and static parts are different types that both carry
// `mechanisms`.
bool HasRandomWeight(const LevelData& level) {
    auto weighed = [](const auto& object) { return object.mechanisms.randomWeight.has_value(); };
    return std::any_of(level.pieces.begin(), level.pieces.end(), weighed) ||
           std::any_of(level.staticParts.begin(), level.staticParts.end(), weighed);
}

void CheckAttempts(const LevelData& level, const std::vector<TapAction>& solution, Player& player, LevelProof& proof) {
    if (!HasRandomWeight(level)) return;
    std::vector<int> lost;
    // Starts at 1 because attempt 0 is the draw the other checks play on, the first replay of the
    // solution among them. That leaves 19 more runs for 20 attempts.
    for (int attempt = 1; attempt < kAttemptsProven; ++attempt) {
        LevelRandom::SetFirstAttempt(attempt);
        if (!player.Play(solution).won) lost.push_back(attempt);
    }
    // The attempt is set outside the player and would carry over: without this, the checks that
    // follow would play on the last draw.
    LevelRandom::SetFirstAttempt(0);
    if (lost.empty()) return;
    std::string which;
    for (int a : lost) which += (which.empty() ? "" : ", ") + std::to_string(a);
    proof.problems.push_back("random weight: the solution loses on " + std::to_string(lost.size()) + " of " +
                             std::to_string(kAttemptsProven) + " attempts (attempt " + which + ")");
}

// What a player who does not think would try: every piece once, top to bottom; and whether
// the tutorial hand simply walks through the whole solution.
void CheckThoughtless(const LevelData& level, const std::vector<TapAction>& solution, Player& player,
                      LevelProof& proof) {
    std::vector<const PieceData*> pieces;
    for (const PieceData& piece : level.pieces) pieces.push_back(&piece);
    // Stable, so pieces at the same height keep their order in the level and the result does not
    // vary from run to run.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const PieceData* a, const PieceData* b) { return a->pose.position.y > b->pose.position.y; });
    std::vector<TapAction> taps;
    for (const PieceData* piece : pieces) {
        TapAction tap;
        tap.kind = TapAction::Kind::TapPiece;
        tap.propIndex = piece->propIndex;
        // taps.size() is the number already placed, so the first piece gets kSolutionFirstTap and
        // each later one comes a step pause after the last.
        tap.seconds = kSolutionFirstTap + kSolutionStepPause * static_cast<double>(taps.size());
        taps.push_back(tap);
    }
    // Only recorded, not a problem in itself, and so is tutorialCoversAll below.
    proof.topToBottomWins = player.Play(taps).won;
    const std::vector<int> own = PiecesOf(solution);
    // The size test has to come first, because std::equal reads as many tutorial steps as the
    // solution has taps. Extra tutorial steps after those do not matter.
    proof.tutorialCoversAll =
        level.tutorial.size() >= own.size() && std::equal(own.begin(), own.end(), level.tutorial.begin(),
                                                          [](int p, const auto& step) { return p == step.propIndex; });
}

void CheckTiming(const LevelData& level, const std::vector<TapAction>& solution, Player& player, LevelProof& proof) {
    const struct {
        const char* what;
        double by, scale;
    } variants[] = {{"every tap 0.3 s later", 0.3, 1.0},
                    {"its times scaled by 0.8", 0.0, 0.8},
                    {"its times scaled by 1.25", 0.0, 1.25}};
    for (const auto& v : variants) {
        if (!player.Play(Shifted(solution, v.by, v.scale)).won)
            proof.problems.push_back(std::string("fails with ") + v.what);
    }
    // No early exit at the first win: the pauses go from short to long, so that win sets
    // fastestSpacing, but kNaturalSpacing still has to be reached. Losing at any other pause is
    // not a problem, and fastestSpacing stays empty if all lose.
    for (double spacing : kSpacings) {
        const bool won = player.Play(SolutionTaps(level, spacing)).won;
        if (won && !proof.fastestSpacing) proof.fastestSpacing = spacing;
        if (spacing == kNaturalSpacing && !won) proof.problems.push_back("fails with its taps spaced 1 s apart");
    }
}

// `points` must come from a replay of this same solution, since point i is paired with tap i. If
// the counts differ the pairing would be wrong, so that is reported and nothing is played.
void CheckScreenTaps(const std::vector<TapAction>& solution, const std::vector<Engine::Vec2>& points, Player& player,
                     LevelProof& proof) {
    if (points.size() != solution.size()) {
        proof.problems.push_back("only " + std::to_string(points.size()) + " of " + std::to_string(solution.size()) +
                                 " solution taps found their piece");
        return;
    }
    std::vector<TapAction> byPoint = solution;
    for (std::size_t i = 0; i < byPoint.size(); ++i) {
        // Changes the tap from naming its piece to pressing a place on the screen, so whatever
        // lies there receives it.
        byPoint[i].kind = TapAction::Kind::Tap;
        byPoint[i].point = points[i];
    }
    if (!player.Play(byPoint).won)
        proof.problems.push_back("fails when tapped by screen position (something covers a piece)");
}

// Tests the box around all the shapes together, so one collider sticking out is enough to fail.
bool Inside(const PlayArea& area, const std::vector<WorldShape>& shapes) {
    const Bounds b = BoundsOf(shapes);
    return area.Contains(b.min, b.max);
}

// The angle in degrees, from 0 to 180, between two turns about the z axis; x and y of the
// quaternions are ignored.
float AngleBetween(Engine::Quat a, Engine::Quat b) {
    const double da = 2.0 * std::atan2(static_cast<double>(a.z), static_cast<double>(a.w)) * 180.0 / M_PI;
    const double db = 2.0 * std::atan2(static_cast<double>(b.z), static_cast<double>(b.w)) * 180.0 / M_PI;
    // The remainder makes q and -q, which are the same turn, differ by 0 instead of 360. The fold
    // below then takes the short way round: 170 and -170 differ by 340, which becomes 20.
    double d = std::fmod(std::abs(da - db), 360.0);
    return static_cast<float>(d > 180.0 ? 360.0 - d : d);
}

}  // namespace

void CheckPieceSizes(const LevelData& level, std::vector<std::string>& problems) {
    const PlayArea& area = GamePlayArea();
    // HalfHeight covers half of the view, hence the 2: a view 1600 px high with a half height of 5
    // would give 160 px per metre.
    const double pixelsPerMetre = area.ViewportSize().y / (2.0 * area.HalfHeight());
    int small = 0;
    std::string smallest;
    double least = 1e9;
    for (const PieceData& piece : level.pieces) {
        Zorvik::Brikolt::PoseData upright = piece.pose;
        // Measured without its turn, because the box around a tilted bar hides how thin it is: a 2
        // by 0.1 bar at 45 degrees has a box of about 1.5 each way.
        upright.rotation = {};
        const Bounds b = BoundsOf(PlaceColliders(piece.colliders, upright));
        const double pixels = std::min(b.max.x - b.min.x, b.max.y - b.min.y) * pixelsPerMetre;
        if (pixels >= kLeastPiecePixels) continue;
        ++small;
        if (pixels < least) least = pixels, smallest = piece.name;
    }
    if (small == 0) return;
    // One line covers all the small pieces and names the worst. The size is cut to a whole number,
    // so 43.9 is shown as 43 and not as the 44 it failed to reach.
    problems.push_back("small piece: " + std::to_string(small) + " of " + std::to_string(level.pieces.size()) +
                       " pieces under " + std::to_string(static_cast<int>(kLeastPiecePixels)) +
                       " px at their smallest (" + smallest + " " + std::to_string(static_cast<int>(least)) + " px)");
}

void CheckPlacement(const LevelData& level, const PlayArea& area, std::vector<std::string>& problems) {
    // Kept in step with level.pieces, so that index i in the overlap loops below is the same piece
    // in both.
    std::vector<std::vector<WorldShape>> pieces;
    for (const PieceData& piece : level.pieces) {
        pieces.push_back(PlaceColliders(piece.colliders, piece.pose));
        if (!Inside(area, pieces.back())) problems.push_back("piece " + piece.name + " lies outside the play area");
    }
    for (const auto& zone : level.failZones) {
        if (!Inside(area, PlaceColliders(zone.colliders, zone.pose)))
            problems.push_back("fail zone " + zone.name + " lies outside the play area");
    }
    // Targets and their position lists are paired by index; entries beyond the shorter of the two
    // are not looked at.
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        const PieceData* piece = PieceWithIndex(level, level.targetProps[t]);
        if (!piece) continue;
        const auto& reference = level.targetPositions[t];
        for (const auto& pose : reference.positionList) {
            Zorvik::Brikolt::PoseData at = pose;
            // A target gives place and turn only; the piece arrives there at its own scale.
            at.scale = piece->pose.scale;
            if (!Inside(area, PlaceColliders(piece->colliders, at)))
                problems.push_back("a target of " + piece->name + " lies outside the play area");
            const Engine::Vec3 d = piece->pose.position - pose.position;
            const double distance = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
            // A target that neglects rotation is met by position alone, so any starting angle will
            // do.
            const bool turned = reference.isToNeglectRotation ||
                                AngleBetween(piece->pose.rotation, pose.rotation) <= level.rotationTolerance;
            if (distance <= level.positionTolerance && turned)
                problems.push_back("piece " + piece->name + " starts on its target");
        }
    }
    auto overlapping = [](const std::vector<WorldShape>& a, const std::vector<WorldShape>& b) {
        for (const auto& s : a) {
            for (const auto& t : b) {
                if (Penetration(s, t) > kTouchSlack) return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (const auto& part : level.staticParts) {
            if (overlapping(pieces[i], PlaceColliders(part.colliders, part.pose))) {
                problems.push_back("piece " + level.pieces[i].name + " starts inside " + part.name);
            }
        }
        // Starts after i, so each pair is tested once and no piece is tested against itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (overlapping(pieces[i], pieces[j])) {
                problems.push_back("piece " + level.pieces[i].name + " starts inside " + level.pieces[j].name);
            }
        }
    }
}

// Replays the taps with one of them moved at a time, up to four replays per tap, so five taps with
// no edge cost 20 runs. `wins` is trusted as given and not played again here.
std::size_t KnifeEdgeTap(const std::vector<TapAction>& taps, bool wins,
                         const std::function<bool(const std::vector<TapAction>&)>& play) {
    for (std::size_t i = 0; i < taps.size(); ++i) {
        for (int frames : {-2, -1, 1, 2}) {
            std::vector<TapAction> moved = taps;
            // An early tap cannot move before the start: one at 0.01 s moved two frames early,
            // about 0.033 s, is played at 0.
            moved[i].seconds = std::max(0.0, moved[i].seconds + frames * kFrameSeconds);
            if (play(moved) != wins) return i + 1;
        }
    }
    return 0;
}

long long DistinctOrders(const LevelData& level) {
    std::vector<int> pieces;
    for (const auto& step : level.solution) {
        for (const auto& tap : step.progressList) pieces.push_back(tap.propIndex);
    }
    std::sort(pieces.begin(), pieces.end());
    constexpr long long kCap = 1000000000;
    long long count = 1;
    int run = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // `run` is how many times this piece has come up so far; dividing by it removes the orders
        // that only swap equal pieces. {2, 2, 5} goes 1, then 1 * 2 / 2 = 1, then 1 * 3 / 1 = 3.
        // After each step the count is that of the pieces so far, so the division leaves no
        // remainder below the cap. `run` is at most i + 1, so a capped count stays at the cap.
        run = (i > 0 && pieces[i] == pieces[i - 1]) ? run + 1 : 1;
        count = std::min(kCap, count * static_cast<long long>(i + 1) / run);
    }
    return count;
}

double BlindGuessBits(const OrderCount& orders) {
    if (orders.tried <= 0) return 0.0;
    // 3 winners of 24 give log2(8) = 3 bits. With no winner the divisor is 1, so 0 of 2000 gives
    // about 11 bits instead of a division by zero.
    return std::log2(static_cast<double>(orders.tried) / std::max(1, orders.won));
}

LevelProof ProveLevel(int number, const LevelData& level, const ProveSettings& settings) {
    LevelProof proof;
    proof.level = number;
    CheckPlacement(level, settings.playArea, proof.problems);
    CheckPieceSizes(level, proof.problems);
    if (level.solution.empty()) {
        proof.problems.push_back("has no solution");
        return proof;
    }
    // Set before the first replay, since an earlier caller may have left another attempt in place.
    LevelRandom::SetFirstAttempt(0);
    Player player(number, settings);
    const std::vector<TapAction> solution = SolutionTaps(level);
    proof.taps = static_cast<int>(solution.size());
    std::vector<Engine::Vec2> points;
    // This run comes first because its press points are what CheckScreenTaps needs.
    const Trial played = player.Play(solution, &points);
    if (!played.won) {
        proof.problems.push_back("its solution does not win");
    } else if (played.moves != level.totalMoves) {
        proof.problems.push_back("its solution wins with " + std::to_string(played.moves) + " moves, not " +
                                 std::to_string(level.totalMoves));
    }
    if (player.Play({}).won) proof.problems.push_back("wins with no tap at all");
    CheckSwaps(level, solution, player, proof);
    CheckTiming(level, solution, player, proof);
    CheckScreenTaps(solution, points, player, proof);
    // A level with no committed proof, where none is required, gets the deep number of orders, as
    // no earlier result stands in for them.
    const bool deep = settings.deep || (!settings.committed && !settings.requireCommitted);
    CheckKnifeEdges(solution, number, deep ? kDeepKnifeEdgeOrders : kKnifeEdgeOrders,
                    settings.committed ? settings.committed->knifeEdges : 0, player, proof);
    CheckAttempts(level, solution, player, proof);
    CheckThoughtless(level, solution, player, proof);
    CheckOrders(solution, number, settings, DistinctOrders(level), player, proof);
    // Read last, so that the replays of every check are in the total.
    proof.runs = player.runs;
    return proof;
}

}  // namespace Zorvik::Brikolt::App
