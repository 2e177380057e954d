/*
 * Checks how PrefsHandler seeds, keeps and reads player settings, running each test against a
 * fresh in-memory store that the fixture installs beforehand and detaches afterwards.
 */
#include <gtest/gtest.h>

#include "vocabulary/prefs_handler.h"
#include "vocabulary/variables.h"
#include "engine/store/prefs.h"

using Zorvik::Brikolt::PrefsHandler;
using Zorvik::Brikolt::Variables;

namespace {

struct Prefs : ::testing::Test {
    void SetUp() override { Engine::Prefs::Use(Engine::PrefsStore::InMemory()); }
    void TearDown() override { Engine::Prefs::Use(nullptr); }
};

}  // namespace

TEST_F(Prefs, FirstLaunchWritesTheDefaults) {
    PrefsHandler::DefaultValuesInitialize();
    // The whole store is compared, so an extra key fails too; entries are in byte order, which
    // puts "currentLevel" after the capitalised keys.
    const std::vector<std::pair<std::string, std::int32_t>> expected{
        {"CurrentLevelNumber", 1}, {"CurrentLevelNumberForAd", 1},
        {"HintPower", 3},          {"IsDefaultValuesInitialized", 1},
        {"IsHaptics", 1},          {"IsSound", 1},
        {"UndoPower", 3},          {"currentLevel", 0},
    };
    EXPECT_EQ(Engine::Prefs::Store().All(), expected);
    // Neither flag is among the entries above, so these reads cover keys that were not written.
    EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::IsToNotShowTutorial));
    EXPECT_FALSE(PrefsHandler::GetBool(PrefsHandler::FirstAdWatched));
}

TEST_F(Prefs, LaterLaunchesKeepWhatThePlayerLeft) {
    PrefsHandler::DefaultValuesInitialize();
    Engine::Prefs::SetInt(PrefsHandler::HintPower, 0);
    PrefsHandler::SetBool(PrefsHandler::IsSound, false);
    Engine::Prefs::SetInt(PrefsHandler::CurrentLevel, 41);
    // The second call stands for a later launch; the 0 hints left above must not be mistaken for
    // unset and refilled to 3.
    PrefsHandler::DefaultValuesInitialize();
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::HintPower), 0);
    // The fallback 7 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::IsSound, 7), 0) << "SetBool(false) writes 0";
    EXPECT_EQ(Engine::Prefs::GetInt(PrefsHandler::CurrentLevel), 41);
}

TEST_F(Prefs, GetBoolIsTrueForAnyNonZero) {
    Engine::Prefs::SetInt("Flag", 2);
    EXPECT_TRUE(PrefsHandler::GetBool("Flag"));
    Engine::Prefs::SetInt("Flag", -1);
    EXPECT_TRUE(PrefsHandler::GetBool("Flag"));
    EXPECT_FALSE(PrefsHandler::GetBool("Never written"));
    PrefsHandler::SetBool("Flag", true);
    EXPECT_EQ(Engine::Prefs::GetInt("Flag"), 1);
}
