/*
 * Runs scene loads one frame at a time and checks the loading screen, its bar and the active scene
 * between frames. The first tests cover how the shared helper is found or made and how load
 * progress becomes bar fill. The rest use a fixture with two scenes, each holding one named
 * object, so that finding the object shows whether its scene is loaded. The screen, bar and helper
 * are kept across loads, which lets a test look at them after the scenes have switched.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/loading/loading_bar_fill.h"
#include "ui/loading/loading_progress_bar.h"
#include "ui/loading/loading_script.h"

namespace {

// Counts helpers at any depth below the root objects. Inactive ones are included, as the test that
// expects 3 with one of them hidden relies on.
int CountScripts(const Engine::Runtime& runtime) {
    int count = 0;
    for (Engine::ObjectRef root : runtime.RootObjects())
        count += static_cast<int>(root->GetComponentsInChildren<LoadingScript>().size());
    return count;
}

// Has no behaviour of its own; it is there to run a load routine on something other than the
// helper.
struct Caller : Engine::Component {};

// A "Menu" scene with a loading screen kept across loads (hidden until a load shows it), and a
// "Level" scene to go to.
struct Loading : ::testing::Test {
    Engine::Runtime runtime;
    // Refs rather than plain pointers, because one test destroys the helper and then asks whether
    // it is still alive.
    Engine::Ref<LoadingScript> script;
    Engine::Ref<Engine::Canvas> screen;
    Engine::Ref<Engine::Image> bar;

    void SetUp() override {
        runtime.Scenes().Register("Menu", [](Engine::Runtime& rt) { rt.CreateObject("menu thing"); });
        runtime.Scenes().Register("Level", [](Engine::Runtime& rt) { rt.CreateObject("level thing"); });
        // Index 0 is "Menu", the first scene registered.
        runtime.Scenes().ActivateNow(0);
        Engine::ObjectRef root = runtime.CreateObject("LoadingScreen");
        // The bar and the helper are children of this root and stay with it, so both can still be
        // read after "Menu" is gone.
        runtime.DontDestroyOnLoad(*root.Get());
        screen = &root->AddComponent<Engine::Canvas>();
        Engine::ObjectRef barObject = runtime.CreateObject("Bar", root);
        bar = &barObject->AddComponent<Engine::Image>();
        bar->fillMethod = Engine::FillMethod::LeftToRight;
        // Neither empty nor full, so a load that empties the bar can be told from one that leaves
        // it alone.
        bar->fillAmount = 0.25f;
        // Hidden before the helper is added, so its canvas and bar are filled in while it is
        // inactive.
        root->SetActive(false);
        auto& s = runtime.CreateObject("Loader", root)->AddComponent<LoadingScript>();
        s.canvas = screen.Get();
        s.imgLoadingBar = bar.Get();
        script = &s;
    }
};

}  // namespace

TEST(LoadingInstance, WithNoneAnywhereOneIsMadeAndKept) {
    Engine::Runtime runtime;
    LoadingScript* first = LoadingScript::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "LoadingScript");
    runtime.RunFrame();
    EXPECT_EQ(LoadingScript::Instance(), first);
    EXPECT_EQ(CountScripts(runtime), 1);

    // The destroyed helper has to be gone by the end of the next frame, so that Instance() makes a
    // new one and does not return the old. The new one may land at the old address, so comparing
    // pointers would prove nothing; the count does.
    runtime.Destroy(first->ObjectHandle());
    runtime.RunFrame();
    LoadingScript* again = LoadingScript::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Id(), Engine::ComponentId{});
    EXPECT_EQ(CountScripts(runtime), 1) << "a destroyed helper is replaced, once";
}

TEST(LoadingInstance, AnInactiveOneInTheSceneIsFoundAndTheLastStartedWins) {
    Engine::Runtime runtime;
    Engine::ObjectRef hidden = runtime.CreateObject("hidden");
    hidden->SetActive(false);
    LoadingScript& dormant = runtime.CreateObject("loader", hidden)->AddComponent<LoadingScript>();
    // Asked before the active helpers exist, so the later answer has to replace this one.
    EXPECT_EQ(LoadingScript::Instance(), &dormant);

    LoadingScript& a = runtime.CreateObject("a")->AddComponent<LoadingScript>();
    LoadingScript& b = runtime.CreateObject("b")->AddComponent<LoadingScript>();
    // The frame lets both helpers start, `a` and then `b`; the last to start becomes the instance.
    runtime.RunFrame();
    EXPECT_EQ(LoadingScript::Instance(), &b);
    (void)a;
    EXPECT_EQ(CountScripts(runtime), 3) << "nothing made while one exists";
}

TEST(LoadingBar, FillsByTheShareOfTheLoadUpToNinetyPercent) {
    struct Case {
        float progress;
        float fill;
    };
    // The fill is progress / 0.9, held between 0 and 1: 0.45 gives 0.5, 1.0 would give 1.11 and is
    // cut to 1, and -0.2 is raised to 0.
    for (Case c : {Case{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}}) {
        EXPECT_FLOAT_EQ(LoadingBarFill(c.progress), c.fill) << c.progress;
    }
}

TEST_F(Loading, UpdateLoadingUiSetsTheBarWhenThereIsOne) {
    // The value goes to the bar as given. Scaling by 0.9 is not done here, or 0.5 would show as
    // about 0.56.
    script->UpdateLoadingUI(0.5f);
    EXPECT_EQ(bar->fillAmount, 0.5f);
    // Drops the helper's reference only. The image lives on, so its unchanged 0.5 shows that the
    // second call did not touch it.
    script->imgLoadingBar.Reset();
    script->UpdateLoadingUI(0.75f);
    EXPECT_EQ(bar->fillAmount, 0.5f);
}

TEST_F(Loading, ALoadByNameShowsTheScreenAndTheBarFollowsUntilTheNewSceneIsIn) {
    script->LoadScene("Level");
    EXPECT_TRUE(screen->Object().ActiveSelf());
    EXPECT_TRUE(screen->Enabled());
    EXPECT_EQ(script->loadingSceneName, "Level");
    EXPECT_EQ(bar->fillAmount, 0.0f) << "the bar starts empty";

    runtime.RunFrame();  // loaded by the end of this frame, waiting to switch
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
    runtime.RunFrame();  // the bar shows it full, then the level comes in
    EXPECT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Level");
    EXPECT_TRUE(runtime.FindObject("level thing"));
    EXPECT_FALSE(runtime.FindObject("menu thing"));
    runtime.RunFrames(3);
    EXPECT_EQ(bar->fillAmount, 1.0f) << "left as it was; the new scene takes over";
}

TEST_F(Loading, LoadSceneWithoutANameLoadsTheStoredOneWithoutShowingTheScreen) {
    script->loadingSceneName = "Level";
    // Works although the helper sits under the hidden root, and unlike the load by name it leaves
    // that root hidden.
    script->LoadScene();
    runtime.RunFrames(2);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Level");
    EXPECT_FALSE(screen->Object().ActiveSelf());
}

// Replacing or additive, a load of a scene that cannot be loaded is logged and changes nothing.
TEST_F(Loading, AnUnloadableNameIsLoggedAndTheSceneStays) {
    struct Start {
        const char* how;
        void (*start)(LoadingScript&, const std::string&);
    };
    // Lambdas without captures convert to plain function pointers, so both kinds of load run
    // through the same checks.
    const Start starts[] = {
        {"replacing", [](LoadingScript& s, const std::string& name) { s.LoadScene(name); }},
        {"additive", [](LoadingScript& s, const std::string& name) { s.StartRoutine(s.LoadSceneAditiveAsync(name)); }},
    };
    for (const Start& start : starts) {
        for (const std::string name : {"", "Nowhere"}) {
            SCOPED_TRACE(std::string(start.how) + " '" + name + "'");
            // A new capture for each pass, so a message logged by an earlier one cannot satisfy
            // this check. The fixture itself is shared, so each pass must leave "Menu" active for
            // the next.
            Engine::Log::Capture log;
            start.start(*script.Get(), name);
            runtime.RunFrames(3);
            EXPECT_TRUE(log.Contains("Failed to load scene: " + name));
            EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
            EXPECT_TRUE(runtime.FindObject("menu thing"));
            EXPECT_FALSE(screen->Object().ActiveSelf()) << "no loading screen over a scene that never comes";
        }
    }
}

TEST_F(Loading, AnAdditiveLoadAddsTheSceneBesideTheLoadedOne) {
    script->loadingSceneName = "Menu";
    bar->fillAmount = 0;
    // Nothing may be pending yet, or the check after the start could pass on some other load.
    auto load = runtime.Scenes().PendingLoad();
    ASSERT_FALSE(load);
    script->StartRoutine(script->LoadSceneAditiveAsync("Level"));
    ASSERT_TRUE(runtime.Scenes().PendingLoad()) << "the load starts at once";
    runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << "loaded (0.9) fills the bar";
    EXPECT_TRUE(runtime.FindObject("level thing"));
    EXPECT_TRUE(runtime.FindObject("menu thing")) << "the loaded scene stays";
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Menu");
    EXPECT_EQ(script->loadingSceneName, "Menu") << "the stored name is the replacing load's";
    EXPECT_FALSE(screen->Object().ActiveSelf()) << "no loading screen";

    // A replacing load takes the added scene with it.
    script->LoadScene("Level");
    runtime.RunFrames(3);
    // Counts the roots because FindObject would not show a duplicate: if the added scene stayed,
    // there would be 2.
    int levels = 0;
    for (Engine::ObjectRef root : runtime.RootObjects()) levels += root->Name() == "level thing";
    EXPECT_EQ(levels, 1);
    EXPECT_FALSE(runtime.FindObject("menu thing"));
}

TEST_F(Loading, ALoadRunByAnotherComponentOutlivesADestroyedHelper) {
    script->loadingSceneName = "Level";
    auto& caller = runtime.CreateObject("caller")->AddComponent<Caller>();
    // The caller has to survive the switch away from "Menu", since the routine runs on it.
    runtime.DontDestroyOnLoad(caller.Object());
    caller.StartRoutine(script->LoadSceneAsync());
    // The helper goes while its load is under way, so the rest of the routine has to manage
    // without it.
    runtime.Destroy(script->ObjectHandle());
    runtime.RunFrames(3);
    EXPECT_FALSE(script.IsAlive());
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Level");
}

TEST_F(Loading, AProgressBarFollowsALoadStartedElsewhere) {
    Engine::ObjectRef bootBar = runtime.CreateObject("bootBar");
    runtime.DontDestroyOnLoad(*bootBar.Get());
    auto& image = bootBar->AddComponent<Engine::Image>();
    image.fillAmount = 0.7f;
    auto& follower = bootBar->AddComponent<LoadingProgressBar>();
    auto load = runtime.Scenes().LoadSceneAsync("Level");
    // With activation held back the load stops at 0.9, which already counts as a full bar. The
    // scene switches only after the release below.
    load->SetAllowSceneActivation(false);
    follower.Follow(load);
    EXPECT_EQ(image.fillAmount, 0.0f);
    runtime.RunFrames(2);
    EXPECT_EQ(image.fillAmount, 1.0f) << "loaded: the held activation is not waited for";
    load->SetAllowSceneActivation(true);
    runtime.RunFrames(2);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "Level");
    EXPECT_EQ(image.fillAmount, 1.0f);
}
