/*
 * Runs UI tweens on live widgets over simulated frames and checks their in-between values, their
 * exact end values and what becomes of them when the target is destroyed. A tween is made between
 * frames and then advanced by RunFrames, so progress is counted in whole frames: kFrames for the
 * full length, half of it for the midpoint.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {

// At 60 frames a second a 0.2 s tween made between frames ends in the 12th frame after.
constexpr float kSeconds = 0.2f;
constexpr int kFrames = 12;

}  // namespace

TEST(UiTweens, AnAnchorMoveStartsWhereTheRectIsWhenItStartsAndEndsExactly) {
    Runtime runtime;
    UiRect& icon = AddRect(runtime, MakeCanvas(runtime), "icon");
    const Vec2 to{120, -300};
    TweenHandle tween = UiTweens::AnchorMove(&icon, to, kSeconds).SetEase(Ease::Linear).SetDelay(0.1f);
    icon.anchoredPosition = {20, 100};  // moved again before the tween starts
    // Six frames use up the 0.1 s delay and six more reach the middle. From {20, 100} to {120,
    // -300} that is {70, -100}; a start taken when the tween was made, at {0, 0}, would give {60,
    // -150}.
    runtime.RunFrames(6 + kFrames / 2);
    EXPECT_NEAR(icon.anchoredPosition.x, 70.0f, 1e-2f);
    EXPECT_NEAR(icon.anchoredPosition.y, -100.0f, 1e-2f);
    runtime.RunFrames(kFrames / 2);
    EXPECT_EQ(icon.anchoredPosition, to);
    EXPECT_FALSE(tween.IsActive());
}

TEST(UiTweens, FadeAndFillEndOnTheirValues) {
    Runtime runtime;
    Image& image = AddRect(runtime, MakeCanvas(runtime), "bar").Object().AddComponent<Image>();
    image.color = {10, 20, 30, 255};
    image.fillAmount = 0.0f;
    UiTweens::Fade(&image, 0.0f, kSeconds);
    UiTweens::Fill(&image, 0.75f, kSeconds).SetEase(Ease::Linear);
    runtime.RunFrames(kFrames / 2);
    EXPECT_NEAR(image.fillAmount, 0.375f, 1e-4f);
    // The fade keeps its default ease, so halfway through the test asks only that alpha lies
    // strictly between its ends.
    EXPECT_GT(image.color.a, 0);
    EXPECT_LT(image.color.a, 255);
    runtime.RunFrames(kFrames / 2);
    EXPECT_EQ(image.color, (Color{10, 20, 30, 0}));
    EXPECT_EQ(image.fillAmount, 0.75f);
}

TEST(UiTweens, ATweenOfADestroyedWidgetStopsWithoutTouchingIt) {
    Runtime runtime;
    ObjectRef canvas = MakeCanvas(runtime);
    UiRect& icon = AddRect(runtime, canvas, "icon");
    UiRect& other = AddRect(runtime, canvas, "other");
    Image& image = other.Object().AddComponent<Image>();
    TweenHandle move = UiTweens::AnchorMove(&icon, {100, 100}, kSeconds);
    TweenHandle fade = UiTweens::Fade(&image, 0.0f, kSeconds);
    // Gets both tweens under way first, so that their targets vanish in the middle of the motion.
    runtime.RunFrames(3);
    runtime.Destroy(icon.ObjectHandle());
    runtime.Destroy(image);  // only the image: its object stays and still owns the tween
    runtime.RunFrames(kFrames);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_FALSE(UiTweens::AnchorMove(Ref<UiRect>(), {1, 1}, kSeconds).IsActive()) << "no widget, no tween";
    (void)fade;
}

TEST(UiTweens, APunchOnAWidgetsObjectSwingsItsBoxAndEndsWhereItBegan) {
    Runtime runtime;
    UiRect& icon = AddRect(runtime, MakeCanvas(runtime), "failIcon");
    const UiBox before = icon.CanvasBox();
    Tweens::PunchScale(icon.ObjectHandle(), {1, 1, 1}, kSeconds);
    runtime.RunFrames(2);
    EXPECT_NE(icon.CanvasBox(), before);
    // With the two frames above, this outlasts the punch's 12. The comparison below is exact, so
    // the scale must return to its starting value, not just near it.
    runtime.RunFrames(kFrames);
    EXPECT_EQ(icon.CanvasBox(), before);
}
