/*
 * Plays out app-open ads and the consent form against the scripted test network, in a whole boot
 * scene run frame by frame. The tests act through the façade, the network's foreground switch and
 * the consent SDK, then judge by the network events gathered in seen, the captured log and the
 * revenue outbox. Consent comes first in the flow: loads are refused while a required answer is
 * missing, and the answer then decides whether the ads loaded are personalised. The last tests
 * leave the scene out and drive ConsentSdk by hand, to follow its stored answer from one start to
 * the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads/providers/ump_manager.h"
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
        // Boot has run 3 frames; 3.2 s is 192 more at 60 a second, enough to pass the first chance
        // at 3 s. The ASSERTs below need a void function, and a failed one leaves this helper, not
        // the calling test.
        Seconds(3.2);
        ASSERT_TRUE(Logged("Initializing AppOpen..."));
        ASSERT_TRUE(Logged("Requesting App Open ad."));
        ASSERT_TRUE(Logged("App Open ad loaded. Please background the app and return."));
        ASSERT_EQ(Count("AdShown"), 0) << "the first chance only loads";
    }
    // One trip to the background and back. The frames afterwards let the scene react and queued
    // answers arrive before the test looks.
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
    // seen still holds everything since the boot, so the 1 is the first showing and the second
    // return added none.
    EXPECT_EQ(Count("AdShown"), 1);
}

TEST_F(AppOpen, TheReturnFromTheGamesOwnFullScreenAdShowsNoAppOpenAd) {
    BootWithAdLoaded();
    // This showing raises IsInterstitialAdPresent. The first return finds it set, clears it and
    // shows nothing; the second finds it clear and shows the waiting ad, so AdShown goes 1, 1, 2.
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
    // loadedAt was read after the load, so by this clock the ad is at least 6 hours and 1 second
    // old. It is captured by value because Now is static and outlives the test body; TearDown puts
    // the real clock back.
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
    // Ads that load: none while consent is needed and unanswered; non-personalised when
    // nothing is known of the answer.
    bool adsLoad;
    bool personalised;
};

class Consent : public ProviderScene, public ::testing::WithParamInterface<ConsentCase> {
protected:
    Zorvik::Brikolt::Services::ConsentSdk& Sdk() { return *Zorvik::Brikolt::Services::CurrentAdPlatform().consent; }
    [[nodiscard]] int Loaded(bool personalised) const {
        int n = 0;
        // A true comparison adds 1. The personalised mark is the one the network gave with the
        // event, so this counts what was really served and not what the stored answer implies.
        for (const auto& s : seen) n += s.event == "AdLoaded" && s.personalised == personalised;
        return n;
    }
    // Anything that would count as serving an ad, banners included; a refused load appears as
    // AdLoadFailed and is left out.
    [[nodiscard]] int Served() const {
        return Count("AdLoaded") + Count("AdShown") + Count("AdPaid") + Count("BannerShown");
    }
};

}  // namespace

// Runs once for each row of the table below. The row scripts the status and failures, and its last
// three fields are what must follow.
TEST_P(Consent, TheFormIsShownOnlyWhileConsentIsRequiredAndAdsWaitForIt) {
    const ConsentCase& c = GetParam();
    Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
    settings.initLatencySeconds = 0.5;  // as shipped: the consent status is known before the SDKs start
    settings.consent.status = c.status;
    if (c.updateFails) settings.consent.updateError = Zorvik::Brikolt::Services::AdError{5, "Scripted update failure."};
    if (c.formFails) settings.consent.formLoadError = Zorvik::Brikolt::Services::AdError{6, "Scripted form failure."};
    Boot(settings);
    // 600 frames. Waiting this long matters most for the rows expecting no ads: a retry that
    // slipped past the consent check would show up in Served().
    Seconds(10);  // several of the mediation provider's retries
    AdsCaller::Instance->ShowBanner();
    AdsCaller::Instance->ShowRectBanner();
    Frames(5);
    EXPECT_EQ(Sdk().IsFormShowing(), c.formShown);
    if (c.updateFails) {
        EXPECT_TRUE(Logged("Consent error 5: Scripted update failure."));
    }
    if (c.formFails) {
        EXPECT_TRUE(Logged("Consent error 6: Scripted form failure."));
    }
    if (!c.adsLoad) {
        EXPECT_EQ(Served(), 0) << "nothing is loaded, shown or paid before the answer";
        // Guards against a hollow pass: zero ads served would also be true if nothing had been
        // asked for.
        EXPECT_GT(Count("AdLoadFailed"), 0) << "the loads are answered with an error";
    } else {
        EXPECT_GT(Loaded(c.personalised), 0);
        // The other kind must be absent, so one load made under the wrong assumption fails the
        // row.
        EXPECT_EQ(Loaded(!c.personalised), 0);
    }
}

// The two failures differ: when the update fails nothing is known, so ads load non-personalised,
// but when the form fails to load consent is known to be required, so none load. Rows that expect
// no ads never read personalised.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Consent,
    ::testing::Values(ConsentCase{"Required", ConsentStatus::Required, false, false, true, false, false},
                      ConsentCase{"NotRequired", ConsentStatus::NotRequired, false, false, false, true, true},
                      ConsentCase{"Obtained", ConsentStatus::Obtained, false, false, false, true, true},
                      ConsentCase{"UpdateFails", ConsentStatus::Required, true, false, false, true, false},
                      ConsentCase{"FormLoadFails", ConsentStatus::Required, false, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class ConsentFlow : public Consent {
protected:
    // Stops with the form open and unanswered, the state from which the tests below give their
    // answer. The checks make sure no earlier ad can be mistaken for one that came after it.
    void BootRequired() {
        Zorvik::Brikolt::Services::NetworkSettings settings = QuickNetwork();
        settings.initLatencySeconds = 0.5;
        settings.consent.status = ConsentStatus::Required;
        Boot(settings);
        Seconds(3);
        ASSERT_TRUE(Sdk().IsFormShowing());
        ASSERT_EQ(Served(), 0);
    }
    // accepted serves both as the answer given and as the personalised mark expected on what
    // loads, is shown and is paid.
    void ExpectAdsAfter(bool accepted) {
        BootRequired();
        Sdk().Answer(accepted);
        // Nothing here asks for a load: the providers' own retries must find the changed answer.
        Seconds(20);  // the longest retry wait after a few refusals
        EXPECT_GT(Loaded(accepted), 0) << "interstitials, rewarded videos and the banner load";
        EXPECT_EQ(Loaded(!accepted), 0);
        const auto banners = network->Banners();
        EXPECT_TRUE(std::any_of(banners.begin(), banners.end(), [](const auto& b) { return b.loaded; }))
            << "the refused banner loads again by itself";
        AdsCaller::Instance->ShowInterstitialAd();
        Frames(3);
        EXPECT_GT(Count("AdShown"), 0);
        for (const auto& s : seen) {
            if (s.event == "AdShown" || s.event == "AdPaid") EXPECT_EQ(s.personalised, accepted) << s.event;
        }
    }
};

}  // namespace

TEST_F(ConsentFlow, TheProvidersRetriesBringTheAdsOnceTheFormIsAnswered) { ExpectAdsAfter(/*accepted=*/true); }

