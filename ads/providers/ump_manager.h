#pragma once
// Asks the consent SDK for the player's consent status once per run, at start-up, and shows
// the consent form while consent is required. The settings panel's "Privacy options" shows it
// again at any time: consent is withdrawn as easily as it was given.

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "services/ad_network/network_settings.h"

class UmpManager : public Engine::Component {
public:
    /// Hashed ids of the test devices (configuration).
    std::vector<std::string> testDeviceHashedIds;

    void OnStart() override;
    void OnConsentInfoUpdated(std::optional<Zorvik::Brikolt::Services::AdError> error);
    void LoadForm();
    void OnLoadConsentForm(bool form, std::optional<Zorvik::Brikolt::Services::AdError> error);
    void OnShowForm(std::optional<Zorvik::Brikolt::Services::AdError> error);
    /// Shows the form whatever the status; the new answer is stored and governs the next loads.
    static void ShowPrivacyOptionsForm();

private:
    bool _consentForm = false;  // a form is loaded
};
