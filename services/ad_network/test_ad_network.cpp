/*
 * Simulates an ad SDK on a game clock that moves only in Update(). A load reads the consent and
 * draws its outcome when it is requested, then parks a closure in m_due; the Update() that reaches
 * its time runs the closure, which changes the ad or banner state, emits an event and posts the
 * game's handler. Two channels report each step: Emit() calls the watching listeners
 * synchronously, while Answer() defers handlers through the main-thread queue. Full-screen ads go
 * from Load() through Show() to CloseShowing() and can be spent once, whereas a banner view stays
 * and can be loaded again and again.
 */
#include "services/ad_network/test_ad_network.h"

#include <algorithm>
#include <utility>

#include "engine/main_thread_queue.h"

namespace Zorvik::Brikolt::Services {
namespace {

// Hands an SDK answer to the game the way a phone SDK does: on the main thread, later.
template <class F, class... Args>
void Answer(const F& handler, Args... args) {
    if (!handler) return;
    // The handler and its arguments are captured by value, so the posted call still works after
    // the ad, banner or showing it came from is gone.
    Engine::MainThreadQueue::Post([handler, args...] { handler(args...); });
}

const AdError kNoFill{3, "No fill."};
const AdError kTimeout{2, "Request timed out."};
const AdError kNotReady{1, "The ad is not ready to be shown."};
// Shares code 1 with kNotReady and kNoConsent, so a handler can tell these three apart only by the
// message.
const AdError kAnotherShowing{1, "Another full-screen ad is showing."};
// What a phone SDK answers to a request made before the player has answered the consent form.
const AdError kNoConsent{1, "Consent is required before ads can be requested."};

const char* PositionName(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopCenter: return "TopCenter";
        case BannerPosition::BottomCenter: return "BottomCenter";
        case BannerPosition::BottomLeft: return "BottomLeft";
    }
    return "?";
}

}  // namespace

std::string NameOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::Banner: return "Banner";
        case AdFormat::MRec: return "MRec";
    }
    // Reached only by a value outside the enumerators, which is then named by its number.
    return std::to_string(static_cast<int>(format));
}

// The seed is read from m_settings, not from the parameter, which has been moved from by then.
// This relies on m_settings being declared before m_random in the class.
TestAdNetwork::TestAdNetwork(NetworkSettings settings) : m_settings(std::move(settings)), m_random(m_settings.seed) {}

