#include <gtest/gtest.h>

#include <fstream>

#include "tests/ads/provider_rig.h"

using namespace Zorvik::Brikolt::Testing;
using Zorvik::Brikolt::Services::ConsentStatus;
using Zorvik::Brikolt::Services::LoadOutcome;
using Names = std::vector<std::string>;

namespace {

class AppOpen : public ProviderScene {
protected:
    // Boots with a loaded app-open ad waiting: the first chance (3 s in) has loaded one.
    void BootWithAdLoaded() {
        Boot(QuickNetwork());
        Seconds(3.2);
        ASSERT_TRUE(Logged("Initializing AppOpen..."));
        ASSERT_TRUE(Logged("Requesting App Open ad."));
        ASSERT_TRUE(Logged("App Open ad loaded. Please background the app and return."));
        ASSERT_EQ(Count("AdShown"), 0) << "the first chance only loads";
    }
    void ComeBack() {
        network->SetForeground(false);
        network->SetForeground(true);
        Frames(3);
    }
};

}  // namespace

TEST_F(AppOpen, AReturnToTheForegroundShowsTheLoadedAdAndHidesTheBanners) {
    BootWithAdLoaded();
    AdsCaller::Instance->ShowRectBanner();
    Seconds(0.2);
    ComeBack();
    EXPECT_TRUE(Logged("App State is Foreground"));
    ASSERT_TRUE(network->Showing());
    EXPECT_EQ(network->Showing()->unit, kAppOpen);
    for (const auto& banner : network->Banners()) EXPECT_FALSE(banner.visible) << banner.unit;
    network->CloseShowing();
    Frames(3);
    EXPECT_TRUE(Logged("App open ad closed."));
    const auto banners = network->Banners();
    EXPECT_TRUE(std::any_of(banners.begin(), banners.end(), [](const auto& b) {
        return b.format == Zorvik::Brikolt::Services::AdFormat::Banner && b.visible;
    })) << "the play banner is asked for again";
    const auto revenue = rig->Received("revenue");
    EXPECT_TRUE(std::any_of(revenue.begin(), revenue.end(), [](const std::string& line) {
        return line.find("\"adUnitId\":\"brikolt-desktop-primary-app-open\"") != std::string::npos &&
               line.find("\"adType\":\"Other\"") != std::string::npos;
    })) << "its paid event reached the revenue report";
    // Spent: the next return loads a new one instead of showing.
    ComeBack();
    EXPECT_EQ(Count("AdShown"), 1);
}

TEST_F(AppOpen, TheReturnFromTheGamesOwnFullScreenAdShowsNoAppOpenAd) {
    BootWithAdLoaded();
    AdsCaller::Instance->ShowInterstitialAd();
    Frames(2);
    network->CloseShowing();
    Frames(2);
    ComeBack();
    EXPECT_EQ(Count("AdShown"), 1) << "only the interstitial";
    EXPECT_FALSE(AppOpenAdCaller::IsInterstitialAdPresent) << "the flag is spent";
    ComeBack();
    EXPECT_EQ(Count("AdShown"), 2) << "the following return shows the app-open ad";
}

TEST_F(AppOpen, AnAdLoadedMoreThanSixHoursAgoIsReplacedNotShown) {
    BootWithAdLoaded();
    const auto loadedAt = AppOpenAdCaller::Now();
    AppOpenAdCaller::Now = [loadedAt] { return loadedAt + std::chrono::hours(6) + std::chrono::seconds(1); };
    const std::size_t loads = LoadTimes(kAppOpen).size();
    ComeBack();
    EXPECT_EQ(Count("AdShown"), 0);
    EXPECT_EQ(LoadTimes(kAppOpen).size(), loads + 1);
}

namespace {

struct ConsentCase {
    const char* name;
    ConsentStatus status;
    bool updateFails;
    bool formFails;
    bool formShown;
};

class Consent : public ProviderScene, public ::testing::WithParamInterface<ConsentCase> {};

}  // namespace

TEST_P(Consent, TheFormIsShownOnlyWhileConsentIsRequired) {
    const ConsentCase& c = GetParam();
    Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
    settings.consent.status = c.status;
    if (c.updateFails) settings.consent.updateError = Zorvik::Brikolt::Services::AdError{5, "Scripted update failure."};
    if (c.formFails) settings.consent.formLoadError = Zorvik::Brikolt::Services::AdError{6, "Scripted form failure."};
    Boot(settings);
    Frames(5);
    auto& consent = *Zorvik::Brikolt::Services::CurrentAdPlatform().consent;
    EXPECT_EQ(consent.IsFormShowing(), c.formShown);
    if (c.updateFails) {
        EXPECT_TRUE(Logged("Consent error 5: Scripted update failure."));
    }
    if (c.formFails) {
        EXPECT_TRUE(Logged("Consent error 6: Scripted form failure."));
    }
    EXPECT_EQ(Count("AdLoaded") > 0, true) << "ads load whatever the consent";
}

INSTANTIATE_TEST_SUITE_P(Statuses, Consent,
                         ::testing::Values(ConsentCase{"Required", ConsentStatus::Required, false, false, true},
                                           ConsentCase{"NotRequired", ConsentStatus::NotRequired, false, false, false},
                                           ConsentCase{"Obtained", ConsentStatus::Obtained, false, false, false},
                                           ConsentCase{"UpdateFails", ConsentStatus::Required, true, false, false},
                                           ConsentCase{"FormLoadFails", ConsentStatus::Required, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentAnswer, AnAcceptedOrRejectedFormIsStoredAndNotRequiredAtTheNextStart) {
    for (bool accepted : {true, false}) {
        TempDir dir;
        Zorvik::Brikolt::Services::TestAdNetwork network(QuickNetwork());
        for (int run = 0; run < 2; ++run) {
            auto consent = std::make_shared<Zorvik::Brikolt::Services::ConsentSdk>(network, QuickNetwork().consent,
                                                                                   dir.Path() / "consent.json");
            consent->RequestConsentInfoUpdate({}, [](auto) {});
            network.Update(network.Now() + 1);
            Engine::MainThreadQueue::Drain();
            if (run == 0) {
                EXPECT_EQ(consent->Status(), ConsentStatus::Required);
                consent->LoadConsentForm([](bool, auto) {});
                network.Update(network.Now() + 1);
                Engine::MainThreadQueue::Drain();
                consent->ShowForm([](auto) {});
                ASSERT_TRUE(consent->IsFormShowing());
                consent->Answer(accepted);
            } else {
                EXPECT_EQ(consent->Status(), ConsentStatus::Obtained) << "accepted " << accepted;
                EXPECT_EQ(consent->Accepted(), accepted);
            }
        }
    }
}

TEST(ConsentAnswer, ADamagedStoredAnswerIsNamedAndTheFormAskedAgain) {
    TempDir dir;
    std::ofstream(dir.Path() / "consent.json") << "{\"accepted\": 3}";
    Engine::Log::Capture log;
    Zorvik::Brikolt::Services::TestAdNetwork network(QuickNetwork());
    auto consent = std::make_shared<Zorvik::Brikolt::Services::ConsentSdk>(network, QuickNetwork().consent,
                                                                           dir.Path() / "consent.json");
    EXPECT_TRUE(log.Contains("consent.json: $.accepted: expected true or false; consent will be asked again"));
    EXPECT_FALSE(consent->Accepted());
}
