/*
 * Steps two scale effects frame by frame and compares the sizes with values worked out by hand.
 * One is a pulse that grows, holds and returns to its starting scale; the other a pop-in that
 * grows to a target, or fades in under reduce motion. Both read their settings on activation, so
 * most tests place an inactive object, set its fields and then switch it on. Time runs at 60
 * frames a second, and sample n - 1 of a track is the scale after frame n.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/store/prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "ui/motion/reduce_motion.h"
#include "ui/motion/scale_animation.h"
#include "ui/motion/scale_highlight.h"

using Zorvik::Brikolt::PrefsHandler;
using Zorvik::Brikolt::ScaleHighlight;
using Zorvik::Lintrace::ScaleAnimation;

namespace {

// A straight curve, so the expected scale at a frame is a plain proportion.
float Linear(float t) { return t; }

struct ScaleEffects : ::testing::Test {
    Engine::Runtime runtime;
    // A new in-memory store for each test, so the tutorial flag or the reduce motion setting made
    // in one does not reach the next.
    void SetUp() override { Engine::Prefs::Use(Engine::PrefsStore::InMemory()); }
    void TearDown() override { Engine::Prefs::Use(nullptr); }

    /// An inactive object carrying T, to be configured and then activated, as a scene is built.
    template <class T>
    T& Place(Engine::Runtime& rt, const char* name, Engine::ObjectRef parent = {}) {
        Engine::ObjectRef object = rt.CreateObject(name, parent);
        // Switched off before the component is added; otherwise the effect would start with its
        // default fields before the test could set them.
        object->SetActive(false);
        return object->AddComponent<T>();
    }

    /// The object's local x scale after each of the next `frames` frames.
    std::vector<float> Track(Engine::ObjectRef object, int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            runtime.RunFrame();
            xs.push_back(object->LocalScale().x);
        }
        return xs;
    }
};

}  // namespace

// Made between frames with no wait: the pulse begins in frame 1, so frame 1 + 30k ends stage k.
TEST_F(ScaleEffects, HighlightGrowsHoldsAndShrinksHalfASecondEach) {
    auto& highlight = Place<ScaleHighlight>(runtime, "hintButton");
    Engine::ObjectRef button = highlight.ObjectHandle();
    highlight.scaleUp = 0.2f;
    highlight.animationCurve = Linear;
    button->SetActive(true);
    // Worked out at activation by adding scaleUp to each axis: 1 + 0.2.
    EXPECT_EQ(highlight.targetScale, (Engine::Vec3{1.2f, 1.2f, 1.2f}));

    const std::vector<float> xs = Track(button, 100);
    struct Sample {
        int frame;
        float x;
    };
    // Each stage lasts 30 frames. Frame 16 is 15 frames into the growth, so 1 + 0.2 x 15/30 = 1.1,
    // and frame 30 is one step of 0.2/30 short of the top. The hold runs from 31 to 61, frame 76
    // is halfway down and 91 is back at 1.
    for (Sample s : {Sample{16, 1.1f},
                     {30, 1.2f - 0.2f / 30},
                     {31, 1.2f},
                     {46, 1.2f},
                     {61, 1.2f},
                     {76, 1.1f},
                     {90, 1.0f + 0.2f / 30},
                     {91, 1.0f},
                     {100, 1.0f}}) {
        EXPECT_NEAR(xs[s.frame - 1], s.x, 1e-4f) << "frame " << s.frame;
    }
    EXPECT_EQ(button->LocalScale(), (Engine::Vec3{1, 1, 1})) << "ends exactly where it began, on every axis";
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u) << "one pulse per activation";
}

TEST_F(ScaleEffects, HighlightWaitsItsDelayAndPulsesAgainOnEachActivation) {
    auto& highlight = Place<ScaleHighlight>(runtime, "hintButton");
    Engine::ObjectRef button = highlight.ObjectHandle();
    // Unequal axes show that scaleUp is added, not multiplied: 2, 2, 1 becomes 2.5, 2.5, 1.5,
    // where a factor of 1.5 would give 3, 3, 1.5.
    button->SetLocalScale({2, 2, 1});
    highlight.startAnimationDelay = 1.0f;
    highlight.scaleUp = 0.5f;
    button->SetActive(true);
    EXPECT_EQ(highlight.targetScale, (Engine::Vec3{2.5f, 2.5f, 1.5f}));

    std::vector<float> xs = Track(button, 60);
    EXPECT_TRUE(std::all_of(xs.begin(), xs.end(), [](float x) { return x == 2.0f; })) << "still during the delay";
    // After the 60 frames of delay the pulse needs about 90, so 150 see it through.
    xs = Track(button, 150);
    EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), 2.5f);
    EXPECT_EQ(button->LocalScale(), (Engine::Vec3{2, 2, 1}));

    button->SetActive(false);
    button->SetLocalScale({1, 1, 1});  // taken afresh at the next activation
    button->SetActive(true);
    EXPECT_EQ(highlight.startScale, (Engine::Vec3{1, 1, 1}));
    xs = Track(button, 60 + 100);
    EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), 1.5f);
    EXPECT_EQ(button->LocalScale(), (Engine::Vec3{1, 1, 1}));
}

TEST_F(ScaleEffects, HighlightLeavesTheScaleAloneOnceTheTutorialIsDone) {
    // Set before the component is added, because this object is already active and the effect
    // decides at once.
    PrefsHandler::SetBool(PrefsHandler::IsToNotShowTutorial, true);
    Engine::ObjectRef button = runtime.CreateObject("hintButton");
    button->SetLocalScale({0.8f, 0.8f, 1});
    auto& highlight = button->AddComponent<ScaleHighlight>();
    EXPECT_FALSE(highlight.IsInvoking("PlayAnimation"));
    const std::vector<float> xs = Track(button, 120);
    EXPECT_TRUE(std::all_of(xs.begin(), xs.end(), [](float x) { return x == 0.8f; }));
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
}

// A button inside a panel that pops in from scale 0: its world scale at activation is 0, and
// pulsing its own scale towards that would leave it invisible.
TEST_F(ScaleEffects, HighlightUnderAScaledParentReturnsTheObjectToItsOwnScale) {
    Engine::ObjectRef panel = runtime.CreateObject("panel");
    panel->SetLocalScale({0, 0, 0});
    auto& highlight = Place<ScaleHighlight>(runtime, "hintButton", panel);
    Engine::ObjectRef button = highlight.ObjectHandle();
    highlight.scaleUp = 0.2f;
    button->SetActive(true);
    const std::vector<float> xs = Track(button, 100);
    // Local scale leaves the parent out, so the peak is 1.2 even while the panel stays at 0.
    EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), 1.2f);
    EXPECT_EQ(button->LocalScale(), (Engine::Vec3{1, 1, 1}));
}

TEST_F(ScaleEffects, HighlightOfAnObjectDestroyedMidPulseStopsQuietly) {
    // The stages run over frames 1 to 31, 31 to 61 and 61 to 91, so each number falls inside a
    // different one.
    for (int destroyAt : {10, 45, 70}) {  // growing, holding, shrinking
        SCOPED_TRACE(destroyAt);
        Engine::Runtime local;
        Engine::ObjectRef button = local.CreateObject("hintButton");
        button->AddComponent<ScaleHighlight>();
        local.RunFrames(destroyAt);
        local.Destroy(button);
        local.RunFrames(100);
        EXPECT_FALSE(button.IsAlive());
        EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
    }
}

TEST_F(ScaleEffects, PopInCollapsesOnlyWhenItHasToWait) {
    struct Case {
        float delay;
        // A delay of 0.5 s is 30 frames, so the growth begins in frame 31; with no delay it begins
        // in frame 1 and the loop over collapsed frames below has nothing to check.
        int growFrom;  // frame the grow to full size begins
    };
    for (Case c : {Case{0.0f, 1}, Case{0.5f, 31}}) {
        SCOPED_TRACE(c.delay);
        Engine::Runtime local;
        auto& pop = Place<ScaleAnimation>(local, "completePanel");
        Engine::ObjectRef panel = pop.ObjectHandle();
        pop.startAnimationDelay = c.delay;
        pop.targetScale = 1.5f;
        pop.duration = 0.75f;
        pop.animationCurve = Linear;
        panel->SetActive(true);
        EXPECT_EQ(panel->LocalScale().x, c.delay > 0 ? 0.0f : 1.0f) << "collapsed at once, before any frame is drawn";

        std::vector<float> xs;
        for (int i = 0; i < c.growFrom + 60; ++i) {
            local.RunFrame();
            xs.push_back(panel->LocalScale().x);
        }
        for (int f = 1; f < c.growFrom; ++f) EXPECT_EQ(xs[f - 1], 0.0f) << "frame " << f;
        EXPECT_FLOAT_EQ(xs[c.growFrom - 1], 0.2f) << "the grow starts from 0.2, never from 0 or full size";
        // 15 of the 45 frames are a third of the way, and the distance from 0.2 to 1.5 is 1.3, so
        // the scale is about 0.633.
        EXPECT_NEAR(xs[c.growFrom - 1 + 45 / 3], 0.2f + 1.3f / 3, 1e-4f);
        EXPECT_EQ(panel->LocalScale(), (Engine::Vec3{1.5f, 1.5f, 1.5f})) << "0.75 s later, on all axes";
        EXPECT_EQ(xs[c.growFrom - 1 + 45], 1.5f);
        // The frame before the last is still short of the target, which pins the length to exactly
        // 45 frames.
        EXPECT_LT(xs[c.growFrom - 2 + 45], 1.5f);
    }
}

TEST_F(ScaleEffects, PopInOfAnObjectDestroyedMidGrowStopsQuietly) {
    auto& pop = Place<ScaleAnimation>(runtime, "failPanel");
    Engine::ObjectRef panel = pop.ObjectHandle();
    pop.startAnimationDelay = 0.2f;
    panel->SetActive(true);
    // The delay of 0.2 s is 12 frames, so by frame 30 the growth has begun.
    runtime.RunFrames(30);
    runtime.Destroy(panel);
    runtime.RunFrames(60);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
}

// Reduce motion: a pop-in does not grow; the panel is there at full size and fades in, every
// graphic to its own opacity, and a fade cut short does not lower the next one's.
TEST_F(ScaleEffects, PopInWithReduceMotionFadesInAtFullSize) {
    Engine::Prefs::SetInt(Zorvik::Brikolt::ReduceMotion::Key, 1);
    auto& pop = Place<ScaleAnimation>(runtime, "card");
    Engine::ObjectRef card = pop.ObjectHandle();
    pop.duration = 0.3f;
    auto& face = card->AddComponent<Engine::Image>();
    // Not fully opaque, so a fade that always ended at 255 would be caught.
    face.color.a = 200;
    Engine::ObjectRef child = runtime.CreateObject("label", card);
    auto& label = child->AddComponent<Engine::Image>();
    // The first pass closes the card while its opacity is still low. If the second took that low
    // value as its goal, the face would never get back to 200.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        card->SetActive(true);
        runtime.RunFrames(2);
        EXPECT_EQ(card->LocalScale().x, 1.0f) << "never scaled";
        EXPECT_LT(face.color.a, 100);
        EXPECT_LT(label.color.a, 128);
        if (open == 0) {
            card->SetActive(false);  // closed mid-fade
            continue;
        }
        // The fade lasts 0.3 s, or 18 frames, and 2 + 20 frames cover it.
        runtime.RunFrames(20);
        EXPECT_EQ(face.color.a, 200);
        EXPECT_EQ(label.color.a, 255);
    }
}
