#include "services/ad_network/consent_sdk.h"

#include <fstream>
#include <system_error>

#include "engine/assets.h"
#include "engine/json/json_file.h"
#include "engine/log.h"

namespace Zorvik::Brikolt::Services {

ConsentSdk::ConsentSdk(TestAdNetwork& network, ConsentSettings settings, std::filesystem::path storeFile)
    : m_network(network), m_settings(std::move(settings)), m_storeFile(std::move(storeFile)) {
    ReadStored();
}

void ConsentSdk::ReadStored() {
    std::error_code ec;
    if (m_storeFile.empty() || !std::filesystem::exists(m_storeFile, ec)) return;
    std::string error;
    const std::optional<nlohmann::json> json = Engine::LoadJsonFile(m_storeFile, error);
    if (json && json->is_object() && json->contains("accepted") && (*json)["accepted"].is_boolean()) {
        m_accepted = (*json)["accepted"].get<bool>();
        return;
    }
    // Not ours to repair: the form is asked again and the next answer replaces the file.
    Engine::Log::Write((json ? m_storeFile.string() + ": $.accepted: expected true or false" : error) +
                       "; consent will be asked again");
}

void ConsentSdk::Store() const {
    if (m_storeFile.empty() || !m_accepted) return;
    std::error_code ec;
    std::filesystem::create_directories(m_storeFile.parent_path(), ec);
    const std::filesystem::path temporary = m_storeFile.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"accepted", *m_accepted}}.dump() << '\n';
        if (!out.flush()) {
            Engine::Log::Write(temporary.string() +
                               ": cannot be written; the consent answer is kept for this run only");
            return;
        }
    }
    std::filesystem::rename(temporary, m_storeFile, ec);
    if (ec)
        Engine::Log::Write(m_storeFile.string() + ": " + ec.message() +
                           "; the consent answer is kept for this run only");
}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(std::optional<AdError>)> done) {
    const DebugGeography geography = parameters.consentDebugSettings.debugGeography != DebugGeography::Disabled
                                         ? parameters.consentDebugSettings.debugGeography
                                         : m_settings.geography;
    m_network.Emit("ConsentInfoRequested", {{"underAge", parameters.tagForUnderAgeOfConsent}});
    std::weak_ptr<ConsentSdk> self = weak_from_this();
    m_network.After(m_settings.latencySeconds, [self, geography, done = std::move(done)] {
        std::shared_ptr<ConsentSdk> sdk = self.lock();
        if (!sdk) return;
        if (sdk->m_settings.updateError) {
            done(sdk->m_settings.updateError);
            return;
        }
        sdk->m_updated = true;
        if (sdk->m_accepted)
            sdk->m_status = ConsentStatus::Obtained;
        else if (geography == DebugGeography::NotEEA)
            sdk->m_status = ConsentStatus::NotRequired;
        else
            sdk->m_status = sdk->m_settings.status;
        sdk->m_network.Emit("ConsentInfoUpdated", {{"status", NameOf(sdk->m_status)}});
        done(std::nullopt);
    });
}

void ConsentSdk::LoadConsentForm(std::function<void(bool, std::optional<AdError>)> done) {
    std::weak_ptr<ConsentSdk> self = weak_from_this();
    m_network.After(m_settings.latencySeconds, [self, done = std::move(done)] {
        std::shared_ptr<ConsentSdk> sdk = self.lock();
        if (!sdk) return;
        if (sdk->m_settings.formLoadError) {
            done(false, sdk->m_settings.formLoadError);
        } else if (!sdk->IsConsentFormAvailable()) {
            done(false, AdError{1, "No consent form is available."});
        } else {
            sdk->m_formLoaded = true;
            done(true, std::nullopt);
        }
    });
}

void ConsentSdk::ShowForm(std::function<void(std::optional<AdError>)> done) {
    if (!m_formLoaded || m_showing) {
        std::optional<AdError> error = AdError{1, m_showing ? "The form is already showing." : "No form is loaded."};
        m_network.After(0, [done = std::move(done), error] { done(error); });
        return;
    }
    m_formLoaded = false;  // a form is shown once; the next show needs a new load
    m_showing = true;
    m_managing = false;
    m_showDone = std::move(done);
    m_network.Emit("ConsentFormShown", nlohmann::ordered_json::object());
}

void ConsentSdk::Answer(bool accepted) {
    if (!m_showing) return;
    m_showing = false;
    m_managing = false;
    m_accepted = accepted;
    m_status = ConsentStatus::Obtained;
    Store();
    m_network.Emit("ConsentAnswered", {{"accepted", accepted}});
    m_network.After(0, [done = std::move(m_showDone)] { done(std::nullopt); });
    m_showDone = {};
}

}  // namespace Zorvik::Brikolt::Services
