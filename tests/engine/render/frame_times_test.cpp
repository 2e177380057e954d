/*
 * Checks frame time percentiles, the worst frame and the summary text, with zeros when nothing was
 * added.
 */
#include <gtest/gtest.h>

#include "engine/window/frame_times.h"

using namespace Engine;

TEST(FrameTimesTest, PercentilesByNearestRank) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(50), 0.0);
    EXPECT_EQ(times.Worst(), 0.0);
    // 100 frames of 1..100 ms, added out of order.
    for (int i = 0; i < 100; ++i) times.Add(((i * 37) % 100 + 1) / 1000.0);
    // 37 shares no factor with 100, so each value from 1 to 100 ms occurs once and rank n is n ms.
    EXPECT_DOUBLE_EQ(times.Percentile(50), 0.050);
    EXPECT_DOUBLE_EQ(times.Percentile(99), 0.099);
    EXPECT_DOUBLE_EQ(times.Percentile(100), 0.100);
    EXPECT_DOUBLE_EQ(times.Percentile(0), 0.001);
    EXPECT_DOUBLE_EQ(times.Worst(), 0.100);
    EXPECT_EQ(times.Summary(), "100 frames, p50 50.00 ms, p99 99.00 ms, worst 100.00 ms");
}
