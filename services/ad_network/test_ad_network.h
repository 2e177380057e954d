#pragma once
// Our own test ad network, the desktop's stand-in for a phone's ad SDK. Its handle-based
// calls have the shape of the primary network's SDK; the mediation SDK's face sits on top
// (mediation_sdk.h). Loads answer after their unit's scripted latency and fill or fail as
// scripted. Every answer reaches the game through the main-thread queue: Update(), called
// once a frame with the game time, hands what has fallen due to the queue, so under the
// virtual clock every answer lands on a fixed frame.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ad_network/network_settings.h"
#include "services/ad_value.h"

namespace Zorvik::Brikolt::Services {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
[[nodiscard]] std::string NameOf(AdFormat format);

/// A loaded ad or a banner view; 0 is none.
using AdId = std::uint64_t;

/// Answers of one full-screen ad's show; any may be empty.
struct FullScreenHandlers {
    std::function<void()> displayed;
    std::function<void(const AdError&)> failedToShow;
    /// A rewarded video has run to its end.
    std::function<void()> reward;
    std::function<void()> closed;
    std::function<void(const AdValue&)> paid;
};

struct BannerHandlers {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void(const AdValue&)> paid;
};

enum class BannerPosition { TopCenter, BottomCenter, BottomLeft };

/// What the player's consent lets the network serve. The consent SDK keeps it current.
enum class AdConsent {
    Personalised,     ///< no consent is needed, or it was given
    NonPersonalised,  ///< refused (or never asked for): ads that use nothing of the player's
    Withheld,         ///< needed and not answered yet: every load is refused
};

struct BannerView {
    AdId id = 0;
    AdFormat format = AdFormat::Banner;
    std::string unit;
    BannerPosition position = BannerPosition::TopCenter;
    bool loaded = false;
    bool visible = false;
};

/// The full-screen ad on screen.
struct ShowingAd {
    AdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    double shownAt = 0;
    double durationSeconds = 0;
    bool rewarded = false;
};

/// What happened, for anyone watching the network (the headless event lines).
struct AdNetworkEvent {
    std::string event;  ///< "AdLoadRequested", "AdLoaded", "AdLoadFailed", "AdShown", ...
    nlohmann::ordered_json args;
};

class TestAdNetwork {
public:
    explicit TestAdNetwork(NetworkSettings settings);

    [[nodiscard]] const NetworkSettings& Settings() const { return m_settings; }
    /// Game time of the last Update(), seconds.
    [[nodiscard]] double Now() const { return m_now; }
    /// Main thread, once a frame: advances the network to `now` and posts what fell due.
    void Update(double now);
    /// Posts `work` to the main-thread queue `seconds` from now (at the Update that reaches it).
    void After(double seconds, std::function<void()> work);

    /// Starts the SDK; `done` comes after the scripted start-up latency.
    void Initialize(std::function<void()> done);

    /// Loads a full-screen ad. `done` gets the ad, or 0 and the error (0 and none: an empty answer).
    void Load(AdFormat format, const std::string& unit, const std::vector<std::string>& keywords,
              std::function<void(AdId, std::optional<AdError>)> done);
    /// The ad is loaded, not shown, not destroyed, not expired.
    [[nodiscard]] bool CanShow(AdId ad) const;
    /// Shows the ad; a show that cannot happen answers failedToShow.
    void Show(AdId ad, FullScreenHandlers handlers);
    void Destroy(AdId ad);
    /// The full-screen ad on screen, if any.
    [[nodiscard]] const std::optional<ShowingAd>& Showing() const { return m_showing; }
    /// Seconds the showing ad has been on screen.
    [[nodiscard]] double ShowingFor() const;
    /// The viewer closes the showing ad now; a video not yet at its end pays nothing.
    void CloseShowing();
    /// The showing rewarded video runs to its end (paying out), then closes.
    void FinishShowing();

    /// A banner view for `unit`; it loads with LoadBanner and shows once loaded and shown.
    AdId CreateBanner(AdFormat format, const std::string& unit, BannerPosition position, BannerHandlers handlers);
    void LoadBanner(AdId banner);
    void ShowBanner(AdId banner);
    void HideBanner(AdId banner);
    void DestroyBanner(AdId banner);
    /// Every banner view that exists, in creation order.
    [[nodiscard]] std::vector<BannerView> Banners() const;
    /// Calls `visit(const BannerView&)` for each, in the same order, with no copy made.
    template <class Visit>
    void ForEachBanner(Visit&& visit) const {
        for (const auto& entry : m_banners) visit(entry.second.view);
    }

    /// The application went to the background (false) or came back (true). Listeners are told
    /// at once, as a platform thread would tell them.
    void SetForeground(bool foreground);
    int SubscribeAppState(std::function<void(bool foreground)> listener);
    void UnsubscribeAppState(int id);

    /// Loads asked for from now on serve what `consent` allows; banner views refused while it was
    /// withheld load again once it is not, as a banner view does at its next refresh.
    void SetConsent(AdConsent consent);
    [[nodiscard]] AdConsent Consent() const { return m_consent; }

    /// Watches everything that happens on the network; returns an id.
    int Subscribe(std::function<void(const AdNetworkEvent&)> listener);
    void Unsubscribe(int id);
    void Emit(std::string event, nlohmann::ordered_json args);

private:
    struct Ad {
        AdFormat format;
        std::string unit;
        double loadedAt = 0;
        bool personalised = true;
        bool used = false;
        bool destroyed = false;
    };
    struct Banner {
        BannerView view;
        BannerHandlers handlers;
        bool paidThisLoad = false;
        bool personalised = true;  // of the last load
        bool refused = false;      // the last load was refused for want of consent
    };
    struct Due {
        double at;
        std::uint64_t order;
        std::function<void()> work;
    };

    // The next outcome of `unit`'s script (or its fill rate).
    LoadOutcome NextOutcome(const std::string& unit);
    // Runs `work` on the network's own state at the Update that reaches `seconds` from now.
    void Schedule(double seconds, std::function<void()> work);
    void PayBanner(Banner& banner);
    void AnswerBannerLoad(AdId banner, LoadOutcome outcome, bool personalised);
    // Answers a load refused for want of consent, at the load's usual latency.
    void Refuse(AdFormat format, const std::string& unit, std::function<void()> answer);
    // `args` with the non-personalised mark when `personalised` is false.
    static nlohmann::ordered_json Marked(nlohmann::ordered_json args, bool personalised);

    NetworkSettings m_settings;
    AdConsent m_consent = AdConsent::Personalised;
    double m_now = 0;
    std::uint64_t m_order = 0;
    std::vector<Due> m_due;
    std::mt19937 m_random;
    std::map<std::string, std::size_t> m_loadsOf;
    AdId m_nextId = 1;
    std::map<AdId, Ad> m_ads;
    std::map<AdId, Banner> m_banners;
    std::optional<ShowingAd> m_showing;
    FullScreenHandlers m_showingHandlers;
    int m_nextListener = 1;
    std::map<int, std::function<void(const AdNetworkEvent&)>> m_listeners;
    std::map<int, std::function<void(bool)>> m_appState;
};

}  // namespace Zorvik::Brikolt::Services
