/*
 * Runs the consent dialogue as a chain of SDK callbacks: update the consent information, load a
 * form if one is available, and show it while consent is still required. After a form has been
 * shown without error, another is loaded, which leads back to the same status check. An error at
 * any step is logged and ends the chain. The privacy options form is a separate request outside
 * it.
 */
#include "ads/providers/ump_manager.h"

#include "engine/log.h"
#include "engine/ref.h"
#include "services/ad_network/ad_platform.h"

namespace Services = Zorvik::Brikolt::Services;

namespace {

// Null when the platform carries no consent SDK, so each caller checks it. It is looked up anew at
// every step rather than kept across callbacks.
Services::ConsentSdk* Consent() { return Services::CurrentAdPlatform().consent.get(); }

void LogError(const Services::AdError& error) {
    Engine::Log::Write("Consent error " + std::to_string(error.code) + ": " + error.message);
}

}  // namespace

void UmpManager::OnStart() {
    Services::ConsentSdk* consent = Consent();
    if (!consent) return;
    Services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings.debugGeography = Services::DebugGeography::EEA;
    parameters.consentDebugSettings.testDeviceHashedIds = testDeviceHashedIds;
    // The callback holds a handle instead of this, so an answer that arrives after the component
    // is gone is dropped.
    Engine::Ref<UmpManager> self(this);
    consent->RequestConsentInfoUpdate(parameters, [self](std::optional<Services::AdError> error) {
        if (UmpManager* ump = self.Get()) ump->OnConsentInfoUpdated(std::move(error));
    });
}

void UmpManager::OnConsentInfoUpdated(std::optional<Services::AdError> error) {
    if (error) {
        LogError(*error);
        return;
    }
    if (Services::ConsentSdk* consent = Consent(); consent && consent->IsConsentFormAvailable()) LoadForm();
}

void UmpManager::LoadForm() {
    Services::ConsentSdk* consent = Consent();
    if (!consent) return;
    Engine::Ref<UmpManager> self(this);
    consent->LoadConsentForm([self](bool form, std::optional<Services::AdError> error) {
        if (UmpManager* ump = self.Get()) ump->OnLoadConsentForm(form, std::move(error));
    });
}

void UmpManager::OnLoadConsentForm(bool form, std::optional<Services::AdError> error) {
    if (error) {
        LogError(*error);
        return;
    }
    _consentForm = form;
    Services::ConsentSdk* consent = Consent();
    // This ends the chain: any status but Required leaves the form loaded and unshown.
    if (!consent || consent->Status() != Services::ConsentStatus::Required) return;
    Engine::Ref<UmpManager> self(this);
    consent->ShowForm([self](std::optional<Services::AdError> showError) {
        if (UmpManager* ump = self.Get()) ump->OnShowForm(std::move(showError));
    });
}

void UmpManager::OnShowForm(std::optional<Services::AdError> error) {
    if (error) {
        LogError(*error);
        return;
    }
    LoadForm();
}

void UmpManager::ShowPrivacyOptionsForm() {
    Services::ConsentSdk* consent = Consent();
    if (!consent) return;
    consent->ShowPrivacyOptionsForm([](std::optional<Services::AdError> error) {
        if (error) LogError(*error);
    });
}