TEST_F(ConsentFlow, AfterRejectOnlyNonPersonalisedAdsComeMarkedSo) { ExpectAdsAfter(/*accepted=*/false); }

TEST_F(ConsentFlow, PrivacyOptionsShowTheFormAgainAndTheNewAnswerGovernsTheNextLoads) {
    BootRequired();
    Sdk().Answer(true);
    Seconds(20);
    ASSERT_GT(Loaded(true), 0);
    UmpManager::ShowPrivacyOptionsForm();
    ASSERT_TRUE(Sdk().IsFormShowing()) << "shown though the status is no longer Required";
    Sdk().Answer(false);
    EXPECT_EQ(Sdk().Accepted(), false);
    // The loads made under the first answer are forgotten here; otherwise Loaded(true) below would
    // count them and could not be 0.
    seen.clear();
    AdsCaller::Instance->ShowInterstitialAd();  // spends the loaded one; its reload comes under the new answer
    Frames(2);
    network->CloseShowing();
    Seconds(3);
    // The ad just shown was loaded before the new answer, so only loads are judged, not showings.
    EXPECT_GT(Loaded(false), 0);
    EXPECT_EQ(Loaded(true), 0);
}

TEST(ConsentAnswer, AnAcceptedOrRejectedFormIsStoredAndNotRequiredAtTheNextStart) {
    for (bool accepted : {true, false}) {
        TempDir dir;
        Zorvik::Brikolt::Services::TestAdNetwork network(QuickNetwork());
        Zorvik::Brikolt::Services::ConsentSettings required = QuickNetwork().consent;
        required.status = ConsentStatus::Required;
        for (int run = 0; run < 2; ++run) {
            // A new SDK object stands for a new start of the game; the folder is what links the
            // two runs. The settings say Required both times, so Obtained in the second run has to
            // come from the stored file.
            auto consent =
                std::make_shared<Zorvik::Brikolt::Services::ConsentSdk>(network, required, dir.Path() / "consent.json");
            consent->RequestConsentInfoUpdate({}, [](auto) {});
            // An answer needs both steps: Update moves the clock on until it is due, and Drain
            // then runs it on this thread.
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
    // The capture has to exist before the SDK is made, because the stored answer is read, and the
    // complaint logged, during construction.
    Engine::Log::Capture log;
    Zorvik::Brikolt::Services::TestAdNetwork network(QuickNetwork());
    auto consent = std::make_shared<Zorvik::Brikolt::Services::ConsentSdk>(network, QuickNetwork().consent,
                                                                           dir.Path() / "consent.json");
    EXPECT_TRUE(log.Contains("consent.json: $.accepted: expected true or false; consent will be asked again"));
    EXPECT_FALSE(consent->Accepted());
}
