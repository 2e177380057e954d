/*
 * Takes a Runtime's scene list through replacing, held, failed and additive loads. The fixture
 * registers two scenes that build one root object each, activates the first, and counts how often
 * the second is built. The tests ask for a change, run frames so that it takes effect, then check
 * which objects still live and which scene is active. Object handles taken before a change show
 * whether the old objects really went, since a rebuilt scene reuses the same names.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"

using namespace Engine;

namespace {

struct Tally : Component {
    // Static, because the instances are made inside the scene builder and go away with their
    // scene, while the count has to outlast them.
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

struct Scenes : ::testing::Test {
    Runtime runtime;
    int builds = 0;
    void SetUp() override {
        // The counter outlives a test, so without this reset a test would start with the creations
        // of an earlier one in the same process.
        Tally::created = 0;
        // Registration order gives the build index: Boot is 0 and Game is 1, the numbers the tests
        // load by.
        runtime.Scenes().Register("Boot", [](Runtime& rt) { rt.CreateObject("boot thing"); });
        runtime.Scenes().Register("Game", [this](Runtime& rt) {
            ++builds;
            rt.CreateObject("game thing")->AddComponent<Tally>();
        });
        // Takes effect without a frame, so a test starts with the boot object already in place.
        runtime.Scenes().ActivateNow(0);
    }
};

}  // namespace

TEST_F(Scenes, LoadReplacesTheActiveSceneAtTheEndOfTheFrame) {
    ObjectRef boot = runtime.FindObject("boot thing");
    ASSERT_TRUE(boot);
    runtime.Scenes().LoadScene("Game");
    EXPECT_TRUE(boot.IsAlive());
    runtime.RunFrame();
    EXPECT_FALSE(boot.IsAlive());
    EXPECT_TRUE(runtime.FindObject("game thing"));
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Game");
    EXPECT_EQ(runtime.Scenes().ActiveBuildIndex(), 1);
}

TEST_F(Scenes, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    auto load = runtime.Scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(load);
    // Must be held before the first frame runs, or the load could activate within the thirty
    // frames below.
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Boot");
    load->SetAllowSceneActivation(true);
    runtime.RunFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Game");
}

TEST_F(Scenes, ReloadingTheActiveSceneBuildsItAfreshAndKeepsSurvivors) {
    runtime.Scenes().LoadScene(1);
    runtime.RunFrame();
    ObjectRef survivor = runtime.CreateObject("survivor");
    ObjectRef survivorChild = runtime.CreateObject("child", survivor);
    runtime.DontDestroyOnLoad(*survivorChild.Get());  // marks the whole hierarchy
    ObjectRef first = runtime.FindObject("game thing");
    for (int reload = 0; reload < 2; ++reload) {
        runtime.Scenes().LoadScene(runtime.Scenes().ActiveBuildIndex());
        runtime.RunFrame();
    }
    // One first load and two reloads: 1 + 2 = 3 builds, each creating one Tally.
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(Tally::created, 3);
    // The handle is to the object of the first build; a lookup by name would find its replacement
    // and prove nothing.
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_TRUE(survivorChild.IsAlive());
    EXPECT_EQ(runtime.RootObjects().size(), 2u) << "the survivor and one fresh game object";
}

TEST_F(Scenes, UnknownScenesAreLoggedAndIgnored) {
    Log::Capture capture;
    runtime.Scenes().LoadScene("Nowhere");
    // Only indices 0 and 1 are registered, so 7 yields no load handle at all.
    EXPECT_EQ(runtime.Scenes().LoadSceneAsync(7), nullptr);
    runtime.RunFrame();
    EXPECT_TRUE(capture.Contains("'Nowhere' is not registered"));
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Boot");
}

TEST_F(Scenes, AnAddedSceneSitsBesideTheActiveOneUntilUnloaded) {
    ObjectRef boot = runtime.FindObject("boot thing");
    auto load = runtime.Scenes().LoadSceneAdditiveAsync("Game");
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->IsAdditive());
    runtime.RunFrames(2);
    ASSERT_TRUE(load->IsDone());
    ObjectRef added = runtime.FindObject("game thing");
    ASSERT_TRUE(added);
    EXPECT_TRUE(boot.IsAlive());
    EXPECT_EQ(Tally::created, 1) << "its components were created";
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Boot") << "the active scene stays active";
    EXPECT_TRUE(runtime.Scenes().IsLoaded(load->AddedScene()));

    // An object made later at the root belongs to the active scene, not the added one.
    ObjectRef later = runtime.CreateObject("made later");
    ASSERT_TRUE(runtime.Scenes().UnloadScene(load->AddedScene()));
    EXPECT_TRUE(added.IsAlive()) << "unloading waits for the end of the frame";
    runtime.RunFrame();
    EXPECT_FALSE(added.IsAlive());
    EXPECT_TRUE(boot.IsAlive());
    EXPECT_TRUE(later.IsAlive());
    // The load still hands out the scene's identity after the scene is gone, and a second unload
    // with it is refused.
    EXPECT_FALSE(runtime.Scenes().UnloadScene(load->AddedScene())) << "already gone";
}

TEST_F(Scenes, AddedScenesGoWithTheActiveSceneAndSurvivorsStay) {
    auto first = runtime.Scenes().LoadSceneAdditiveAsync("Game");
    auto second = runtime.Scenes().LoadSceneAdditiveAsync("Boot");
    runtime.RunFrames(4);
    ASSERT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_NE(first->AddedScene(), second->AddedScene());
    ObjectRef added = runtime.FindObject("game thing");
    ObjectRef keeper = runtime.CreateObject("keeper");
    runtime.DontDestroyOnLoad(*keeper.Get());

    runtime.Scenes().LoadScene("Boot");
    runtime.RunFrame();
    EXPECT_FALSE(added.IsAlive());
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_FALSE(runtime.Scenes().IsLoaded(first->AddedScene()));
    EXPECT_FALSE(runtime.Scenes().IsLoaded(second->AddedScene()));
    int boots = 0;
    // Adds 1 for each root with that name; had the added copy stayed, the sum would be 2.
    for (const ObjectRef& root : runtime.RootObjects()) boots += root->Name() == "boot thing";
    EXPECT_EQ(boots, 1) << "the added copy of Boot went with the old active scene";
}
