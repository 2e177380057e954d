/*
 * Checks how the ad settings are read, through both ways in: LoadAdSettings, which finds its input
 * by itself, and ParseAdSettings, which takes JSON written in the test. Both return a settings
 * value and report problems in the caller's error list, so a bad entry costs that entry and not
 * the rest.
 */
#include <gtest/gtest.h>

#include "ads/ad_settings.h"

TEST(AdSettings, TheShippedFileHasEveryIdentifier) {
    std::vector<std::string> errors;
    const AdSettings settings = LoadAdSettings(errors);
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const std::string* text :
         {&settings.mediation.sdkKey, &settings.mediation.interstitialAdUnitId, &settings.mediation.rewardedAdUnitId,
          &settings.mediation.bannerAdUnitId, &settings.mediation.mRecAdUnitId, &settings.primary.bannerID,
          &settings.primary.rectBannerID, &settings.primary.interstitialAdID, &settings.primary.rewardedAdID,
          &settings.primary.appOpenID}) {
        EXPECT_FALSE(text->empty());
    }
    EXPECT_EQ(settings.primary.requestKeyword.size(), 18u);
    EXPECT_EQ(settings.consentTestDeviceIds.size(), 2u);
}

TEST(AdSettings, EachBadEntryIsNamedAndTheRestIsKept) {
    std::vector<std::string> errors;
    const AdSettings settings = ParseAdSettings(nlohmann::json::parse(R"({
        "mediation": {"sdkKey": 7, "interstitialAdUnitId": "i", "rewardedAdUnitId": "r",
                      "bannerAdUnitId": "b", "mRecAdUnitId": "m"},
        "primary": {"bannerID": "b", "rectBannerID": "rb", "interstitialAdID": "i", "rewardedAdID": "r",
                    "appOpenID": "a"},
        "consent": {"testDeviceIds": ["", 3]}})"),
                                                "ads.json", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"ads.json: $.mediation.sdkKey: expected text",
                                                "ads.json: $.primary.requestKeyword: missing",
                                                "ads.json: $.consent.testDeviceIds[1]: expected text"}));
    EXPECT_EQ(settings.mediation.interstitialAdUnitId, "i");
    EXPECT_EQ(settings.consentTestDeviceIds, std::vector<std::string>{""});

    // Cleared so that the count covers the second parse alone: 5 mediation entries, 6 primary ones
    // (five identifiers and requestKeyword) and the test device list make 12.
    errors.clear();
    (void)ParseAdSettings(nlohmann::json::array(), "ads.json", errors);
    EXPECT_EQ(errors.size(), 12u) << "not an object: every entry is missing, and nothing throws";
}
