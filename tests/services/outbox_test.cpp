/*
 * Checks the outbox, where analytics calls are appended as one JSON object per line to a file for
 * each service. MakeOutboxServices opens a set of services that draw their numbers from one shared
 * sequence, and a later set on the same folder carries on from the last number found. ReadOutbox
 * and LastSequence read the files back. The tests damage files, block the folder and pass awkward
 * texts to show what survives.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "services/outbox.h"
#include "services/outbox_reader.h"
#include "services/outbox_services.h"
#include "tests/services/temp_dir.h"

using namespace Zorvik::Brikolt::Services;
using Zorvik::Brikolt::Testing::ReadLines;
using Zorvik::Brikolt::Testing::ReadText;
using Zorvik::Brikolt::Testing::TempDir;
using Zorvik::Brikolt::Testing::WriteText;

namespace {

std::filesystem::path OutboxFile(const TempDir& dir, std::string_view service) {
    return OutboxDir(dir.Path()) / (std::string(service) + ".jsonl");
}

}  // namespace

// Calls to four services get numbers 1 to 4 in call order, though each lands in a different file.
// Whole texts are compared, so the order of keys is fixed as well.
TEST(Outbox, EachServiceWritesItsOwnFileInOneSharedSequence) {
    TempDir dir;
    AnalyticsServices services = MakeOutboxServices(dir.Path());
    services.progression->ProgressionEvent(ProgressionStatus::Start, "Level1");
    services.events->LogEvent("StartLevel1");
    services.revenue->ReportEvent("GameData", R"({"Level_1":"Start"})");
    // The last two fields are empty, and the expected line has no keys for them.
    services.attribution->TrackAdRevenue({"admob_sdk", 0.5, "USD", {}, {}});

    EXPECT_EQ(ReadText(OutboxFile(dir, "progression")),
              "{\"seq\":1,\"kind\":\"progressionEvent\",\"status\":\"Start\",\"progression\":\"Level1\"}\n");
    EXPECT_EQ(ReadText(OutboxFile(dir, "events")), "{\"seq\":2,\"kind\":\"logEvent\",\"name\":\"StartLevel1\"}\n");
    // The JSON passed in is kept as an escaped string and not nested as an object.
    EXPECT_EQ(
        ReadText(OutboxFile(dir, "revenue")),
        "{\"seq\":3,\"kind\":\"reportEvent\",\"name\":\"GameData\",\"json\":\"{\\\"Level_1\\\":\\\"Start\\\"}\"}\n");
    EXPECT_EQ(
        ReadText(OutboxFile(dir, "attribution")),
        "{\"seq\":4,\"kind\":\"trackAdRevenue\",\"source\":\"admob_sdk\",\"revenue\":0.5,\"currency\":\"USD\"}\n");
}

// The first run writes 1 to events and 2 to revenue. The second run writes to progression, which
// has no calls yet, and must still get 3, so the start number cannot come from that file alone.
TEST(Outbox, NumberingCarriesOnInTheNextRun) {
    TempDir dir;
    {
        AnalyticsServices first = MakeOutboxServices(dir.Path());
        first.events->LogEvent("a");
        first.revenue->ReportEvent("b", "\"b\"");
    }
    AnalyticsServices second = MakeOutboxServices(dir.Path());
    second.progression->Initialize();
    const OutboxContents progression = ReadOutbox(OutboxFile(dir, "progression"));
    ASSERT_EQ(progression.calls.size(), 1u);
    EXPECT_EQ(progression.calls[0]["seq"], 3) << "a new run must not reuse numbers of the last one";
}

TEST(Outbox, ATornLastLineIsSkippedAndTheNextLineStaysWhole) {
    TempDir dir;
    {
        AnalyticsServices run = MakeOutboxServices(dir.Path());
        run.events->LogEvent("before crash");
    }
    // The crash cut the next line short.
    WriteText(OutboxFile(dir, "events"), "{\"seq\":2,\"kind\":\"logEv", /*append=*/true);

    const OutboxContents torn = ReadOutbox(OutboxFile(dir, "events"));
    ASSERT_EQ(torn.calls.size(), 1u);
    EXPECT_EQ(torn.skippedLines, std::vector<std::size_t>{2});
    // The fragment shows number 2 but is not a whole call, so the last number stays 1 and the next
    // call takes 2.
    EXPECT_EQ(LastSequence(OutboxFile(dir, "events")), 1u);

    // The new call must begin on a line of its own. Joined to the fragment, it would be unreadable
    // too.
    AnalyticsServices next = MakeOutboxServices(dir.Path());
    next.events->LogEvent("after crash");
    const OutboxContents after = ReadOutbox(OutboxFile(dir, "events"));
    ASSERT_EQ(after.calls.size(), 2u);
    EXPECT_EQ(after.calls[1]["name"], "after crash");
    EXPECT_EQ(after.calls[1]["seq"], 2);
    EXPECT_EQ(after.skippedLines, std::vector<std::size_t>{2}) << "only the torn fragment is lost";
}

