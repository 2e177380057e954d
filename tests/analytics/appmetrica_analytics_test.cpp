/*
 * Checks the static helpers of AppmetricaAnalytics: building a JSON event body from a list of
 * texts, mapping ad formats to revenue kinds, and writing revenue records. The first two are
 * compared by return value; the last goes through outbox services installed for the scope and is
 * read back from revenue.jsonl.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/appmetrica_analytics.h"
#include "services/outbox_reader.h"
#include "services/outbox_services.h"
#include "tests/services/temp_dir.h"

using Format = AppmetricaAnalytics::AdFormat;
using Zorvik::Brikolt::Services::RevenueAdType;

// The last text is the value and those before it are nested keys, outermost first; a lone text
// becomes a JSON string and an empty list an empty text. UTF-8 bytes and the slash pass through
// unescaped.
TEST(JsonBody, OneTwoAndThreeTextsGiveAStringAnObjectAndANestedObject) {
    const struct {
        std::vector<std::string> data;
        const char* body;
    } cases[] = {
        {{"Show_AdmobInterstitial"}, R"("Show_AdmobInterstitial")"},
        {{"Level_5", "Complete"}, R"({"Level_5":"Complete"})"},
        {{"Mode_2", "Level_5", "Complete"}, R"({"Mode_2":{"Level_5":"Complete"}})"},
        {{"caf\xC3\xA9 / 100%", "ok"}, "{\"caf\xC3\xA9 / 100%\":\"ok\"}"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AppmetricaAnalytics::GetJsonFromParams(c.data), c.body);
}

TEST(JsonBody, TextsThatNeedEscapingStillMakeJsonThatReadsBackTheSame) {
    const std::string quote = "say \"hi\"";
    const std::string backslash = R"(C:\levels\)";
    // JSON forbids raw control characters in strings; the byte 0x01 has no short escape as newline
    // and tab do, so it needs the longer numeric form.
    const std::string control = std::string("line\nbreak\ttab") + '\x01';
    const nlohmann::json two = nlohmann::json::parse(AppmetricaAnalytics::GetJsonFromParams({quote, backslash}));
    // The inner braces hold a key and a value, so this is an object with one member, not an array.
    EXPECT_EQ(two, nlohmann::json({{quote, backslash}}));
    const nlohmann::json three =
        nlohmann::json::parse(AppmetricaAnalytics::GetJsonFromParams({backslash, control, quote}));
    EXPECT_EQ(three[backslash][control], quote);
    EXPECT_EQ(nlohmann::json::parse(AppmetricaAnalytics::GetJsonFromParams({control})), control);
}

TEST(RevenueRecord, AdKindsAndPlacementNames) {
    // The casts of 9 and -1 match no listed format; they fall back to Other, as AppOpen does.
    const std::pair<Format, RevenueAdType> kinds[] = {
        {Format::Banner, RevenueAdType::Banner},
        {Format::MREC, RevenueAdType::Mrec},
        {Format::Interstitial, RevenueAdType::Interstitial},
        {Format::Rewarded, RevenueAdType::Rewarded},
        {Format::AppOpen, RevenueAdType::Other},
        {Format::NativeAd, RevenueAdType::Native},
        {static_cast<Format>(9), RevenueAdType::Other},
        {static_cast<Format>(-1), RevenueAdType::Other},
    };
    for (const auto& [format, type] : kinds) EXPECT_EQ(AppmetricaAnalytics::GetAdType(format), type);

    // Placements are kept, in lower case, for interstitials and rewarded videos only; absent
    // input sends nothing.
    Zorvik::Brikolt::Testing::TempDir dir;
    Zorvik::Brikolt::Services::ServicesScope scope(Zorvik::Brikolt::Services::MakeOutboxServices(dir.Path()));
    // The amount is in millionths: 2000000 is recorded as 2.0.
    const Zorvik::Brikolt::Services::AdValue value{2000000, "USD", {}};
    const Zorvik::Brikolt::Services::ImpressionInfo info{"unit", "INTER", "Net", 1.5};
    AppmetricaAnalytics::ReportRevenue_Admob(&value, Format::Rewarded, "u", "LevelComplete");
    AppmetricaAnalytics::ReportRevenue_Admob(&value, Format::Banner, "u", "LevelComplete");
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, Format::Interstitial, "PauseGame");
    AppmetricaAnalytics::ReportRevenue_Admob(nullptr, Format::Rewarded, "u", "x");
    AppmetricaAnalytics::ReportRevenue_Applovin(nullptr, Format::Rewarded, "x");
    AppmetricaAnalytics::ReportCustomEvent(AnalyticsType::Extras, {});

    const auto calls =
        Zorvik::Brikolt::Services::ReadOutbox(Zorvik::Brikolt::Services::OutboxDir(dir.Path()) / "revenue.jsonl").calls;
    // Six calls, three records: the two null inputs and the custom event without texts leave none
    // here.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].value("adPlacementName", ""), "levelcomplete");
    EXPECT_EQ(calls[0]["revenue"], 2.0);
    EXPECT_FALSE(calls[1].contains("adPlacementName"));
    EXPECT_EQ(calls[2].value("adPlacementName", ""), "pausegame");
}
