/*
 * Builds the long-lived analytics and ad objects out of two settings files, neither of which can
 * stop the start when it fails to load. The settings are read first, the services are then made
 * over the data folder, and the objects are instantiated last. Within the analytics object the
 * service host comes before the components that use the services.
 */
#include "app/boot_objects.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_caller.h"
#include "ads/callbacks.h"
#include "ads/providers/provider_objects.h"
#include "analytics/analytics_manager.h"
#include "analytics/firebase_manager.h"
#include "analytics/service_host.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/json/json_reader.h"
#include "engine/log.h"
#include "engine/template.h"
#include "services/desktop_backend.h"
#include "services/outbox_services.h"

namespace {

// settings/analytics.json: {"showLogs": bool}. Read before the reporter can switch the log off,
// so a bad file is always reported.
bool ReadShowLogs() {
    std::string error;
    const std::optional<nlohmann::json> json = Engine::LoadSettings("analytics", error);
    if (!json) {
        Engine::Log::Write(error + "; diagnostic logs stay off");
        return false;
    }
    bool showLogs = false;
    try {
        Engine::Json::JsonObject settings(Engine::Json::JsonNode(*json, "$"));
        settings.Read("showLogs", showLogs);
        settings.Finish();
    } catch (const Engine::Json::JsonError& e) {
        Engine::Log::Write(Engine::Json::FormatJsonError(Engine::AssetPath("settings/analytics.json").string(), e.path,
                                                         e.reason) +
                           "; diagnostic logs stay off");
        // Returns false outright, not the local, which could already hold the file's value if the
        // exception came after Read.
        return false;
    }
    return showLogs;
}

Zorvik::Brikolt::Services::BackendSettings ReadBackendSettings() {
    std::string error;
    const std::optional<nlohmann::json> json = Engine::LoadSettings("remote-config-backend", error);
    if (!json) {
        Engine::Log::Write(error + "; the analytics back end uses its defaults");
        return {};
    }
    std::vector<std::string> errors;
    Zorvik::Brikolt::Services::BackendSettings settings = Zorvik::Brikolt::Services::ParseBackendSettings(
        *json, Engine::AssetPath("settings/remote-config-backend.json").string(), errors);
    // Errors in single entries do not discard the result: each one is logged and the settings that
    // the parser returned are used.
    for (const std::string& line : errors) Engine::Log::Write(line);
    return settings;
}

}  // namespace

void CreateAnalyticsObjects(Engine::Runtime& runtime, const std::filesystem::path& dataDir) {
    const bool showLogs = ReadShowLogs();
    Zorvik::Brikolt::Services::AnalyticsServices services = Zorvik::Brikolt::Services::MakeOutboxServices(dataDir);
    // The back end is put into the set before the set is moved into its host below. It gets the
    // runtime's kind of clock.
    services.backend = std::make_shared<Zorvik::Brikolt::Services::DesktopAnalyticsBackend>(
        ReadBackendSettings(), dataDir, runtime.Time().Kind());

    // Built as one template so every field is set before the components are created.
    runtime.Instantiate(Engine::Template([&](Engine::Runtime& r) {
        Engine::ObjectRef analytics = r.CreateObject("AnalyticsManager");
        // Added first because its constructor installs the services at once, so they are in place
        // before the next two components exist. `services` is a local of the enclosing function,
        // captured by reference and moved from here, so this template must be built once and
        // within this call.
        analytics->AddComponent<AnalyticsServiceHost>(std::move(services));
        auto& firebase = analytics->AddComponent<FirebaseManager>();
        // Both components get the same value, so the back end's verbosity and the reporter's log
        // agree.
        firebase.showLogs = showLogs;
        auto& reporter = analytics->AddComponent<AnalyticsManager>();
        reporter.showLogs = showLogs;
        reporter.firebaseManager = &firebase;
        return analytics;
    }));

    runtime.Instantiate(Engine::Template([](Engine::Runtime& r) {
        Engine::ObjectRef ads = r.CreateObject("AdsCaller");
        Engine::ObjectRef panel = r.CreateObject("NoAdPanel", ads);
        // The panel and the indicator are children of the caller's object and start inactive, so
        // neither shows until something activates it.
        panel->SetActive(false);
        Engine::ObjectRef indicator = r.CreateObject("AdsUI", ads);
        indicator->SetActive(false);
        auto& caller = ads->AddComponent<AdsCaller>();
        caller.noAdPanel = panel;
        caller.adsUI = indicator;
        return ads;
    }));

    runtime.CreateObject("Callbacks")->AddComponent<Callbacks>();
    CreateAdProviderObjects(runtime, dataDir);
}
