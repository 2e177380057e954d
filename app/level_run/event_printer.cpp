/*
 * Turns game events into JSON lines on a stream and remembers the first result among them. The
 * constructor subscribes a small handler per event; each packs its arguments and goes through
 * PrintLine, which adds the frame and time of the current runtime. Ad events join by the same
 * route once WatchAds finds a network. The handlers hold `this`, so the destructor has to take the
 * subscriptions back.
 */
#include "app/level_run/event_printer.h"

#include <cmath>
#include <ostream>

#include <nlohmann/json.hpp>

#include "vocabulary/event_manager.h"
#include "engine/runtime.h"
#include "services/ad_network/ad_platform.h"

namespace Zorvik::Brikolt::App {
namespace {

using Zorvik::Brikolt::EventManager;
using Zorvik::Brikolt::Variables;
using Json = nlohmann::ordered_json;

const char* PowerRewardName(Variables::PowerReward reward) {
    switch (reward) {
        case Variables::PowerReward::Undo: return "Undo";
        case Variables::PowerReward::Hint: return "Hint";
        case Variables::PowerReward::None: break;
    }
    return "None";
}

// The frame's exact time, frame / frame rate to the microsecond, not the sum of frame lengths
// (5.2, not 5.199999999999987). Shown time only: the game keeps its own clock.
double FrameTime(const Engine::Clock& clock) {
    // Frame 1 at 60 frames a second shows as 0.016667; the cast keeps the division from dropping
    // the fraction.
    const double seconds = static_cast<double>(clock.FrameCount()) / clock.TargetFrameRate();
    return std::round(seconds * 1e6) / 1e6;
}

}  // namespace

void EventPrinter::PrintLine(const char* event, Json args) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    Json line;
    line["frame"] = runtime ? runtime->Time().FrameCount() : 0;
    line["time"] = runtime ? FrameTime(runtime->Time()) : 0.0;
    line["event"] = event;
    // Events without arguments pass null and print as {}, so a reader need not handle a null here.
    line["args"] = args.is_null() ? Json::object() : std::move(args);
    m_out << line.dump() << '\n';
}

EventPrinter::EventPrinter(std::ostream& out) : m_out(out) {
    auto print = [this](const char* event, Json args) { PrintLine(event, std::move(args)); };
    // Pairs a subscription with its undo while the event's type is still known, which lets one
    // list hold the clean-up for differently typed events. The event is kept by reference and has
    // to outlive the printer.
    auto watch = [this](auto& event, auto handler) {
        auto id = event.Subscribe(handler);
        m_unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
    };
    watch(EventManager::OnRegisterMove, [print](bool isToRegister) {
        print("OnRegisterMove", {{"isToRegister", isToRegister}});
    });
    watch(EventManager::OnAddCheckDelay, [print](float delay) { print("OnAddCheckDelay", {{"delay", delay}}); });
    watch(EventManager::OnMovesCompleted, [print] { print("OnMovesCompleted", nullptr); });
    watch(EventManager::OnPropInteraction, [print](std::optional<bool> isUndo, int propIndex) {
        Json args;
        // An absent flag is printed as null, which keeps it apart from false.
        args["isUndo"] = isUndo ? Json(*isUndo) : Json(nullptr);
        args["propIndex"] = propIndex;
        print("OnPropInteraction", args);
    });
    watch(EventManager::OnUiOpend, [print](bool isOpened) { print("OnUiOpend", {{"isOpened", isOpened}}); });
    watch(EventManager::OnSkipReward, [print] { print("OnSkipReward", nullptr); });
    watch(EventManager::OnHintUpdate, [print] { print("OnHintUpdate", nullptr); });
    watch(EventManager::OnShowHint, [print] { print("OnShowHint", nullptr); });
    watch(EventManager::OnLevelComplete, [this, print] {
        // The first result wins: a fail that comes after a complete is still printed but leaves
        // the outcome at "complete".
        if (!m_outcome) m_outcome = "complete";
        print("OnLevelComplete", nullptr);
    });
    watch(EventManager::OnLevelFail, [this, print] {
        if (!m_outcome) m_outcome = "fail";
        print("OnLevelFail", nullptr);
    });
    watch(EventManager::OnSetPropInteraction, [print](bool isToStopInteraction) {
        print("OnSetPropInteraction", {{"isToStopInteraction", isToStopInteraction}});
    });
    watch(EventManager::OnPowerReward, [print](Variables::PowerReward reward) {
        print("OnPowerReward", {{"reward", PowerRewardName(reward)}});
    });
}

void EventPrinter::WatchAds() {
    // Listener id 0 stands for not subscribed, so a repeat call adds no second listener, while a
    // call that found no network can be made again later.
    if (m_adListener) return;
    m_adNetwork = Services::CurrentAdPlatform().network;
    std::shared_ptr<Services::TestAdNetwork> network = m_adNetwork.lock();
    if (!network) return;
    m_adListener =
        network->Subscribe([this](const Services::AdNetworkEvent& e) { PrintLine(e.event.c_str(), e.args); });
}

EventPrinter::~EventPrinter() {
    // The network is held weakly and may be gone first; a failed lock means there is nothing left
    // to unsubscribe from.
    if (std::shared_ptr<Services::TestAdNetwork> network = m_adNetwork.lock(); network && m_adListener) {
        network->Unsubscribe(m_adListener);
    }
    for (auto& unsubscribe : m_unsubscribe) unsubscribe();
}

}  // namespace Zorvik::Brikolt::App
