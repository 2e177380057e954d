#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/level_run/game_setup.h"
#include "app/prove/layout_distance.h"
#include "app/prove/level_prover.h"
#include "core/level/level_data.h"
#include "vocabulary/prefs_handler.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/store/prefs.h"
#include "tests/support/temp_dir.h"

using namespace Zorvik::Brikolt::App;
using Zorvik::Brikolt::LevelData;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(BRIKOLT_SOURCE_DIR) / "tests/prove/fixtures";

nlohmann::json Fixture(const std::string& name) {
    std::ifstream in(kFixtures / (name + ".json"));
    return nlohmann::json::parse(in);
}

// Proves fixture levels from an assets folder of their own, with the shipped settings.
struct Prover : ::testing::Test {
    Zorvik::Brikolt::Testing::TempDir assets, data;

    Prover() {
        std::filesystem::copy(std::filesystem::path(BRIKOLT_SOURCE_DIR) / "settings", assets.Path() / "settings");
        std::filesystem::create_directory(assets.Path() / "levels");
        setenv("BRIKOLT_ASSETS_DIR", assets.Path().c_str(), 1);
        std::string error;
        EXPECT_TRUE(SetUpGame(error)) << error;
        Engine::Prefs::Open(data.Path());
        Zorvik::Brikolt::PrefsHandler::DefaultValuesInitialize();
        Engine::Log::SetEnabled(false);
    }
    ~Prover() override {
        Engine::Log::SetEnabled(true);
        unsetenv("BRIKOLT_ASSETS_DIR");
    }

    /// Writes `level` as Level-<number> and proves it inside a play area that holds everything
    /// (or `area` when given).
    LevelProof Prove(int number, const nlohmann::json& level, PlayArea area = {{-100, -100}, {100, 100}}) {
        std::ofstream(assets.Path() / "levels" / ("Level-" + std::to_string(number) + ".json")) << level.dump(2);
        auto loaded = Engine::Resources::Load<LevelData>("Level/Level-" + std::to_string(number));
        EXPECT_TRUE(loaded) << Engine::Resources::LastError();
        if (!loaded) return {};
        ProveSettings settings;
        settings.playArea = area;
        settings.dataDir = data.Path();
        return ProveLevel(number, *loaded, settings);
    }

    static bool Says(const LevelProof& proof, const std::string& words) {
        return std::any_of(proof.problems.begin(), proof.problems.end(),
                           [&](const std::string& p) { return p.find(words) != std::string::npos; });
    }
};

}  // namespace

TEST_F(Prover, APlainLevelIsProvenAndItsFaultsAreNamed) {
    const LevelProof plain = Prove(1, Fixture("plain"));
    EXPECT_TRUE(plain.problems.empty()) << plain.problems.front();
    EXPECT_EQ(plain.ordersWon, 1);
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
    const LevelProof outside = Prove(3, high, {{-2.7f, -3.6f}, {2.7f, 3.6f}});
    EXPECT_TRUE(Says(outside, "piece Crate lies outside the play area"));
}

TEST_F(Prover, AShortcutAndTooManyWinningOrdersAreCaught) {
    // A second crate already resting on its target: the move authored for it can go anywhere,
    // here on a spare piece that has no target.
    nlohmann::json level = Fixture("plain");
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
    level["targetPositions"].push_back({{"positionList", {{{"position", {1.5, -3.43, -0.01}}}}}});
    level["totalMoves"] = 2;
    level["solution"] = {{{"progressList", {{{"propIndex", 0}}}}}, {{"progressList", {{{"propIndex", 1}}}}}};
    const LevelProof proof = Prove(7, level);
    EXPECT_TRUE(Says(proof, "wins with tap 2 spent on piece 2 instead of 1"));
    EXPECT_TRUE(Says(proof, "starts on its target"));
    EXPECT_TRUE(Says(proof, "2 of 2 tap orders win"));
}

TEST_F(Prover, ASolutionThatNeedsSlowTappingFailsAtOneSecond) {
    const LevelProof proof = Prove(6, Fixture("slow-tapping"));
    EXPECT_TRUE(Says(proof, "fails with its taps spaced 1 s apart"));
    ASSERT_TRUE(proof.fastestSpacing);
    EXPECT_GT(*proof.fastestSpacing, 1.0);
    EXPECT_FALSE(Says(proof, "its solution does not win"));
}

TEST_F(Prover, NearCopiesAreCloseAndDifferentLevelsAreNot) {
    std::vector<std::vector<LayoutItem>> layouts;
    int number = 20;
    for (const char* name : {"copy-a", "copy-b", "plain", "slow-tapping"}) {
        const std::string file = "Level-" + std::to_string(number++);
        std::ofstream(assets.Path() / "levels" / (file + ".json")) << Fixture(name).dump();
        auto level = Engine::Resources::Load<LevelData>("Level/" + file);
        ASSERT_TRUE(level) << Engine::Resources::LastError();
        layouts.push_back(LayoutOf(*level));
    }
    DropSharedFrame(layouts);
    EXPECT_LT(LayoutDistance(layouts[0], layouts[1]), kNearCopyDistance);
    EXPECT_EQ(LayoutDistance(layouts[0], layouts[0]), 0.0);
    EXPECT_GT(LayoutDistance(layouts[2], layouts[3]), kNearCopyDistance);
    EXPECT_GT(LayoutDistance(layouts[0], layouts[2]), kNearCopyDistance);
}
