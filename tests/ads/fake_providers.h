/*
 * Lets a test decide what the ad slots can offer and see what the façade asked of them. The test
 * sets the ready flags, calls the façade and compares the recorded commands in order. No video is
 * played: a reward callback is stored until the test calls it.
 */
#pragma once
// Providers for the façade's slots that answer as told and record every command.

#include <string>
#include <vector>

#include "ads/mediation_ad_provider.h"
#include "ads/memory_guard.h"
#include "ads/primary_ad_provider.h"
#include "engine/component.h"

namespace Zorvik::Brikolt::Testing {

struct FakeMediation : Engine::Component, IMediationAdProvider {
    // All flags start false, so an untouched fake fills its slot but has nothing to show.
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool bannerReady = false;
    std::vector<std::string> commands;
    RewardCallback callback;

    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { commands.push_back("ShowInterstitial"); }
    bool IsRewardedAdAvailable() override { return rewardedReady; }
    void ShowRewardedAd(RewardCallback c) override {
        commands.push_back("ShowRewardedAd");
        // Replaces the callback of an earlier request, so only the latest one can be paid out.
        callback = std::move(c);
    }
    bool IsBannerReady() const override { return bannerReady; }
    void ShowBanner() override { commands.push_back("ShowBanner"); }
    void InitializeBannerAds() override { commands.push_back("InitializeBannerAds"); }
    void HideBanner() override { commands.push_back("HideBanner"); }
    void ShowMREC() override { commands.push_back("ShowMREC"); }
    void HideMREC() override { commands.push_back("HideMREC"); }
};

struct FakePrimary : Engine::Component, IPrimaryAdProvider {
    bool interstitialReady = false;
    bool rewardedReady = false;
    int interstitialQueries = 0;  // each one starts a load on the real provider
    std::vector<std::string> commands;
    RewardCallback callback;

    bool IsInterstitialReady() override {
        // Counted apart from the commands, so readiness checks leave the compared list unchanged.
        ++interstitialQueries;
        return interstitialReady;
    }
    void ShowInterstitial() override { commands.push_back("ShowInterstitial"); }
    bool IsRewardedAdReady() override { return rewardedReady; }
    void ShowRewardedAd(RewardCallback c) override {
        commands.push_back("ShowRewardedAd");
        callback = std::move(c);
    }
};

struct FakeMemoryGuard : Engine::Component, IMemoryGuard {
    bool critical = false;
    int checks = 0;
    // Only counts; the critical flag stays as the test set it.
    void CheckMemory() override { ++checks; }
    bool IsCritical() const override { return critical; }
};

}  // namespace Zorvik::Brikolt::Testing