TEST(Outbox, LinesStayJsonWhateverTheTextsHold) {
    TempDir dir;
    AnalyticsServices services = MakeOutboxServices(dir.Path());
    // The zero byte is added as a separate string because inside the literal it would end the text
    // early.
    const std::string awkward = "quote \" backslash \\ newline \n tab \t nul " + std::string(1, '\0') + " é";
    const std::string notUtf8 = "bad \xff\xfe bytes";
    // The sum is 0.30000000000000004 as a double, so output rounded to 0.3 would fail the exact
    // comparison. 2.0 must keep its decimal part, since a plain 2 would parse as an integer.
    const std::vector<EventParameter> parameters{{awkward, awkward}, {"value", 0.1 + 0.2}, {"whole", 2.0}};
    services.events->LogEvent(awkward, parameters);
    services.events->LogEvent(notUtf8);

    const std::vector<std::string> lines = ReadLines(OutboxFile(dir, "events"));
    ASSERT_EQ(lines.size(), 2u) << "a newline inside a text must not split the line";
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["name"], awkward);
    EXPECT_EQ(first["parameters"][0]["name"], awkward);
    EXPECT_EQ(first["parameters"][0]["value"], awkward);
    EXPECT_TRUE(first["parameters"][1]["value"].is_number_float());
    EXPECT_EQ(first["parameters"][1]["value"].get<double>(), 0.1 + 0.2) << "doubles survive bit for bit";
    EXPECT_TRUE(first["parameters"][2]["value"].is_number_float()) << "a whole double stays a double";
    // Bytes ff and fe never occur in UTF-8; each is replaced by U+FFFD, which is written as EF BF
    // BD.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes");
}

TEST(Outbox, AFolderThatCannotBeWrittenIsNamedOnceAndTheGameGoesOn) {
    TempDir dir;
    const std::filesystem::path blocked = dir.Path() / "data";
    // A regular file takes the folder's place, so the analytics folder cannot be created beneath
    // it.
    WriteText(blocked, "a file where the data folder should be");
    Engine::Log::Capture log;
    AnalyticsServices services = MakeOutboxServices(blocked);
    services.progression->Initialize();
    services.events->LogEvent("dropped");
    services.revenue->ReportEvent("GameData", "\"x\"");
    // Three calls on three services fail, but they share one log line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find((blocked / "analytics").string()), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(ReadText(blocked), "a file where the data folder should be");
}

// The file holds 3000 lines of about 80 bytes, some 240 KB, with the highest number at the very
// end.
TEST(OutboxReader, FindsTheLastNumberFromTheEndOfALongFile) {
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "events.jsonl";
    std::string text;
    for (int seq = 1; seq <= 3000; ++seq) {
        text +=
            "{\"seq\":" + std::to_string(seq) + ",\"kind\":\"logEvent\",\"name\":\"" + std::string(40, 'x') + "\"}\n";
    }
    WriteText(file, text);
    EXPECT_EQ(LastSequence(file), 3000u);
    // A damaged tail longer than the first look back still finds the last whole call.
    WriteText(file, std::string(200 * 1024, '#'), /*append=*/true);
    // The added 200 KB has no newline, so the search must go back past all of it to reach call
    // 3000.
    EXPECT_EQ(LastSequence(file), 3000u);
    // A missing file gives 0, which fits the first call in a new folder being number 1.
    EXPECT_EQ(LastSequence(dir.Path() / "missing.jsonl"), 0u);
}
