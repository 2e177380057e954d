#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"

using namespace Engine;

namespace {

struct Tally : Component {
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

struct Scenes : ::testing::Test {
    Runtime runtime;
    int builds = 0;
    void SetUp() override {
        Tally::created = 0;
        runtime.Scenes().Register("Boot", [](Runtime& rt) { rt.CreateObject("boot thing"); });
        runtime.Scenes().Register("Game", [this](Runtime& rt) {
            ++builds;
            rt.CreateObject("game thing")->AddComponent<Tally>();
        });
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
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(Tally::created, 3);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_TRUE(survivorChild.IsAlive());
    EXPECT_EQ(runtime.RootObjects().size(), 2u) << "the survivor and one fresh game object";
}

TEST_F(Scenes, UnknownScenesAreLoggedAndIgnored) {
    Log::Capture capture;
    runtime.Scenes().LoadScene("Nowhere");
    EXPECT_EQ(runtime.Scenes().LoadSceneAsync(7), nullptr);
    runtime.RunFrame();
    EXPECT_TRUE(capture.Contains("'Nowhere' is not registered"));
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Boot");
}
