/*
 * Runs the consent flow over the test network: an update settles the status, a load readies the
 * form, and an open form waits for Answer, which stores the choice for the next start. Updates and
 * loads finish later through the network's After, and their callbacks hold a weak reference, so an
 * SDK gone by then reports nothing. GateAds turns the present answer, status and failure into what
 * the network may serve, and runs before the caller hears of the change. A load succeeds only
 * after a successful update.
 */
#include "services/ad_network/consent_sdk.h"

#include <system_error>

#include "engine/assets.h"
#include "engine/json/json_file.h"
#include "engine/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/data_dir.h"

namespace Zorvik::Brikolt::Services {

ConsentSdk::ConsentSdk(TestAdNetwork& network, ConsentSettings settings, std::filesystem::path storeFile)
    : m_network(network), m_settings(std::move(settings)), m_storeFile(std::move(storeFile)) {
    // The stored answer has to be read before the gate is set, or last run's rejection would not
    // count. It leaves the status Unknown until an update.
    ReadStored();
    GateAds();
}

// An answer outranks the status: a stored rejection gives NonPersonalised even while the status is
// Unknown. A failed update counts only with no answer and an Unknown status, so a status learnt
// earlier still decides.
void ConsentSdk::GateAds() {
    AdConsent consent = AdConsent::Personalised;
    if (m_accepted)
        consent = *m_accepted ? AdConsent::Personalised : AdConsent::NonPersonalised;
    else if (m_status == ConsentStatus::Required)
        consent = AdConsent::Withheld;
    else if (m_updateFailed && m_status == ConsentStatus::Unknown)
        consent = AdConsent::NonPersonalised;  // nothing is known, so nothing of the player's is used
    m_network.SetConsent(consent);
}

void ConsentSdk::ReadStored() {
    std::error_code ec;
    // A missing file is the normal first run, so it passes without a log line.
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
    // The dereference of m_accepted below relies on this test.
    if (m_storeFile.empty() || !m_accepted || Engine::IsDataDirReadOnly()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_storeFile.parent_path(), ec);
    std::string error;
    if (!Engine::WriteFileAtomically(m_storeFile, nlohmann::json{{"accepted", *m_accepted}}.dump() + "\n", error))
        Engine::Log::Write(error + "; the consent answer is kept for this run only");
}

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(std::optional<AdError>)> done) {
    const DebugGeography geography = parameters.consentDebugSettings.debugGeography != DebugGeography::Disabled
                                         ? parameters.consentDebugSettings.debugGeography
                                         : m_settings.geography;
    m_network.Emit("ConsentInfoRequested", {{"underAge", parameters.tagForUnderAgeOfConsent}});
    // Yields a live reference only when a shared_ptr owns this object; otherwise the lock below
    // fails and `done` never comes.
    std::weak_ptr<ConsentSdk> self = weak_from_this();
    m_network.After(m_settings.latencySeconds, [self, geography, done = std::move(done)] {
        std::shared_ptr<ConsentSdk> sdk = self.lock();
        if (!sdk) return;
        sdk->m_updateFailed = sdk->m_settings.updateError.has_value();
        // A failure leaves m_status and m_updated as they were, so a form available before stays
        // available.
        if (sdk->m_updateFailed) {
            sdk->GateAds();
            done(sdk->m_settings.updateError);
            return;
        }
        sdk->m_updated = true;
        // The answer is tested first: with one stored, even NotEEA ends as Obtained.
        if (sdk->m_accepted)
            sdk->m_status = ConsentStatus::Obtained;
        else if (geography == DebugGeography::NotEEA)
            sdk->m_status = ConsentStatus::NotRequired;
        else
            sdk->m_status = sdk->m_settings.status;
        sdk->GateAds();
        sdk->m_network.Emit("ConsentInfoUpdated", {{"status", NameOf(sdk->m_status)}});
        done(std::nullopt);
    });
}

void ConsentSdk::LoadConsentForm(std::function<void(bool, std::optional<AdError>)> done) {
    std::weak_ptr<ConsentSdk> self = weak_from_this();
    m_network.After(m_settings.latencySeconds, [self, done = std::move(done)] {
        std::shared_ptr<ConsentSdk> sdk = self.lock();
        if (!sdk) return;
        // The configured error comes first, so it is reported even when no update has succeeded.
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
    Open(std::move(done), false);
}

void ConsentSdk::ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> done) {
    // Unlike ShowForm, this asks for neither a load nor an update, and a loaded form stays loaded.
    if (m_showing || !m_settings.formAvailable) {
        std::optional<AdError> error =
            AdError{1, m_showing ? "The form is already showing." : "No consent form is available."};
        m_network.After(0, [done = std::move(done), error] { done(error); });
        return;
    }
    Open(std::move(done), true);
}

void ConsentSdk::Open(std::function<void(std::optional<AdError>)> done, bool privacyOptions) {
    m_showing = true;
    m_managing = false;
    m_showDone = std::move(done);
    m_network.Emit("ConsentFormShown", privacyOptions ? nlohmann::ordered_json{{"privacyOptions", true}}
                                                      : nlohmann::ordered_json::object());
}

void ConsentSdk::Answer(bool accepted) {
    // Also drops a second answer to the same form, whose callback has already been handed on.
    if (!m_showing) return;
    m_showing = false;
    m_managing = false;
    m_accepted = accepted;
    m_status = ConsentStatus::Obtained;
    Store();
    GateAds();
    m_network.Emit("ConsentAnswered", {{"accepted", accepted}});
    m_network.After(0, [done = std::move(m_showDone)] { done(std::nullopt); });
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    m_showDone = {};
}

}  // namespace Zorvik::Brikolt::Services
