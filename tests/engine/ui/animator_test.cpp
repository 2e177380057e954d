/*
 * Plays keyed clips on UI objects and checks both the values they drive and the state the Animator
 * reports. A test picks states through Play, a bool or a trigger, and then runs frames, which
 * advance the clip and follow transitions. Most tests share Switch, a two-state toggle with its
 * own Runtime. Frame counts rest on 60 frames a second and often go one past the clip's length, so
 * that a rounded time cannot fall just short of its last key.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {

// A toggle switch: the knob slides between x = -40 (off) and x = 40 (on) in 0.2 s.
struct Switch {
    // Owns the objects behind the two pointers below, which are valid only as long as it lives.
    Runtime runtime;
    Animator* animator = nullptr;
    UiRect* knob = nullptr;

    Switch() {
        UiRect& track = AddRect(runtime, MakeCanvas(runtime), "Switch");
        // The clips find the knob by this name under the animator's object, so the strings have to
        // match.
        knob = &AddRect(runtime, track.ObjectHandle(), "Knob");
        animator = &track.Object().AddComponent<Animator>();
        // Added first, which makes it the default state. Keys are pairs of seconds and value, and
        // either clip starts where the other one ends.
        animator->AddState("off", AnimationClip().Add("Knob", UiProperty::AnchoredX, {{0, 40}, {0.2f, -40}}));
        animator->AddState("on", AnimationClip().Add("Knob", UiProperty::AnchoredX, {{0, -40}, {0.2f, 40}}));
    }
    float KnobX() const { return knob->anchoredPosition.x; }
};

}  // namespace

TEST(UiAnimator, PlayingAStateDrivesItsPropertyOverTime) {
    Switch s;
    s.runtime.RunFrame();
    EXPECT_EQ(s.animator->CurrentState(), "off") << "the first state is the default";
    s.animator->Play("on");
    EXPECT_EQ(s.KnobX(), -40.0f) << "the first key applies at once";
    // 6 frames are 0.1 s, half the clip: -40 + 80 * 0.5 = 0.
    s.runtime.RunFrames(6);
    EXPECT_NEAR(s.KnobX(), 0.0f, 1e-3f);
    s.runtime.RunFrames(7);
    EXPECT_EQ(s.KnobX(), 40.0f);
    s.runtime.RunFrames(30);
    EXPECT_EQ(s.KnobX(), 40.0f) << "a clip that does not loop holds its last values";
    s.animator->Play("off");
    s.runtime.RunFrames(13);
    EXPECT_EQ(s.KnobX(), -40.0f);
}

TEST(UiAnimator, TransitionsFollowBoolsTriggersAndClipEnds) {
    Switch s;
    // An empty name aims the track at the animator's own object, which is why the scale is read
    // from there below.
    s.animator->AddState("pop", AnimationClip().Add("", UiProperty::Scale, {{0, 0.2f}, {0.5f, 1.0f}}));
    s.animator->AddTransition({.from = "off", .to = "on", .boolName = "isOn", .boolValue = true});
    s.animator->AddTransition({.from = "on", .to = "off", .boolName = "isOn", .boolValue = false});
    // An empty from matches whichever state is current, including pop itself.
    s.animator->AddTransition({.from = "", .to = "pop", .trigger = "pop"});
    s.animator->AddTransition({.from = "pop", .to = "on"});
    // A bool that was never set counts as false, so the switch stays off.
    s.runtime.RunFrames(2);
    EXPECT_EQ(s.animator->CurrentState(), "off");

    s.animator->SetBool("isOn", true);
    s.runtime.RunFrame();
    EXPECT_EQ(s.animator->CurrentState(), "on");
    s.runtime.RunFrames(13);
    EXPECT_EQ(s.KnobX(), 40.0f);
    EXPECT_EQ(s.animator->CurrentState(), "on");

    s.animator->SetTrigger("pop");
    s.runtime.RunFrame();
    EXPECT_EQ(s.animator->CurrentState(), "pop");
    EXPECT_FALSE(s.animator->IsTriggerSet("pop")) << "a transition uses its trigger up";
    EXPECT_FLOAT_EQ(s.animator->Object().LocalScale().x, 0.2f);
    // 0.25 s into a clip of 0.5 s, so the transition that waits for its end must not fire yet.
    s.runtime.RunFrames(15);
    EXPECT_EQ(s.animator->CurrentState(), "pop");
    s.animator->SetTrigger("pop");
    s.runtime.RunFrame();
    EXPECT_EQ(s.animator->StateTime(), 0.0f) << "a trigger may restart the state it leads to";
    // The restart put the clip back to 0, so it needs its full 30 frames again, plus one for the
    // transition.
    s.runtime.RunFrames(31);
    EXPECT_EQ(s.animator->CurrentState(), "on") << "a transition without conditions waits for the clip's end";
    EXPECT_EQ(s.animator->Object().LocalScale().x, 1.0f);
}

TEST(UiAnimator, LoopsRestartAndActiveKeysStep) {
    Runtime runtime;
    UiRect& glow = AddRect(runtime, MakeCanvas(runtime), "Glow");
    Image& image = glow.Object().AddComponent<Image>();
    ObjectRef sparkle = AddRect(runtime, glow.ObjectHandle(), "Sparkle").ObjectHandle();
    auto& animator = glow.Object().AddComponent<Animator>();
    AnimationClip pulse;
    pulse.loop = true;
    // Both tracks have the same keys, so any difference between them comes from how the property
    // is applied: alpha blends, active holds the last key passed.
    pulse.Add("", UiProperty::Alpha, {{0, 0}, {0.5f, 1}, {1, 0}})
        .Add("Sparkle", UiProperty::Active, {{0, 0}, {0.5f, 1}, {1, 0}});
    animator.AddState("pulse", pulse);
    runtime.RunFrame();
    // The first frame enters the state at time 0, so the frames counted from here give the state's
    // time.
    EXPECT_EQ(image.color.a, 0);
    EXPECT_FALSE(sparkle->ActiveSelf());
    runtime.RunFrames(29);  // 0.483 s
    EXPECT_FALSE(sparkle->ActiveSelf()) << "an active key does not blend";
    EXPECT_GT(image.color.a, 230);
    // 31 frames are 0.517 s, just past the key that switches the object on.
    runtime.RunFrames(2);
    EXPECT_TRUE(sparkle->ActiveSelf());
    runtime.RunFrames(44);  // 1.25 s into the state: a quarter into the second pass
    // A quarter second into the pass, alpha is halfway between 0 and 1, while active still has the
    // value of the key at 0.
    EXPECT_NEAR(image.color.Alpha(), 0.5f, 0.02f);
    EXPECT_FALSE(sparkle->ActiveSelf());
}

TEST(UiAnimator, EnablingStartsTheDefaultStateAgain) {
    Switch s;
    // A name set here takes the place of the first added state as the default.
    s.animator->defaultState = "on";
    s.animator->Play("off");
    s.runtime.RunFrames(20);
    s.animator->SetEnabled(false);
    s.runtime.RunFrames(3);
    EXPECT_EQ(s.KnobX(), -40.0f) << "a disabled animator leaves its values as they are";
    s.animator->SetEnabled(true);
    EXPECT_EQ(s.animator->CurrentState(), "on");
    // The on clip begins at -40, just where the knob was left, so the state name is what shows the
    // restart here.
    EXPECT_EQ(s.KnobX(), -40.0f);
    s.runtime.RunFrames(13);
    EXPECT_EQ(s.KnobX(), 40.0f);
}

TEST(UiAnimator, AnUnknownStateIsReportedAndIgnored) {
    Switch s;
    s.runtime.RunFrame();
    Log::Capture log;
    s.animator->Play("blink");
    EXPECT_EQ(s.animator->CurrentState(), "off");
    EXPECT_TRUE(log.Contains("no state \"blink\""));
}

TEST(UiAnimator, AnAnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    Switch s;
    s.animator->AddTransition({.from = "", .to = "on", .boolName = "isOn", .boolValue = true});
    s.animator->SetBool("isOn", true);
    // 12 frames of clip and two to spare. A transition that fired again in each frame would hold
    // the knob at -40.
    s.runtime.RunFrames(14);
    EXPECT_EQ(s.animator->CurrentState(), "on");
    EXPECT_EQ(s.KnobX(), 40.0f) << "held true, the bool does not keep the knob at its start";
}
