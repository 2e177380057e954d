/*
 * Builds the ad components as one object tree that survives scene loads. The short overload loads
 * the network settings and passes them on; the long one loads the ad settings and copies the unit
 * ids into the components. Platform, memory advisor and guard are created before the two
 * providers.
 */
#include "ads/providers/provider_objects.h"

#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/providers/ad_platform_host.h"
#include "ads/providers/admob_manager.h"
#include "ads/providers/ads_manager.h"
#include "ads/providers/app_open_ad_caller.h"
#include "ads/providers/check_memory_state.h"
#include "ads/providers/memory_advisor.h"
#include "ads/providers/ump_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/template.h"

void CreateAdProviderObjects(Engine::Runtime& runtime, Zorvik::Brikolt::Services::NetworkSettings network,
                             const std::filesystem::path& dataDir) {
    std::vector<std::string> errors;
    const AdSettings ads = LoadAdSettings(errors);
    // Setting errors are only logged; building goes on with whatever was loaded.
    for (const std::string& line : errors) Engine::Log::Write(line);

    runtime.Instantiate(Engine::Template([&](Engine::Runtime& r) {
        Engine::ObjectRef root = r.CreateObject("AdPlatform");
        // The settings are moved out of the captured parameter, so this template is good for one
        // instantiation only.
        root->AddComponent<AdPlatformHost>(Zorvik::Brikolt::Services::MakeAdPlatform(std::move(network), dataDir));
        r.DontDestroyOnLoad(*root.Get());

        Engine::ObjectRef memory = r.CreateObject("MemoryAdvisor", root);
        auto& advisor = memory->AddComponent<MemoryAdvisor>();
        // The guard gets its advisor directly, since without one CheckMemory measures nothing.
        memory->AddComponent<CheckMemoryState>().memoryAdvisor = &advisor;

        auto& mediation = r.CreateObject("AdsManager", root)->AddComponent<AdsManager>();
        // The key and unit ids must be in place before AdsManager::OnStart, which starts the SDK
        // with them.
        mediation.maxSdkKey = ads.mediation.sdkKey;
        mediation.interstitialAdUnitId = ads.mediation.interstitialAdUnitId;
        mediation.rewardedAdUnitId = ads.mediation.rewardedAdUnitId;
        mediation.bannerAdUnitId = ads.mediation.bannerAdUnitId;
        mediation.mRecAdUnitId = ads.mediation.mRecAdUnitId;

        Engine::ObjectRef primaryObject = r.CreateObject("AdmobManager", root);
        // Created before the primary provider, which keeps a reference to it; both sit on the same
        // object and send the same request keyword.
        auto& appOpen = primaryObject->AddComponent<AppOpenAdCaller>();
        appOpen.appOpenID = ads.primary.appOpenID;
        appOpen.UserStr = ads.primary.requestKeyword;
        auto& primary = primaryObject->AddComponent<AdmobManager>();
        primary.bannerID = ads.primary.bannerID;
        primary.rectBannerID = ads.primary.rectBannerID;
        primary.interstitialAdID = ads.primary.interstitialAdID;
        primary.rewardedAdID = ads.primary.rewardedAdID;
        primary.UserStr = ads.primary.requestKeyword;
        primary.appOpenAdCaller = &appOpen;

        r.CreateObject("UmpManager", root)->AddComponent<UmpManager>().testDeviceHashedIds = ads.consentTestDeviceIds;
        return root;
    }));
}

void CreateAdProviderObjects(Engine::Runtime& runtime, const std::filesystem::path& dataDir) {
    std::vector<std::string> errors;
    Zorvik::Brikolt::Services::NetworkSettings network = Zorvik::Brikolt::Services::LoadNetworkSettings(errors);
    for (const std::string& line : errors) Engine::Log::Write(line);
    // The network settings are handed over by move and are not used here afterwards.
    CreateAdProviderObjects(runtime, std::move(network), dataDir);
}
