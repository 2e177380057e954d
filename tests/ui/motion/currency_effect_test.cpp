/*
 * Checks a burst of coin icons that fly from a start rect to a counter rect, driven frame by frame
 * on a real runtime. The fixture builds a canvas, both end points and the effect, and its template
 * counts each coin it makes. A test calls ShowCurrencyEffect, runs frames, then reads the coins
 * back as children of the start rect. Frame arithmetic assumes 60 frames a second, so 0.1 s
 * between coins is 6 frames and 0.4 s of flight is 24.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui/motion/movable_text_effect.h"

using Engine::ObjectRef;
using Engine::UiRect;
using Engine::Vec2;

namespace {

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

// A coin counter in the top-right corner; the coins start low in the middle of the screen.
struct CurrencyEffect : ::testing::Test {
    // Declared before canvas because the next initializer already calls into it; members are built
    // in declaration order.
    Engine::Runtime runtime;
    ObjectRef canvas = runtime.CreateObject("Canvas");
    UiRect* start = nullptr;
    UiRect* counter = nullptr;
    MovableTextEffect* effect = nullptr;
    int templatesMade = 0;

    // Expected canvas positions, which fit a canvas 540 wide and 960 high with y growing
    // downwards: 540 / 2 + 0 = 270 and 960 / 2 + 300 = 780 here, 540 - 60 = 480 and 0 + 60 = 60
    // for the counter.
    static constexpr Vec2 kStart{270, 780};
    static constexpr Vec2 kCounter{480, 60};

    void SetUp() override {
        canvas->AddComponent<Engine::Canvas>();
        start = &Rect("coinsStart", {0.5f, 0.5f}, {0, 300});
        counter = &Rect("coinCounter", {1, 0}, {-60, 60});
        ObjectRef host = runtime.CreateObject("cashEffect", canvas);
        // Starts inactive so that a test can tell that ShowCurrencyEffect itself activates the
        // host.
        host->SetActive(false);
        effect = &host->AddComponent<MovableTextEffect>();
        effect->parent = start;
        effect->finalTransform = counter;
        effect->movementCurve = [](float t) { return t; };
        effect->cashTemplate = Engine::Template([this](Engine::Runtime& rt) {
            // Counts creations, not living coins, so the total still holds after coins have landed
            // and been removed.
            ++templatesMade;
            ObjectRef cash = rt.CreateObject("Cash");
            cash->AddComponent<UiRect>().sizeDelta = {40, 40};
            return cash;
        });
    }

    UiRect& Rect(const char* name, Vec2 anchor, Vec2 position) {
        auto& rect = runtime.CreateObject(name, canvas)->AddComponent<UiRect>();
        rect.SetAnchor(anchor);
        rect.anchoredPosition = position;
        return rect;
    }

    // Reads the children of start, so it must not be called once start is destroyed; the loss test
    // searches the whole runtime by name instead.
    [[nodiscard]] std::vector<ObjectRef> Icons() const {
        std::vector<ObjectRef> icons;
        for (ObjectRef child : start->Object().Children()) {
            if (child->Name() == "Cash") icons.push_back(child);
        }
        return icons;
    }
};

}  // namespace

TEST_F(CurrencyEffect, ThreeCoinsLeaveATenthOfASecondApartAndEachFliesFourTenths) {
    // Landed coins have to stay, or the last count would find none of them.
    effect->isToDestroyOnArrival = false;
    effect->ShowCurrencyEffect(3);
    EXPECT_TRUE(effect->Object().ActiveSelf()) << "the effect shows itself";
    EXPECT_TRUE(Icons().empty()) << "the first coin waits a frame";

    struct Flight {
        int made = 0;
        int arrived = 0;
        double madeAt = 0.0;  // game time, seconds
    };
    // Keyed by object serial, and a map iterates in key order, so copying it into a vector lines
    // the coins up by serial; the gap checks need that to be the order of creation.
    std::map<std::uint64_t, Flight> flights;
    for (int frame = 1; frame <= 60; ++frame) {
        runtime.RunFrame();
        for (ObjectRef icon : Icons()) {
            UiRect& rect = *icon->GetComponent<UiRect>();
            Flight& f = flights[icon.Id().serial];
            if (f.made == 0) {
                f.made = frame;
                f.madeAt = runtime.Time().Time();
                EXPECT_TRUE(Near(rect.CanvasPivot(), kStart)) << "starts at the parent's anchor origin";
                EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
            }
            // Only the first match counts, since a landed coin stays on the counter and would
            // match again in each later frame.
            if (f.arrived == 0 && Near(rect.CanvasPivot(), kCounter)) f.arrived = frame;
        }
    }
    ASSERT_EQ(flights.size(), 3u);
    std::vector<Flight> ordered;
    for (auto& [id, f] : flights) ordered.push_back(f);
    EXPECT_EQ(ordered[0].made, 1);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            // A wait ends in a frame at or past its time; summed frame times can fall a hair
            // short of 0.1 s, which costs one frame.
            const double gap = ordered[i].madeAt - ordered[i - 1].madeAt;
            EXPECT_GE(gap, 0.1 - 1e-9);
            EXPECT_LE(gap, 0.1 + 1.0 / 60 + 1e-9);
        }
        // 0.4 s at 60 frames a second is 24 frames, so a coin made in frame 1 lands in frame 25.
        EXPECT_EQ(ordered[i].arrived - ordered[i].made, 24) << "0.4 s in flight";
    }
    EXPECT_EQ(Icons().size(), 3u) << "kept when asked to";
}

TEST_F(CurrencyEffect, TheAmountOnlyChoosesHowManyCoinsFlyUpToSix) {
    struct Case {
        int amount;
        int icons;
    };
    // The sign is dropped and the count capped at six: -2 sends 2, -10 sends 6. INT_MIN is listed
    // because its magnitude does not fit in an int.
    for (Case c : {Case{0, 0}, {1, 1}, {6, 6}, {7, 6}, {250, 6}, {-2, 2}, {-10, 6}, {INT_MIN, 6}}) {
        SCOPED_TRACE(c.amount);
        templatesMade = 0;
        effect->ShowCurrencyEffect(c.amount);
        // Enough for the slowest burst: six coins at most 7 frames apart put the last in frame 36,
        // and it lands in frame 60, before the next case resets the counter.
        runtime.RunFrames(80);
        EXPECT_EQ(templatesMade, c.icons);
    }
}

TEST_F(CurrencyEffect, CoinsAreRemovedAsTheyArrive) {
    const std::size_t before = runtime.ObjectCount();
    effect->ShowCurrencyEffect(6);
    runtime.RunFrames(1 + 24);
    // Compared with templatesMade rather than a fixed number, because a wait that costs an extra
    // frame changes how many coins are out by frame 25.
    EXPECT_EQ(static_cast<int>(Icons().size()), templatesMade - 1) << "the first has landed, the rest are on their way";
    runtime.RunFrames(40);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(runtime.ObjectCount(), before + 1) << "only the tween runner is new";
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
}

enum class Gone { Start, Counter, Effect };
struct CurrencyEffectLoss : CurrencyEffect, ::testing::WithParamInterface<Gone> {};

TEST_P(CurrencyEffectLoss, LosingAnEndPointOrTheEffectMidBurstSendsNoMoreCoins) {
    const Gone gone = GetParam();
    Engine::Log::Capture log;
    effect->ShowCurrencyEffect(6);
    // The second coin comes in frame 7 or 8 and the third in frame 13 at the earliest, so exactly
    // two are out either way.
    runtime.RunFrames(8);  // two coins out
    ASSERT_EQ(templatesMade, 2);
    runtime.Destroy(gone == Gone::Start     ? start->ObjectHandle()
                    : gone == Gone::Counter ? counter->ObjectHandle()
                                            : effect->ObjectHandle());
    runtime.RunFrames(60);
    EXPECT_EQ(templatesMade, 2);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
    // The message is expected only while the effect outlives the lost end point; a destroyed
    // effect ends its burst silently.
    EXPECT_EQ(log.Contains("no icons sent"), gone != Gone::Effect);
    EXPECT_FALSE(runtime.FindObject("Cash")) << "gone with their parent, or removed on arrival";
}

// Supplies the suffix of each generated test name, which GoogleTest limits to letters, digits and
// underscores.
std::string GoneName(const ::testing::TestParamInfo<Gone>& info) {
    switch (info.param) {
        case Gone::Start: return "Start";
        case Gone::Counter: return "Counter";
        case Gone::Effect: return "Effect";
    }
    return "?";
}

INSTANTIATE_TEST_SUITE_P(EachEnd, CurrencyEffectLoss, ::testing::Values(Gone::Start, Gone::Counter, Gone::Effect),
                         GoneName);

TEST_F(CurrencyEffect, ATemplateWithoutARectSendsNothingAndLeavesNothing) {
    Engine::Log::Capture log;
    // The object is created before its missing rect is noticed, so the effect also has to remove
    // it again, which the last check confirms.
    effect->cashTemplate = Engine::Template([](Engine::Runtime& rt) { return rt.CreateObject("Cash"); });
    effect->ShowCurrencyEffect(3);
    runtime.RunFrames(2);
    EXPECT_TRUE(log.Contains("has no UiRect"));
    EXPECT_FALSE(runtime.FindObject("Cash"));
}
