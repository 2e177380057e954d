/*
 * Checks what a haptic pop does on a desktop and how the shared haptics service is replaced. Log
 * lines are the visible result, so the tests count them and check their order. A DesktopHaptics
 * built for rumble puts off its device search until the first pop after Initialize, while the
 * default one does not search.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "services/haptics/desktop_haptics.h"
#include "services/haptics/haptics_registry.h"

using namespace Zorvik::Brikolt::Services;

namespace {

struct CountingHaptics final : IHaptics {
    int initialized = 0;
    int pops = 0;
    void Initialize() override { ++initialized; }
    void Pop() override { ++pops; }
};

}  // namespace

TEST(Haptics, DesktopPopIsALogLineWithOrWithoutADevice) {
    Engine::Log::Capture log;
    DesktopHaptics haptics;
    haptics.Pop();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Haptic pop"}) << "a pop before start-up still shows";

    haptics.Initialize();
    // One line from the early pop and one from start-up.
    ASSERT_EQ(log.Lines().size(), 2u) << "start-up says what pops will do, once";
    EXPECT_EQ(log.Lines()[1], "Haptics: no window; pops are log lines only");
    haptics.Initialize();
    haptics.LookForDevice();
    EXPECT_EQ(log.Lines().size(), 2u) << "without devices nothing is looked for";
    haptics.Pop();
    EXPECT_EQ(log.Lines().back(), "Haptic pop");
    EXPECT_FALSE(haptics.HasRumble());
}

TEST(Haptics, AWindowedRunLooksForADeviceOnceAtTheFirstPopAfterStartUp) {
    Engine::Log::Capture log;
    DesktopHaptics haptics(DesktopHaptics::Devices::Rumble);
    haptics.Pop();
    haptics.Initialize();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Haptic pop"}) << "neither looks for a device yet";
    haptics.Pop();
    haptics.Pop();
    // The early pop, the search result and the two later pops. The search reports before the pop
    // that set it off, and the second pop does not search again.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Lines()[1].starts_with("Haptics: ")) << "the search says what pops do, once: " << log.Lines()[1];
    EXPECT_EQ(log.Lines()[2], "Haptic pop");
}

TEST(Haptics, InstanceIsTheDesktopOneUntilAnotherIsInstalled) {
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Instance()), nullptr);
    // Held here as well as by the scope, so the counts can still be read after the scope has
    // ended.
    auto counting = std::make_shared<CountingHaptics>();
    {
        HapticsScope scope(counting);
        Haptics::Instance().Initialize();
        Haptics::Instance().Pop();
        Haptics::Instance().Pop();
    }
    EXPECT_EQ(counting->initialized, 1);
    EXPECT_EQ(counting->pops, 2);
    // Casting the address gives null for another type, where casting the reference would throw.
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Instance()), nullptr) << "the scope put it back";
}
