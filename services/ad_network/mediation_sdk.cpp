/*
 * Translates between ad units, which callers name by string, and the network's ad ids. Load files
 * the id under its unit, IsReady checks it and Show uses it up; banners take a separate path
 * through m_banners. Network callbacks are passed on to the event set of the ad's format, with the
 * unit as argument to tell ads of one format apart. They hold a weak pointer, so nothing is raised
 * once this object is gone.
 */
#include "services/ad_network/mediation_sdk.h"

#include "engine/log.h"

namespace Zorvik::Brikolt::Services {
namespace {

const char* FormatText(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
    }
    // Reached only for a value outside the cases above.
    return "";
}

}  // namespace

void MediationSdk::InitializeSdk() {
    // Without a key the network is not asked to initialize, so this call neither raises
    // sdkInitialized nor makes IsReady true.
    if (m_sdkKey.empty()) {
        Engine::Log::Write("Mediation SDK: no SDK key set; the SDK does not start");
        return;
    }
    std::weak_ptr<MediationSdk> self = weak_from_this();
    m_network.Initialize([self] {
        std::shared_ptr<MediationSdk> sdk = self.lock();
        if (!sdk) return;
        // Set before the notification, so a handler that calls IsReady already sees the SDK as
        // started.
        sdk->m_initialized = true;
        if (sdk->sdkInitialized) sdk->sdkInitialized();
    });
}

// Values come in millionths and are reported in whole units: 2500 micros become 0.0025. The
// network name is looked up in the unit's settings.
ImpressionInfo MediationSdk::Impression(AdFormat format, const std::string& unit, const AdValue& value) const {
    return {unit, FormatText(format), m_network.Settings().Unit(unit).networkName,
            static_cast<double>(value.valueMicros) / 1e6};
}

void MediationSdk::Load(AdFormat format, const std::string& unit) {
    // Recorded at the request, not at the answer, because Show is given only the unit. Loading a
    // unit again under another format replaces the entry.
    m_kinds[unit] = format;
    std::weak_ptr<MediationSdk> self = weak_from_this();
    m_network.Load(format, unit, {}, [self, format, unit](AdId ad, std::optional<AdError> error) {
        std::shared_ptr<MediationSdk> sdk = self.lock();
        if (!sdk) return;
        MediationFullScreenEvents& events = sdk->FullScreen(format);
        // Id 0 stands for no ad. A real id replaces one loaded earlier for the same unit.
        if (ad != 0) {
            sdk->m_loaded[unit] = ad;
            if (events.loaded) events.loaded(unit);
        } else if (events.loadFailed) {
            // If the network gives neither an ad nor an error, the handler still gets an error,
            // with code -1.
            events.loadFailed(unit, error.value_or(AdError{-1, "No ad in the answer."}));
        }
    });
}

// Three conditions must hold: the SDK has started, the unit has a loaded ad, and the network still
// agrees to show it.
bool MediationSdk::IsReady(const std::string& unit) const {
    if (!m_initialized) return false;
    const auto it = m_loaded.find(unit);
    return it != m_loaded.end() && m_network.CanShow(it->second);
}

void MediationSdk::Show(const std::string& unit) {
    const auto it = m_loaded.find(unit);
    const AdId ad = it == m_loaded.end() ? 0 : it->second;
    // Taken out before the show, so one load serves one show and IsReady is false until the unit
    // is loaded again.
    if (it != m_loaded.end()) m_loaded.erase(it);
    std::weak_ptr<MediationSdk> self = weak_from_this();
    // Finds the event set when a callback fires, so handlers assigned after Show was called are
    // used too.
    auto events = [self](AdFormat f) -> MediationFullScreenEvents* {
        std::shared_ptr<MediationSdk> sdk = self.lock();
        return sdk ? &sdk->FullScreen(f) : nullptr;
    };
    // The format the unit was loaded as decides whose notifications its show raises.
    const AdFormat kind = m_kinds.count(unit) ? m_kinds.at(unit) : AdFormat::Interstitial;
    FullScreenHandlers handlers;
    handlers.displayed = [events, kind, unit] {
        if (auto* e = events(kind); e && e->displayed) e->displayed(unit);
    };
    handlers.failedToShow = [events, kind, unit](const AdError& error) {
        if (auto* e = events(kind); e && e->displayFailed) e->displayFailed(unit, error);
    };
    handlers.reward = [events, kind, unit] {
        if (auto* e = events(kind); e && e->rewardReceived) e->rewardReceived(unit);
    };
    handlers.closed = [events, kind, unit] {
        if (auto* e = events(kind); e && e->hidden) e->hidden(unit);
    };
    // Locks the SDK itself as well, because Impression is a member call on it.
    handlers.paid = [self, events, kind, unit](const AdValue& value) {
        std::shared_ptr<MediationSdk> sdk = self.lock();
        if (auto* e = events(kind); sdk && e && e->revenuePaid)
            e->revenuePaid(unit, sdk->Impression(kind, unit, value));
    };
    // With nothing loaded the id is 0, and the network is still called with it and the handlers.
    m_network.Show(ad, std::move(handlers));
}

void MediationSdk::Create(AdFormat format, const std::string& unit, BannerPosition position) {
    // A unit has at most one banner; the old one goes first, since its id is overwritten below.
    if (const auto it = m_banners.find(unit); it != m_banners.end()) m_network.DestroyBanner(it->second);
    std::weak_ptr<MediationSdk> self = weak_from_this();
    auto events = [self, format]() -> MediationBannerEvents* {
        std::shared_ptr<MediationSdk> sdk = self.lock();
        return sdk ? &sdk->Banner(format) : nullptr;
    };
    BannerHandlers handlers;
    handlers.loaded = [events, unit] {
        if (auto* e = events(); e && e->loaded) e->loaded(unit);
    };
    handlers.failedToLoad = [events, unit](const AdError& error) {
        if (auto* e = events(); e && e->loadFailed) e->loadFailed(unit, error);
    };
    handlers.paid = [self, events, format, unit](const AdValue& value) {
        std::shared_ptr<MediationSdk> sdk = self.lock();
        if (auto* e = events(); sdk && e && e->revenuePaid) e->revenuePaid(unit, sdk->Impression(format, unit, value));
    };
    const AdId id = m_network.CreateBanner(format, unit, position, std::move(handlers));
    // Stored before loading starts, so a loaded handler that calls BannerOf finds the new id.
    m_banners[unit] = id;
    m_network.LoadBanner(id);
}

// A unit without a banner is ignored, so a repeated call does no harm.
void MediationSdk::DestroyBanner(const std::string& unit) {
    if (const auto it = m_banners.find(unit); it != m_banners.end()) {
        m_network.DestroyBanner(it->second);
        m_banners.erase(it);
    }
}

// Returns 0 when the unit has no banner.
AdId MediationSdk::BannerOf(const std::string& unit) const {
    const auto it = m_banners.find(unit);
    return it == m_banners.end() ? 0 : it->second;
}

}  // namespace Zorvik::Brikolt::Services
