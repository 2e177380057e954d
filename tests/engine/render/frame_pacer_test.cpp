#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/window/frame_pacer.h"

using namespace Engine;

namespace {

constexpr double kTarget = 1.0 / 60.0;

// A display on a virtual clock: each frame works `work` seconds, then presents; with vsync the
// present returns at the first refresh at or after that. Returns the times frames were shown.
std::vector<double> Shown(double refreshHz, bool vsync, double seconds, double work = 0.002) {
    const double refresh = 1.0 / refreshHz;
    FramePacer pacer(kTarget, vsync ? refresh : 0.0);
    std::vector<double> shown;
    double now = 0.0;
    while (now < seconds) {
        now += work;
        if (vsync) now = std::ceil(now / refresh - 1e-9) * refresh;
        shown.push_back(now);
        now = std::fmax(now, pacer.Presented(now));
    }
    return shown;
}

}  // namespace

TEST(FramePacerTest, SixtyFramesASecondWhateverTheRefresh) {
    struct Case {
        double hz;
        bool vsync;
    };
    for (const Case c :
         {Case{60, true}, Case{63, true}, Case{90, true}, Case{120, true}, Case{144, true}, Case{60, false}}) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, vsync " << c.vsync);
        const std::vector<double> shown = Shown(c.hz, c.vsync, 10.0);
        EXPECT_NEAR(static_cast<double>(shown.size()), 600.0, 2.0);
        for (std::size_t i = 1; i < shown.size(); ++i) {
            const double gap = shown[i] - shown[i - 1];
            // Never two frames on one refresh, never a frame held past two target periods.
            ASSERT_GT(gap, 0.5 / c.hz) << "frame " << i;
            ASSERT_LT(gap, 2.0 * kTarget) << "frame " << i;
        }
    }
}

TEST(FramePacerTest, ASlowDisplayShowsEveryRefresh) {
    // A 30 Hz display cannot show 60 frames: each refresh shows one, none is skipped.
    const std::vector<double> shown = Shown(30, true, 10.0);
    EXPECT_NEAR(static_cast<double>(shown.size()), 300.0, 2.0);
}

TEST(FramePacerTest, AfterAStallTheGridStartsAfresh) {
    FramePacer pacer(kTarget, 0.0);
    EXPECT_DOUBLE_EQ(pacer.Presented(0.0), kTarget);
    EXPECT_DOUBLE_EQ(pacer.Presented(kTarget), 2 * kTarget);
    // Half a second lost: the next frame is one period on, not thirty frames rushed at once.
    EXPECT_DOUBLE_EQ(pacer.Presented(0.5), 0.5 + kTarget);
}

// A frame left undrawn waits for no refresh: the pacer sends the loop to the next frame's place
// on its grid, and a drawn frame after undrawn ones keeps to the same grid.
TEST(FramePacer, AnUndrawnFrameSleepsToTheNextFrameOnTheGrid) {
    for (double refresh : {0.0, 1.0 / 60.0, 1.0 / 120.0}) {
        SCOPED_TRACE(refresh);
        FramePacer pacer(kTarget, refresh);
        double now = 0.001;
        pacer.Presented(now);
        for (int frame = 1; frame <= 5; ++frame) {
            now += 0.0005;  // an undrawn frame's little work
            const double wake = pacer.Idle(now);
            EXPECT_NEAR(wake, 0.001 + (frame + 1) * kTarget, 1e-9);
            now = wake;
        }
        EXPECT_LE(pacer.Presented(now + 0.002), now + kTarget + 1e-9) << "drawn again, on the same grid";
    }
}
