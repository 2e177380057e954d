/*
 * Sweeps the Ease values by number for their end points and name round trip, then pins single
 * curves to values worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/ease.h"

using namespace Engine;

TEST(Ease, EveryCurveRunsFromStartToEndAndKeepsItsName) {
    // Casting the counter covers the enum only if its values run without gaps and InOutBounce is
    // the last; a value added after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-3f);  // the exponential ones start at 2^-10
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-3f);
        EXPECT_EQ(ParseEase(EaseName(ease)), ease);
    }
    EXPECT_EQ(ParseEase("outquad"), std::nullopt);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, CurvesAreTheNamedOnes) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // Expected values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad
    // at 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 1.0f / 3, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5f) << EaseName(c.ease);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f) << "Back pulls back first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "and overshoots at the end";
}