void TestAdNetwork::Update(double now) {
    // The clock never runs backwards: an earlier `now` leaves m_now as it was, so ages and due
    // times stay consistent.
    m_now = std::max(m_now, now);
    // A rewarded video pays out once it has run its length, yet stays on screen until
    // CloseShowing(). The `rewarded` flag keeps later updates, and FinishShowing(), from paying a
    // second time. Shown at 10 with a duration of 5, it is rewarded by the first update at 15 or
    // later.
    if (m_showing && m_showing->format == AdFormat::Rewarded && !m_showing->rewarded &&
        m_now >= m_showing->shownAt + m_showing->durationSeconds) {
        m_showing->rewarded = true;
        Emit("AdRewarded", {{"unit", m_showing->unit}});
        Answer(m_showingHandlers.reward);
    }
    // Work may schedule more work; what falls due now runs in this same update, in order.
    for (;;) {
        // m_due is unsorted, so each pass searches for the earliest entry; equal times fall back
        // to `order`, which makes work due together run in the order it was scheduled.
        auto next = std::min_element(m_due.begin(), m_due.end(), [](const Due& a, const Due& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        if (next == m_due.end() || next->at > m_now) break;
        // The work is moved out and its entry erased before the call, because the work may itself
        // push to m_due and invalidate `next`.
        std::function<void()> work = std::move(next->work);
        m_due.erase(next);
        work();
    }
}

void TestAdNetwork::Schedule(double seconds, std::function<void()> work) {
    // The delay counts from the last update's time, not from when the running work was due. Work
    // due at 1.5 but run by an update at 1.6 that schedules 0.5 more gets 2.1, not 2.0.
    m_due.push_back({m_now + seconds, m_order++, std::move(work)});
}

void TestAdNetwork::After(double seconds, std::function<void()> work) {
    // Two steps: the delay passes in m_due, then the work goes to the main-thread queue instead of
    // running inside Update().
    Schedule(seconds, [work = std::move(work)] { Answer(work); });
}

void TestAdNetwork::Initialize(std::function<void()> done) {
    Schedule(m_settings.initLatencySeconds, [this, done = std::move(done)] {
        Emit("AdSdkInitialized", nlohmann::ordered_json::object());
        Answer(done);
    });
}

LoadOutcome TestAdNetwork::NextOutcome(const std::string& unit) {
    const AdUnitScript& script = m_settings.Unit(unit);
    // Counts every draw for the unit, whether by full-screen loads or by banners, so both advance
    // the same script.
    const std::size_t n = m_loadsOf[unit]++;
    // With a script of NoFill, Fill, load 0 gets NoFill, load 1 gets Fill, and load 2 is clamped
    // to index 1 and gets Fill again. Scripted units return here without touching the random
    // generator, so they do not shift the draws of the others.
    if (!script.script.empty()) return script.script[std::min(n, script.script.size() - 1)];
    // Our own draw in [0, 1), the same on every platform for the same seed.
    const double draw = static_cast<double>(m_random()) / 4294967296.0;
    // The draw stays below 1, so a fill rate of 1.0 always fills and 0.0 never does.
    return draw < script.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

nlohmann::ordered_json TestAdNetwork::Marked(nlohmann::ordered_json args, bool personalised) {
    // Only the non-personalised case adds a field; personalised events keep their arguments
    // unchanged.
    if (!personalised) args["personalised"] = false;
    return args;
}

void TestAdNetwork::SetConsent(AdConsent consent) {
    if (consent == m_consent) return;
    m_consent = consent;
    // Withholding consent affects later loads only: ads and banners already loaded stay as they
    // are.
    if (consent == AdConsent::Withheld) return;
    for (auto& [id, banner] : m_banners) {
        // LoadBanner() clears `refused`, so one consent change retries each refused view once.
        if (banner.refused) LoadBanner(id);
    }
}

void TestAdNetwork::Refuse(AdFormat format, const std::string& unit, std::function<void()> answer) {
    // The script is not spent: a refused request never reached a buyer.
    Schedule(m_settings.Unit(unit).latencySeconds, [this, format, unit, answer = std::move(answer)] {
        Emit("AdLoadFailed",
             {{"format", NameOf(format)}, {"unit", unit}, {"outcome", "NoConsent"}, {"error", kNoConsent.message}});
        answer();
    });
}

void TestAdNetwork::Load(AdFormat format, const std::string& unit, const std::vector<std::string>& keywords,
                         std::function<void(AdId, std::optional<AdError>)> done) {
    // Consent is fixed at the request and carried into the answer, so a change while the load is
    // out does not relabel the ad.
    const bool personalised = m_consent == AdConsent::Personalised;
    Emit("AdLoadRequested", Marked({{"format", NameOf(format)}, {"unit", unit}, {"keywords", keywords}}, personalised));
    if (m_consent == AdConsent::Withheld) {
        Refuse(format, unit, [done = std::move(done)] { Answer(done, AdId{0}, std::optional<AdError>(kNoConsent)); });
        return;
    }
    const AdUnitScript& script = m_settings.Unit(unit);
    // Drawn at the request, not at the answer: outcomes follow the order of requests even when a
    // timeout makes an earlier load answer after a later one.
    const LoadOutcome outcome = NextOutcome(unit);
    const double latency = outcome == LoadOutcome::Timeout ? script.timeoutSeconds : script.latencySeconds;
    Schedule(latency, [this, format, unit, outcome, personalised, done = std::move(done)] {
        const AdUnitScript& unitScript = m_settings.Unit(unit);
        std::optional<AdError> error;
        switch (outcome) {
            case LoadOutcome::Fill: {
                // Ads and banners take their ids from one counter that starts at 1, which leaves 0
                // free to mean no ad.
                const AdId id = m_nextId++;
                // The ad's age starts at the update that delivers the fill, so load latency does
                // not count towards expiry.
                m_ads[id] = {format, unit, m_now, personalised};
                Emit("AdLoaded", Marked({{"format", NameOf(format)}, {"unit", unit}, {"ad", id}}, personalised));
                Answer(done, id, std::optional<AdError>());
                return;
            }
            case LoadOutcome::NoFill: error = kNoFill; break;
            case LoadOutcome::Error: error = unitScript.error; break;
            case LoadOutcome::Timeout: error = kTimeout; break;
            // `error` stays unset, so the handler gets id 0 with no error, while the event carries
            // an empty error text.
            case LoadOutcome::Empty: break;
        }
        Emit("AdLoadFailed", {{"format", NameOf(format)},
                              {"unit", unit},
                              {"outcome", NameOf(outcome)},
                              {"error", error ? error->message : ""}});
        Answer(done, AdId{0}, error);
    });
}

bool TestAdNetwork::CanShow(AdId ad) const {
    const auto it = m_ads.find(ad);
    if (it == m_ads.end() || it->second.used || it->second.destroyed) return false;
    const double expiry = m_settings.Unit(it->second.unit).expirySeconds;
    // The limit itself is already too late: loaded at 10 with an expiry of 30, the ad can be shown
    // at 39.9 but not at 40.
    return expiry <= 0 || m_now < it->second.loadedAt + expiry;
}

void TestAdNetwork::Show(AdId ad, FullScreenHandlers handlers) {
    const auto it = m_ads.find(ad);
    const std::string unit = it == m_ads.end() ? "" : it->second.unit;
    const AdUnitScript& script = m_settings.Unit(unit);
    std::optional<AdError> error;
    // The first matching reason wins. An unknown id always fails this check, so past the error
    // return `it` is known to be valid.
    if (!CanShow(ad))
        error = kNotReady;
    else if (m_showing)
        error = kAnotherShowing;
    else if (script.showError)
        error = script.showError;
    if (error) {
        // This covers every failure, so trying to show a ready ad while another is on screen
        // spends it too.
        if (it != m_ads.end()) it->second.used = true;  // a failed show spends the ad, as on a phone
        Emit("AdShowFailed", {{"unit", unit}, {"error", error->message}});
        Answer(handlers.failedToShow, *error);
        return;
    }
    it->second.used = true;
    m_showing = ShowingAd{ad, it->second.format, unit, m_now, script.durationSeconds, false};
    // Kept for the whole showing, since the reward and closed answers come later from Update(),
    // FinishShowing() or CloseShowing().
    m_showingHandlers = std::move(handlers);
    const bool personalised = it->second.personalised;
    Emit("AdShown", Marked({{"format", NameOf(it->second.format)}, {"unit", unit}}, personalised));
    Answer(m_showingHandlers.displayed);
    // The impression is paid as soon as the ad is shown, so closing it early does not take the
    // revenue back.
    Emit("AdPaid",
         Marked({{"unit", unit}, {"valueMicros", script.paid.valueMicros}, {"currency", script.paid.currencyCode}},
                personalised));
    Answer(m_showingHandlers.paid, script.paid);
}

void TestAdNetwork::Destroy(AdId ad) {
    // The entry is only marked, not erased. An ad already on screen is unaffected, because
    // m_showing and m_showingHandlers hold their own copies.
    if (auto it = m_ads.find(ad); it != m_ads.end()) it->second.destroyed = true;
}

double TestAdNetwork::ShowingFor() const { return m_showing ? m_now - m_showing->shownAt : 0.0; }

void TestAdNetwork::CloseShowing() {
    if (!m_showing) return;
    Emit("AdClosed", {{"unit", m_showing->unit}, {"rewarded", m_showing->rewarded}});
    // The event above still needs m_showing; after this reset another ad can be shown, before the
    // closed handler has even run.
    m_showing.reset();
    FullScreenHandlers handlers = std::move(m_showingHandlers);
    // A moved-from std::function is left in an unspecified state, so the handlers are emptied
    // explicitly.
    m_showingHandlers = {};
    Answer(handlers.closed);
}

void TestAdNetwork::FinishShowing() {
    if (!m_showing) return;
    // Skipped when Update() has already paid the reward. Otherwise the reward is posted before
    // CloseShowing() posts closed.
    if (m_showing->format == AdFormat::Rewarded && !m_showing->rewarded) {
        m_showing->rewarded = true;
        Emit("AdRewarded", {{"unit", m_showing->unit}});
        Answer(m_showingHandlers.reward);
    }
    CloseShowing();
}

AdId TestAdNetwork::CreateBanner(AdFormat format, const std::string& unit, BannerPosition position,
                                 BannerHandlers handlers) {
    const AdId id = m_nextId++;
    // The view starts hidden and unloaded, and no request goes out until LoadBanner() is called.
    m_banners[id] = {BannerView{id, format, unit, position, false, false}, std::move(handlers)};
    Emit("BannerCreated", {{"format", NameOf(format)}, {"unit", unit}, {"position", PositionName(position)}});
    return id;
}

void TestAdNetwork::LoadBanner(AdId banner) {
    const auto it = m_banners.find(banner);
    if (it == m_banners.end()) return;
    const std::string unit = it->second.view.unit;
    const AdFormat format = it->second.view.format;
    const bool personalised = m_consent == AdConsent::Personalised;
    // Cleared for the new request; only the answer to a refusal sets it again.
    it->second.refused = false;
    Emit("AdLoadRequested", Marked({{"format", NameOf(format)}, {"unit", unit}}, personalised));
    if (m_consent == AdConsent::Withheld) {
        Refuse(format, unit, [this, banner] {
            // Looked up again by id, since the view may have been destroyed while the refusal was
            // waiting.
            const auto b = m_banners.find(banner);
            if (b == m_banners.end()) return;
            b->second.view.loaded = false;
            // Consent is checked afresh here. If it is still withheld, the flag leaves the retry
            // to SetConsent(). If it was given meanwhile, SetConsent() passed this view over
            // because the flag was not yet set, so the retry has to start below.
            b->second.refused = m_consent == AdConsent::Withheld;
            Answer(b->second.handlers.failedToLoad, kNoConsent);
            if (!b->second.refused) LoadBanner(banner);  // answered while the request was out
        });
        return;
    }
    const LoadOutcome outcome = NextOutcome(unit);
    const AdUnitScript& script = m_settings.Unit(unit);
    const double latency = outcome == LoadOutcome::Timeout ? script.timeoutSeconds : script.latencySeconds;
    Schedule(latency, [this, banner, outcome, personalised] { AnswerBannerLoad(banner, outcome, personalised); });
}

void TestAdNetwork::AnswerBannerLoad(AdId banner, LoadOutcome outcome, bool personalised) {
    const auto b = m_banners.find(banner);
    if (b == m_banners.end()) return;  // destroyed while loading
    Banner& view = b->second;
    const AdUnitScript& unitScript = m_settings.Unit(view.view.unit);
    if (outcome == LoadOutcome::Fill) {
        view.view.loaded = true;
        // Each fill counts as a new impression: a visible banner that fills three times is paid
        // three times.
        view.paidThisLoad = false;
        view.personalised = personalised;
        Emit("AdLoaded", Marked({{"format", NameOf(view.view.format)}, {"unit", view.view.unit}}, personalised));
        Answer(view.handlers.loaded);
        // A hidden banner is not paid yet; ShowBanner() pays for this fill when the view appears.
        if (view.view.visible) PayBanner(view);
        return;
    }
    // Empty ends up as the no-fill error here, unlike in Load(), which passes no error; the event
    // still names the outcome Empty.
    const AdError error = outcome == LoadOutcome::Error     ? unitScript.error
                          : outcome == LoadOutcome::Timeout ? kTimeout
                                                            : kNoFill;
    view.view.loaded = false;
    Emit("AdLoadFailed", {{"format", NameOf(view.view.format)},
                          {"unit", view.view.unit},
                          {"outcome", NameOf(outcome)},
                          {"error", error.message}});
    Answer(view.handlers.failedToLoad, error);
}

void TestAdNetwork::PayBanner(Banner& banner) {
    // Hiding and showing the same fill again pays nothing more.
    if (banner.paidThisLoad) return;
    banner.paidThisLoad = true;
    const AdValue& paid = m_settings.Unit(banner.view.unit).paid;
    Emit("AdPaid",
         Marked({{"unit", banner.view.unit}, {"valueMicros", paid.valueMicros}, {"currency", paid.currencyCode}},
                banner.personalised));
    Answer(banner.handlers.paid, paid);
}

void TestAdNetwork::ShowBanner(AdId banner) {
    const auto it = m_banners.find(banner);
    if (it == m_banners.end() || it->second.view.visible) return;
    // Set even when nothing has loaded; the payment then waits for the fill in AnswerBannerLoad().
    it->second.view.visible = true;
    Emit("BannerShown",
         Marked({{"format", NameOf(it->second.view.format)}, {"unit", it->second.view.unit}}, it->second.personalised));
    if (it->second.view.loaded) PayBanner(it->second);
}

void TestAdNetwork::HideBanner(AdId banner) {
    const auto it = m_banners.find(banner);
    if (it == m_banners.end() || !it->second.view.visible) return;
    // The loaded ad and its paid mark are kept, so the view can return without a new load.
    it->second.view.visible = false;
    Emit("BannerHidden", {{"format", NameOf(it->second.view.format)}, {"unit", it->second.view.unit}});
}

void TestAdNetwork::DestroyBanner(AdId banner) {
    const auto it = m_banners.find(banner);
    if (it == m_banners.end()) return;
    // Emitted before the erase because it reads the view's fields. A load still out finds no entry
    // later, and its handlers are never called.
    Emit("BannerDestroyed", {{"format", NameOf(it->second.view.format)}, {"unit", it->second.view.unit}});
    m_banners.erase(it);
}

std::vector<BannerView> TestAdNetwork::Banners() const {
    std::vector<BannerView> views;
    // The map is sorted by id and ids only grow, which gives the creation order.
    for (const auto& [id, banner] : m_banners) views.push_back(banner.view);
    return views;
}

void TestAdNetwork::SetForeground(bool foreground) {
    Emit("AppStateChanged", {{"foreground", foreground}});
    // Copied: a listener may unsubscribe while being told.
    const auto listeners = m_appState;
    // Called directly, not through Answer(). Because of the copy, a listener removed during this
    // round is still told, and one added during it is not.
    for (const auto& [id, listener] : listeners) listener(foreground);
}

int TestAdNetwork::SubscribeAppState(std::function<void(bool)> listener) {
    // Both kinds of listener draw ids from m_nextListener but live in separate maps, so an id must
    // go back to the matching unsubscribe call; an unknown id is ignored.
    m_appState[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

void TestAdNetwork::UnsubscribeAppState(int id) { m_appState.erase(id); }

int TestAdNetwork::Subscribe(std::function<void(const AdNetworkEvent&)> listener) {
    m_listeners[m_nextListener] = std::move(listener);
    return m_nextListener++;
}

void TestAdNetwork::Unsubscribe(int id) { m_listeners.erase(id); }

void TestAdNetwork::Emit(std::string event, nlohmann::ordered_json args) {
    const AdNetworkEvent record{std::move(event), std::move(args)};
    // The copy lets a listener subscribe, unsubscribe or cause further events while being told.
    // Those nested events are delivered in full before the remaining listeners hear this one.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners) listener(record);
}

}  // namespace Zorvik::Brikolt::Services
