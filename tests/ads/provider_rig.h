#pragma once
// A boot scene with the real ad objects over a test network scripted by each test: the
// reporter over scratch outboxes, the façade, the reward callbacks and the providers. Memory
// figures are the test's own; the log is captured.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_providers.h"
#include "ads/ads_caller.h"
#include "ads/callbacks.h"
#include "ads/providers/admob_manager.h"
#include "ads/providers/ads_manager.h"
#include "ads/providers/app_open_ad_caller.h"
#include "ads/providers/memory_advisor.h"
#include "ads/providers/provider_objects.h"
#include "vocabulary/variables.h"
#include "engine/log.h"
#include "services/ad_network/ad_platform.h"
#include "tests/analytics/analytics_rig.h"

namespace Zorvik::Brikolt::Testing {

inline constexpr const char* kMediationInterstitial = "brikolt-desktop-mediation-interstitial";
inline constexpr const char* kMediationRewarded = "brikolt-desktop-mediation-rewarded";
inline constexpr const char* kPrimaryInterstitial = "brikolt-desktop-primary-interstitial";
inline constexpr const char* kPrimaryRewarded = "brikolt-desktop-primary-rewarded";
inline constexpr const char* kAppOpen = "brikolt-desktop-primary-app-open";

struct FixedMemory : Services::IMemoryFigures {
    Services::MemoryFigures figures;
    Services::MemoryFigures Read() override { return figures; }
};

/// Plenty of everything: OK.
inline Services::MemoryFigures RoomyPhone() {
    constexpr std::int64_t MiB = 1048576;
    return {33, 256 * MiB, 64 * MiB, 32 * MiB, 4096 * MiB, 2048 * MiB};
}

/// Every unit fills at once unless the test scripts it; no consent is needed.
inline Services::NetworkSettings QuickNetwork() {
    Services::NetworkSettings settings;
    settings.initLatencySeconds = 0;
    settings.defaults.latencySeconds = 0;
    settings.consent.latencySeconds = 0;
    settings.consent.status = Services::ConsentStatus::NotRequired;  // ads wait for a Required form's answer
    return settings;
}

inline Services::AdUnitScript Script(std::vector<Services::LoadOutcome> outcomes, double latency = 0) {
    Services::AdUnitScript unit = QuickNetwork().defaults;
    unit.script = std::move(outcomes);
    unit.latencySeconds = latency;
    unit.error = {7, "Scripted failure."};
    return unit;
}

/// The facade's reward companion and the providers over `settings`, with `figures` as the
/// phone's memory; the facade itself is the caller's. Undo with ClearAdProcessState.
inline std::shared_ptr<Services::TestAdNetwork> AddTestAdObjects(Engine::Runtime& runtime,
                                                                 Services::NetworkSettings settings,
                                                                 std::shared_ptr<FixedMemory> figures) {
    runtime.CreateObject("Callbacks")->AddComponent<Callbacks>();
    CreateAdProviderObjects(runtime, std::move(settings), {});
    MemoryAdvisor::sInstance->figures = std::move(figures);
    return Services::CurrentAdPlatform().network;
}

/// What the ad objects leave in statics beyond their runtime.
inline void ClearAdProcessState() {
    AdProviders::Mediation.Clear();
    AdProviders::Primary.Clear();
    AdProviders::MemoryGuard.Clear();
    AppOpenAdCaller::IsInterstitialAdPresent = false;
    AppOpenAdCaller::Now = [] { return AppOpenAdCaller::LocalClock::now(); };
    Zorvik::Brikolt::Variables::rewardType = Zorvik::Brikolt::Variables::ObjectType::None;
}

class ProviderScene : public CleanProcess {
protected:
    /// Boots with `settings`; the first frames run the providers' first runs.
    void Boot(Services::NetworkSettings settings, Services::MemoryFigures memory = RoomyPhone()) {
        rig.emplace(/*showLogs=*/true);
        Engine::Runtime& runtime = rig->Runtime();
        runtime.CreateObject("AdsCaller")->AddComponent<AdsCaller>();
        figures->figures = memory;
        network = AddTestAdObjects(runtime, std::move(settings), figures);
        m_listener = network->Subscribe([this](const Services::AdNetworkEvent& e) {
            seen.push_back(
                {rig->Runtime().Time().Time(), e.event, e.args.value("unit", ""), e.args.value("personalised", true)});
        });
        Frames(3);
    }
    void TearDown() override {
        if (network) network->Unsubscribe(m_listener);
        network.reset();
        rig.reset();
        ClearAdProcessState();
        CleanProcess::TearDown();
    }

    void Frames(int n) { rig->Runtime().RunFrames(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    [[nodiscard]] bool Logged(std::string_view line) const {
        for (const std::string& l : log.Lines()) {
            if (l == line) return true;
        }
        return false;
    }
    /// Names of the events analytics received since the start (or the last Mark).
    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const std::string& line : rig->Received("events")) {
            const auto call = nlohmann::json::parse(line);
            if (call.value("kind", "") == "logEvent") names.push_back(call["name"]);
        }
        return names;
    }
    /// Game times at which loads of `unit` were asked for.
    [[nodiscard]] std::vector<double> LoadTimes(const std::string& unit) const {
        std::vector<double> times;
        for (const auto& s : seen) {
            if (s.event == "AdLoadRequested" && s.unit == unit) times.push_back(s.time);
        }
        return times;
    }
    [[nodiscard]] int Count(const std::string& event) const {
        int n = 0;
        for (const auto& s : seen) n += s.event == event;
        return n;
    }

    struct Seen {
        double time;
        std::string event;
        std::string unit;
        bool personalised = true;
    };
    Engine::Log::Capture log;
    std::optional<AnalyticsRig> rig;
    std::shared_ptr<FixedMemory> figures = std::make_shared<FixedMemory>();
    std::shared_ptr<Services::TestAdNetwork> network;
    std::vector<Seen> seen;

private:
    int m_listener = 0;
};

}  // namespace Zorvik::Brikolt::Testing
