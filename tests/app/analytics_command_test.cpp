/*
 * Checks the printed form of recorded analytics by comparing the command's whole output. One test
 * records calls through the outbox services, damages one file and expects a single list in
 * sequence order; the other points the command at a folder without records.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/analytics_command.h"
#include "services/outbox_services.h"
#include "tests/services/temp_dir.h"

using namespace Zorvik::Brikolt::Services;
using Zorvik::Brikolt::Testing::TempDir;
using Zorvik::Brikolt::Testing::WriteText;

TEST(AnalyticsCommand, PrintsEveryCallInCallOrderThenNotesSkippedLines) {
    TempDir dir;
    {
        // The inner block destroys the services before the damaged line is appended and the files
        // are read.
        AnalyticsServices services = MakeOutboxServices(dir.Path());
        services.progression->ProgressionEvent(ProgressionStatus::Complete, "Level3");
        services.events->LogEvent("CompleteLevel3");
        // One text and one numeric parameter, because they print differently: text in quotes,
        // numbers bare.
        const EventParameter parameters[] = {{"ad_platform", std::string("AppLovin")}, {"value", 0.25}};
        services.events->LogEvent("Level3Rev", parameters);
        services.attribution->TrackAdRevenue({"applovin_max_sdk", 0.25, "USD", "Net", "INTER_unit"});
        services.revenue->ReportEvent("GameData", R"({"Level_3":"Complete"})");
    }
    WriteText(OutboxDir(dir.Path()) / "events.jsonl", "{\"seq\":9,\"ki", /*append=*/true);

    std::ostringstream out;
    EXPECT_EQ(Zorvik::Brikolt::App::PrintAnalytics(dir.Path(), out), 0);
    const std::string events = (OutboxDir(dir.Path()) / "events.jsonl").string();
    EXPECT_EQ(out.str(),
              "#1 progression progressionEvent status=\"Complete\" progression=\"Level3\"\n"
              "#2 events logEvent name=\"CompleteLevel3\"\n"
              "#3 events logEvent name=\"Level3Rev\" (ad_platform=\"AppLovin\", value=0.25)\n"
              "#4 attribution trackAdRevenue source=\"applovin_max_sdk\" revenue=0.25 currency=\"USD\" "
              "network=\"Net\" unit=\"INTER_unit\"\n"
              "#5 revenue reportEvent name=\"GameData\" json=\"{\\\"Level_3\\\":\\\"Complete\\\"}\"\n"
              "note: " +
                  events + " line 3 is not a whole call (torn or damaged) and was skipped\n");
}

TEST(AnalyticsCommand, SaysSoWhenNothingWasRecorded) {
    TempDir dir;
    std::ostringstream out;
    // The folder is never created by the test. Having nothing to print still counts as success, so
    // the result is 0.
    EXPECT_EQ(Zorvik::Brikolt::App::PrintAnalytics(dir.Path() / "fresh", out), 0);
    EXPECT_EQ(out.str(), "no analytics recorded in " + (dir.Path() / "fresh" / "analytics").string() + "\n");
}
