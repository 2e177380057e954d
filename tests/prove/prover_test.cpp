/*
 * Plays small fixture levels through the level prover and checks the problems it reports, then
 * tests the helpers around it on values built by hand. The Prover fixture writes each level as
 * JSON into a temporary assets folder, loads it through the game's own resources and hands it to
 * ProveLevel, and the tests look for words in the resulting problem texts, so changed wording
 * breaks them. The plain TEST cases play no level: they cover order counts, knife edges, ideas,
 * the rules for a whole level set, and the files of committed results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/level_run/game_setup.h"
#include "app/prove/layout_distance.h"
#include "app/prove/curve_report.h"
#include "app/prove/deep_counts.h"
#include "app/prove/level_ideas.h"
#include "app/prove/level_prover.h"
#include "app/prove/level_set_rules.h"
#include "app/prove/pending_checks.h"
#include "core/level/level_data.h"
#include "vocabulary/prefs_handler.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"
#include "tests/support/temp_dir.h"

using namespace Zorvik::Brikolt::App;
using Zorvik::Brikolt::LevelData;
using Zorvik::Brikolt::PieceData;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(BRIKOLT_SOURCE_DIR) / "tests/prove/fixtures";

// A missing or malformed fixture makes parse throw, so the test stops here rather than going on
// with an empty level.
nlohmann::json Fixture(const std::string& name) {
    std::ifstream in(kFixtures / (name + ".json"));
    return nlohmann::json::parse(in);
}

// Proves fixture levels from an assets folder of their own, with the shipped settings.
struct Prover : ::testing::Test {
    // Levels and settings are read from one folder while preferences and proof data go to another,
    // so a proof leaves nothing among the assets.
    Zorvik::Brikolt::Testing::TempDir assets, data;
    /// As a quick run of the shipped levels proves them: committed results required.
    bool requireCommitted = false;

    Prover() {
        // The settings are the real ones but the levels folder starts empty, so a test sees only
        // the levels it writes.
        std::filesystem::copy(std::filesystem::path(BRIKOLT_SOURCE_DIR) / "settings", assets.Path() / "settings");
        std::filesystem::create_directory(assets.Path() / "levels");
        // Has to come before SetUpGame, which is to find its settings in the temporary folder.
        setenv("BRIKOLT_ASSETS_DIR", assets.Path().c_str(), 1);
        std::string error;
        EXPECT_TRUE(SetUpGame(error)) << error;
        Engine::Prefs::Open(data.Path());
        Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
        Engine::Log::SetEnabled(false);
    }
    ~Prover() override {
        // Logging and the environment are shared by the process, so both are put back for the
        // tests that follow.
        Engine::Log::SetEnabled(true);
        unsetenv("BRIKOLT_ASSETS_DIR");
    }

    /// Writes `level` as Level-<number> and proves it inside a play area that holds everything
    /// (or `area` when given).
    LevelProof Prove(int number, const nlohmann::json& level, PlayArea area = {{-100, -100}, {100, 100}},
                     std::optional<CommittedProof> committed = std::nullopt) {
        // The number becomes the file name and the resource path. Loaded levels can stay in the
        // resource cache, so each different level in these tests has a number of its own.
        std::ofstream(assets.Path() / "levels" / ("Level-" + std::to_string(number) + ".json")) << level.dump(2);
        auto loaded = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(number));
        EXPECT_TRUE(loaded) << Engine::Resources::LastError();
        // The failed load has been recorded already; returning an empty proof avoids dereferencing
        // a level that is not there.
        if (!loaded) return {};
        ProveSettings settings;
        settings.playArea = area;
        settings.dataDir = data.Path();
        settings.committed = committed;
        settings.requireCommitted = requireCommitted;
        return ProveLevel(number, *loaded, settings);
    }

    // Matches part of a problem text, so a test can leave out the figures that come before or
    // after the words it cares about.
    static bool Says(const LevelProof& proof, const std::string& words) {
        return std::any_of(proof.problems.begin(), proof.problems.end(),
                           [&](const std::string& p) { return p.find(words) != std::string::npos; });
    }
};

}  // namespace

TEST_F(Prover, APlainLevelIsProvenAndItsFaultsAreNamed) {
    const LevelProof plain = Prove(1, Fixture("plain"));
    // The streamed front() is evaluated only when the check fails, that is, when the list has at
    // least one entry.
    EXPECT_TRUE(plain.problems.empty()) << plain.problems.front();
    EXPECT_EQ(plain.orders, (OrderCount{1, 1, false}));
    // A spacing is present only if some even spacing of the taps wins, so this also says that the
    // level can be won at a steady pace.
    EXPECT_TRUE(plain.fastestSpacing);

    // The same crate, awake and already on its target, with nothing to spend. The game judges a
    // level only after its last counted move, so even this one is not won untouched; the check
    // stands guard over that rule, and the placement check names the real fault.
    nlohmann::json idle = Fixture("plain");
    idle["totalMoves"] = 0;
    idle["pieces"][0]["isInSleepingState"] = false;
    idle["pieces"][0]["position"] = {0, -3.2648};
    const LevelProof won = Prove(2, idle);
    EXPECT_FALSE(Says(won, "wins with no tap at all"));
    EXPECT_TRUE(Says(won, "starts on its target"));

    // Hung above the top of the play area.
    nlohmann::json high = Fixture("plain");
    high["pieces"][0]["position"] = {0, 4.0};
    // The play area ends at 3.6 and the crate hangs at 4.0, so it lies above the top edge.
    const LevelProof outside = Prove(3, high, {{-2.7f, -3.6f}, {2.7f, 3.6f}});
    EXPECT_TRUE(Says(outside, "piece Crate lies outside the play area"));

    // Smaller than a fingertip on screen: the crate is 52 px at its smallest, squashed to 0.6 of it 31.
    EXPECT_FALSE(Says(plain, "small piece"));
    nlohmann::json small = Fixture("plain");
    small["pieces"][0]["scale"] = {1.0, 0.6};
    std::vector<std::string> problems;
    // Writes to one and the same file on every call, so the cache has to be cleared or an earlier
    // Level-4 could be returned.
    auto loaded = [&](const nlohmann::json& j) {
        std::ofstream(assets.Path() / "levels" / "Level-4.json") << j.dump();
        Engine::Resources::ClearCache();
        return Engine::Resources::Load<LevelData>("Level/Level-4");
    };
    // Called directly, without playing the level, so the list can hold nothing but size problems
    // and has to have exactly one.
    CheckPieceSizes(*loaded(small), problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "small piece: 1 of 1 pieces under 44 px at their smallest (Crate 31 px)");
}

TEST_F(Prover, AShortcutAndTooManyWinningOrdersAreCaught) {
    // A second crate already resting on its target: the move authored for it can go anywhere,
    // here on a spare piece that has no target.
    nlohmann::json level = Fixture("plain");
    // The extra pieces are copies of the crate, so they differ only in name, index and place. Each
    // needs its own propIndex, because taps and targets refer to pieces by it.
    nlohmann::json resting = level["pieces"][0];
    resting["name"] = "Plank";
    resting["propIndex"] = 1;
    resting["position"] = {1.5, -3.40};
    nlohmann::json spare = level["pieces"][0];
    spare["name"] = "Spare";
    spare["propIndex"] = 2;
    spare["position"] = {-1.5, 2.0};
    level["pieces"].push_back(resting);
    level["pieces"].push_back(spare);
    level["targetProps"] = {0, 1};
    // Target positions go in step with targetProps: this second entry belongs to piece 1, which
    // already rests almost exactly there.
    level["targetPositions"].push_back({{"positionList", {{{"position", {1.5, -3.43, -0.01}}}}}});
    level["totalMoves"] = 2;
    level["solution"] = {{{"progressList", {{{"propIndex", 0}}}}}, {{"progressList", {{{"propIndex", 1}}}}}};
    const LevelProof proof = Prove(7, level);
    // The plank needs no tap, so the second move can be spent on the spare piece and the level is
    // still won.
    EXPECT_TRUE(Says(proof, "wins with tap 2 spent on piece 2 instead of 1"));
    EXPECT_TRUE(Says(proof, "starts on its target"));
    // Both orders win: a level that needs no thought, unless it brings in an idea.
    EXPECT_EQ(proof.orders, (OrderCount{2, 2, false}));
    // Two taps on two different pieces can be made in 2 orders, and both win, which is what counts
    // as needing no thought.
    const auto reasons = NoThoughtReasons(proof);
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), "2 of 2 tap orders win"), reasons.end());
    // Leaving a tap out does not win, even though the plank is in place: with 2 moves allowed and
    // one made, the last counted move has not come and the level is not judged.
    EXPECT_FALSE(Says(proof, "wins without tap"));
}

TEST_F(Prover, CommittedResultsMustBeThereAndMatchWhatIsPlayed) {
    const PlayArea everywhere{{-100, -100}, {100, 100}};
    requireCommitted = true;
    // The committed 1 of 1 agrees with what is played and there are no knife edges, so nothing is
    // reported.
    EXPECT_FALSE(Says(Prove(1, Fixture("plain"), everywhere, CommittedProof{{1, 1, false}, 0}), "deep counts"));
    EXPECT_TRUE(Says(Prove(1, Fixture("plain"), everywhere), "deep counts: none committed for this level file"));
    EXPECT_TRUE(Says(Prove(1, Fixture("plain"), everywhere, CommittedProof{{0, 1, false}, 0}),
                     "deep counts: 1 of 1 orders win, not the committed 0 of 1"));
    // The order counts agree here, but the committed record itself carries 2 knife edges, and that
    // alone is a problem.
    EXPECT_TRUE(Says(Prove(1, Fixture("plain"), everywhere, CommittedProof{{1, 1, false}, 2}),
                     "knife edge: brikolt prove --deep found 2 orders"));
}

TEST_F(Prover, ASolutionThatNeedsSlowTappingFailsAtOneSecond) {
    const LevelProof proof = Prove(6, Fixture("slow-tapping"));
    EXPECT_TRUE(Says(proof, "fails with its taps spaced 1 s apart"));
    ASSERT_TRUE(proof.fastestSpacing);
    // The level can be won at an even pace, only not at one tap a second. The authored timing wins
    // too, so the one-second check is the only one of these to fail.
    EXPECT_GT(*proof.fastestSpacing, 1.0);
    EXPECT_FALSE(Says(proof, "its solution does not win"));
}

TEST_F(Prover, NearCopiesAreCloseAndDifferentLevelsAreNot) {
    std::vector<std::vector<LayoutItem>> layouts;
    // The files become Level-20 to Level-23, in the order of the names: layouts 0 and 1 are the
    // near copies, 2 and 3 the different levels.
    int number = 20;
    for (const char* name : {"copy-a", "copy-b", "plain", "slow-tapping"}) {
        const std::string file = "Level-" + std::to_string(number++);
        std::ofstream(assets.Path() / "levels" / (file + ".json")) << Fixture(name).dump();
        auto level = Engine::Resources::Load<LevelData>("Level/" + file);
        ASSERT_TRUE(level) << Engine::Resources::LastError();
        layouts.push_back(LayoutOf(*level));
    }
    // Works on all four layouts together and has to run before any distance is taken, so that what
    // the levels have in common does not make them look alike.
    DropSharedFrame(layouts);
    EXPECT_LT(LayoutDistance(layouts[0], layouts[1]), kNearCopyDistance);
    EXPECT_EQ(LayoutDistance(layouts[0], layouts[0]), 0.0);
    EXPECT_GT(LayoutDistance(layouts[2], layouts[3]), kNearCopyDistance);
    EXPECT_GT(LayoutDistance(layouts[0], layouts[2]), kNearCopyDistance);

    // A copy turned left for right is as near as the copy itself.
    const auto turned = Mirrored(layouts[1]);
    // The plain distance does not see through the turn; only MirroredDistance finds the copy, and
    // it reports through its flag that the mirrored form was the nearer one.
    EXPECT_GT(LayoutDistance(layouts[0], turned), kNearCopyDistance);
    bool mirrored = false;
    EXPECT_LT(MirroredDistance(layouts[0], turned, &mirrored), kNearCopyDistance);
    EXPECT_TRUE(mirrored);
    // Trying the mirrored form as well must not bring two different levels close.
    EXPECT_GT(MirroredDistance(layouts[2], Mirrored(layouts[3])), kNearCopyDistance);
}

TEST_F(Prover, ARandomWeightIsProvenOnEveryAttempt) {
    // The hammer's hit shoves a parcel of random weight into its slot: too heavy a parcel stops short.
    nlohmann::json level = Fixture("weigh");
    // Equal bounds pin the weight at 1.0, so the attempts do not differ and the random weight
    // check has nothing to report.
    level["pieces"][0]["randomWeight"] = {{"minRange", 1.0}, {"maxRange", 1.0}};
    const LevelProof fixed = Prove(8, level);
    EXPECT_FALSE(Says(fixed, "random weight")) << testing::PrintToString(fixed.problems);
    EXPECT_FALSE(Says(fixed, "its solution does not win"));

    // The same level with weights up to 6.0: some attempts now draw a parcel too heavy to reach
    // the slot, so the solution no longer wins on each of them.
    level["pieces"][0]["randomWeight"] = {{"minRange", 0.3}, {"maxRange", 6.0}};
    const LevelProof wide = Prove(9, level);
    EXPECT_TRUE(Says(wide, "random weight: the solution loses on")) << testing::PrintToString(wide.problems);
}

TEST(ProverCounts, OrdersAndBits) {
    auto withTaps = [](std::vector<int> pieces) {
        LevelData level;
        for (int p : pieces) level.solution.push_back({{{p, 0}}, false});
        return level;
    };
    // With no taps there is still one order, the empty one.
    EXPECT_EQ(DistinctOrders(withTaps({})), 1);
    EXPECT_EQ(DistinctOrders(withTaps({0, 1, 2, 3})), 24);
    // Two pieces are tapped twice and swapping their own taps changes nothing: 5! / (2! × 2!) =
    // 120 / 4 = 30.
    EXPECT_EQ(DistinctOrders(withTaps({0, 1, 0, 2, 1})), 30);  // a piece woken then thrown counts once per tap
    // 14! is 87178291200, more than an int can hold, so the count stops at 1000000000.
    EXPECT_EQ(DistinctOrders(withTaps({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})), 1000000000);
    // The bits are the base-2 logarithm of orders per winning order: log2(8 / 1) = 3.
    EXPECT_DOUBLE_EQ(BlindGuessBits({1, 8, false}), 3.0);
    EXPECT_DOUBLE_EQ(BlindGuessBits({0, 2000, true}), std::log2(2000.0));  // none won: as if one had
    // With no orders at all the result is 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(BlindGuessBits({}), 0.0);
}

TEST(ProverKnifeEdge, AnOutcomeThatFlipsWithinTwoFramesIsFound) {
    std::vector<TapAction> taps(3);
    // The taps fall at 1, 3 and 5 s, so tap 2 sits in the middle of the window used below.
    for (std::size_t i = 0; i < taps.size(); ++i) taps[i].seconds = 1.0 + 2.0 * static_cast<double>(i);
    // The game stand-in wins while tap 2 lands within `window` seconds of 3 s.
    auto winsWithin = [](double window) {
        return [window](const std::vector<TapAction>& t) { return std::abs(t[1].seconds - 3.0) <= window; };
    };
    // The result is the tap's number counted from 1, with 0 for none. The second argument is the
    // outcome of the taps as they stand, against which the nudged outcomes are compared.
    EXPECT_EQ(KnifeEdgeTap(taps, true, winsWithin(0.5)), 0u);
    // A window of 1.5 frames still holds a nudge of one frame but not one of two, so tap 2 is
    // named.
    EXPECT_EQ(KnifeEdgeTap(taps, true, winsWithin(1.5 * kFrameSeconds)), 2u);
    EXPECT_EQ(KnifeEdgeTap(taps, false, [](const auto&) { return false; }), 0u);
    // A losing order that a frame's nudge makes win is a knife edge too.
    EXPECT_EQ(KnifeEdgeTap(taps, false, [](const auto& t) { return t[0].seconds > 1.0; }), 1u);
}

TEST(ProverIdeas, AreReadFromWhatTheLevelHolds) {
    LevelData level;
    PieceData crate;
    crate.propIndex = 0;
    crate.isInSleepingState = true;
    crate.colliders.push_back({});
    level.pieces.push_back(crate);
    level.solution.push_back({{{0, 0}}, false});
    using Ideas = std::vector<std::string>;
    // One sleeping piece tapped once shows waking and nothing else.
    EXPECT_EQ(IdeasOf(level), (Ideas{"wake"}));

    PieceData blocker = crate;
    blocker.propIndex = 1;
    blocker.forceDirection = {2, 5, 0};
    // Negative gravity makes the piece a balloon, and the sideways force direction above makes its
    // fling an aimed one.
    blocker.body.gravityScale = -0.5f;
    level.pieces.push_back(blocker);
    level.solution.push_back({{{1, 0}}, false});
    // The second tap on the same piece is its fling; the first only wakes it.
    level.solution.push_back({{{1, 0}}, false});
    Zorvik::Brikolt::StaticPartData belt;
    belt.colliders.push_back({});
    belt.colliders.back().friction = 0.0f;
    belt.mechanisms.gearBelt = Zorvik::Brikolt::GearBeltData{};
    level.staticParts.push_back(belt);
    // The order idea appears only with this second argument; the later calls leave it out and do
    // not list it.
    EXPECT_EQ(IdeasOf(level, 0.25),
              (Ideas{"wake", "order", "fling", "clear", "belt", "ice", "balloon", "aimed-fling"}));
    // A tube's frictionless stop is a wall, not ice; a second allowed cup and a crate left asleep are seen.
    level.staticParts.back().colliders.back().size = {0.15f, 3.0f};
    PieceData sleeper = crate;
    sleeper.propIndex = 2;
    level.pieces.push_back(sleeper);
    // Only piece 0 is a target, yet its entry will hold two positions, which gives either-cup.
    // Piece 2 is asleep and no tap of the solution touches it, which gives keep-asleep.
    level.targetProps = {0};
    Zorvik::Brikolt::PositionReferenceData cups;
    cups.positionList.resize(2);
    level.targetPositions = {cups};
    EXPECT_EQ(IdeasOf(level),
              (Ideas{"wake", "fling", "clear", "keep-asleep", "belt", "either-cup", "balloon", "aimed-fling"}));
    // Each idea found has to be on the known list, so one added to IdeasOf alone fails here.
    for (const std::string& idea : IdeasOf(level)) {
        EXPECT_NE(std::find(IdeaNames().begin(), IdeaNames().end(), idea), IdeaNames().end()) << idea;
    }
}

TEST(ProverLevelSet, NoThoughtOutsideAnIntroductionAndAFallingCurveAreRefused) {
    std::vector<LevelSummary> levels;
    // Thirty summaries that pass the rules on their own, ten levels to a world. The lines after
    // the loop spoil single levels, so each problem can be traced to one change; index 24 is level
    // 25.
    for (int n = 1; n <= 30; ++n) {
        LevelSummary s;
        s.level = n;
        s.ideas = {"wake"};
        s.bits = n <= 20 ? 4.0 : 3.5;  // world 3 falls under world 2
        s.proof.orders = {1, 16, false};
        s.nearestLevel = n == 1 ? 2 : 1;
        s.nearestDistance = 2.0;
        levels.push_back(s);
    }
    levels[24].ideas.push_back("belt");  // level 25 brings in the belt
    // All 8 orders win and the bits are 0, which would be refused elsewhere. It is allowed here
    // only because this level introduces the belt.
    levels[24].proof.orders = {8, 8, false};
    levels[24].bits = 0;
    levels[25].proof.topToBottomWins = true;  // level 26 does not bring it in
    // Level 27 alone drops to 2.0 bits, to trip the limit for single levels, apart from the fall
    // of the whole world.
    levels[26].bits = 2.0;
    levels[27].nearestDistance = 0.3, levels[27].nearestMirrored = true;
    JudgeLevelSet(levels, Introductions(levels), true);
    auto problems = [&](int n) {
        return testing::PrintToString(levels[static_cast<std::size_t>(n - 1)].proof.problems);
    };
    EXPECT_TRUE(levels[0].introduction && levels[24].introduction && !levels[25].introduction);
    // The introduction excuses level 25 from both the thought rule and the curve, so it has no
    // problems at all.
    EXPECT_EQ(levels[24].proof.problems.size(), 0u) << problems(25);
    EXPECT_NE(problems(26).find("no thought: tapping every piece once, top to bottom, wins"), std::string::npos);
    EXPECT_NE(problems(27).find("curve: 2.0 bits, under 3.0 after world 2"), std::string::npos);
    EXPECT_NE(problems(28).find("near copy: of Level-1 mirrored (distance 0.3"), std::string::npos);
    // World 3 has eight levels at 3.5, one at 0 and one at 2.0, so its median stays 3.5, below
    // world 2's 4.0. The fall is reported on level 21, the first of that world.
    EXPECT_NE(problems(21).find("curve: world 3's median 3.5 bits falls under world 2's 4.0"), std::string::npos);
    EXPECT_EQ(levels[1].proof.problems.size(), 0u) << problems(2);

    const std::string csv = CurveCsv(levels);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), kCurveHeader);
    // The newline at the front ties the match to the start of a row. Ideas are joined by
    // semicolons, since commas part the columns.
    EXPECT_NE(csv.find("\n25,3,wake;belt,0,8,8,0.00,,1,2.00\n"), std::string::npos);
    const std::string svg = CurveSvg(levels);
    std::size_t bars = 0;
    // Counts the bars by their opening text, one for each level, so any other rectangle in the
    // drawing must not begin with the same attribute.
    for (std::size_t at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1)) ++bars;
    EXPECT_EQ(bars, levels.size());
    EXPECT_NE(svg.find("world 3: 3.5"), std::string::npos);
}

TEST(ProverFiles, DeepCountsBelongToTheirLevelFileAndPendingChecksAreNamed) {
    Zorvik::Brikolt::Testing::TempDir dir;
    const auto level = dir.Path() / "Level-1.json";
    std::ofstream(level) << "{}";
    const std::string hash = FileHash(level);
    EXPECT_EQ(hash.size(), 16u);
    std::ofstream(level) << "{ }";
    // One added space changes the hash, so counts belong to the exact bytes of a level file and go
    // stale with any edit.
    EXPECT_NE(FileHash(level), hash);
    // A file that is not there gives an empty hash and no exception.
    EXPECT_EQ(FileHash(dir.Path() / "none.json"), "");

    std::string error;
    // The two entries differ in every field of the proof, so a column swapped or lost between
    // writing and reading would show.
    const std::map<int, DeepCount> counts{{45, {hash, {{508, 5040, false}, 4}}}, {79, {hash, {{34, 2000, true}, 0}}}};
    ASSERT_TRUE(WriteDeepCounts(dir.Path() / "deep.tsv", counts, error)) << error;
    const auto read = ReadDeepCounts(dir.Path() / "deep.tsv", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->at(79).proof, (CommittedProof{{34, 2000, true}, 0}));
    EXPECT_EQ(read->at(45).proof.knifeEdges, 4);
    EXPECT_EQ(read->at(45).fileHash, hash);
    // A missing table is read as an empty one and not as a failure.
    EXPECT_TRUE(ReadDeepCounts(dir.Path() / "missing.tsv", error)->empty());
    // Each row breaks one rule: a hash that is not hexadecimal, 3 wins out of 2 orders, a column
    // too few, and a negative last column.
    for (const char* bad : {"45\tnothex\t1\t2\t0\t0", "45\t0123456789abcdef\t3\t2\t0\t0",
                            "45\t0123456789abcdef\t1\t2\t0", "45\t0123456789abcdef\t1\t2\t0\t-1"}) {
        std::ofstream(dir.Path() / "bad.tsv") << bad << '\n';
        EXPECT_FALSE(ReadDeepCounts(dir.Path() / "bad.tsv", error)) << bad;
        EXPECT_NE(error.find("bad.tsv:1: a row must be"), std::string::npos) << error;
    }

    // The line that starts with # is skipped; in the others the level number comes first and the
    // rest of the line is the name of the check.
    std::ofstream(dir.Path() / "pending.txt") << "# why\nLevel-3 near copy\nLevel-12 knife edge\n";
    const auto pending = ReadPendingChecks(dir.Path() / "pending.txt", error);
    ASSERT_TRUE(pending) << error;
    EXPECT_EQ(*pending, (PendingChecks{{3, "near copy"}, {12, "knife edge"}}));
    // The check has to be named exactly, so the plural is refused, with the file and line in the
    // error.
    std::ofstream(dir.Path() / "pending.txt") << "Level-3 near copies\n";
    EXPECT_FALSE(ReadPendingChecks(dir.Path() / "pending.txt", error));
    EXPECT_NE(error.find("pending.txt:1: want \"Level-N check\""), std::string::npos) << error;
    // Gives the name of the check a problem text comes from, or an empty string when it is not one
    // that may be listed as pending.
    EXPECT_EQ(CheckOf("knife edge: the solution loses"), "knife edge");
    EXPECT_EQ(CheckOf("its solution does not win"), "");
    EXPECT_EQ(CheckOf("deep counts: none committed"), "");  // never excused
}
