/*
 * Checks the start-up order around GameManager: stored defaults first, then the other components,
 * then the loading screen on the first frame. BuildBoot is the scene builder both tests register,
 * and activating or loading scene 0 runs it. The second test loads it again while the first
 * manager is kept alive, to see that only one survives.
 */
#include <gtest/gtest.h>

#include "vocabulary/game_manager.h"
#include "vocabulary/prefs_handler.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"

using Zorvik::Brikolt::GameManager;
using Zorvik::Brikolt::PrefsHandler;

namespace {

struct Boot : ::testing::Test {
    void SetUp() override { Engine::Prefs::Use(Engine::PrefsStore::InMemory()); }
    void TearDown() override { Engine::Prefs::Use(nullptr); }
};

// A component that reads stored settings as soon as it exists.
struct EarlyReader : Engine::Component {
    // Starts at -1, which is also the fallback of the read, so 3 can only come from defaults that
    // were already stored.
    int hintPower = -1;
    void OnCreate() override { hintPower = Engine::Prefs::GetInt(PrefsHandler::HintPower, -1); }
};

// GameManager is added last on purpose: the reader still has to see the defaults, so creation must
// follow the component order and not the order of these lines.
void BuildBoot(Engine::Runtime& runtime) {
    Engine::ObjectRef loading = runtime.CreateObject("LoadingScreen");
    loading->SetActive(false);
    runtime.CreateObject("Reader")->AddComponent<EarlyReader>();
    runtime.CreateObject("GameManager")->AddComponent<GameManager>().loadingObject = loading;
}

}  // namespace

TEST_F(Boot, GameManagerRunsFirstAndShowsTheLoadingScreen) {
    Engine::Runtime runtime;
    // A rate other than the expected 60, so the check below proves that it was changed.
    runtime.Time().SetTargetFrameRate(25);
    runtime.Scenes().Register("Boot", BuildBoot);
    runtime.Scenes().ActivateNow(0);
    auto* reader = runtime.FindObject("Reader")->GetComponent<EarlyReader>();
    EXPECT_EQ(reader->hintPower, 3) << "defaults are written before any other component is created";
    EXPECT_EQ(runtime.Time().TargetFrameRate(), 60);
    EXPECT_FALSE(runtime.FindObject("LoadingScreen")->ActiveSelf());
    runtime.RunFrame();
    EXPECT_TRUE(runtime.FindObject("LoadingScreen")->ActiveSelf());
}

TEST_F(Boot, ASecondGameManagerDestroysItsOwnObject) {
    Engine::Runtime runtime;
    runtime.Scenes().Register("Boot", BuildBoot);
    runtime.Scenes().ActivateNow(0);
    Engine::ObjectRef first = runtime.FindObject("GameManager");
    // Without this the load would destroy the first manager along with its scene and there would
    // be no duplicate to test.
    runtime.DontDestroyOnLoad(*first.Get());
    runtime.Scenes().LoadScene(0);
    runtime.RunFrames(2);
    EXPECT_TRUE(first.IsAlive());
    EXPECT_EQ(GameManager::Instance.Get(), first->GetComponent<GameManager>());
    int managers = 0;
    // Counts root objects that carry the component, so a duplicate that merely gave up the
    // Instance would still be caught.
    for (auto& root : runtime.RootObjects()) managers += root->GetComponent<GameManager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);
}
