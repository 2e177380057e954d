#pragma once
// The consent SDK's face of the test network, with a consent form of ours that the window
// draws. The player's answer is kept in <data folder>/consent.json and read at the next start,
// so a form answered once is not required again.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ad_network/network_settings.h"
#include "services/ad_network/test_ad_network.h"

namespace Zorvik::Brikolt::Services {

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

/// The purposes the form asks about, in the order it lists them.
inline const std::vector<std::string> kConsentPurposes = {"Store and/or access information on a device",
                                                          "Personalised advertising", "Measure ad performance"};

class ConsentSdk : public std::enable_shared_from_this<ConsentSdk> {
public:
    /// `storeFile` keeps the player's answer; an empty path keeps it for this run only.
    ConsentSdk(TestAdNetwork& network, ConsentSettings settings, std::filesystem::path storeFile);

    /// Asks for the consent information; `done` gets an error or none.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(std::optional<AdError>)> done);
    [[nodiscard]] bool IsConsentFormAvailable() const { return m_updated && m_settings.formAvailable; }
    [[nodiscard]] ConsentStatus Status() const { return m_status; }
    /// Loads the form; `done` gets true, or false and the error.
    void LoadConsentForm(std::function<void(bool, std::optional<AdError>)> done);
    /// Puts the loaded form on screen; `done` comes when the player has answered.
    void ShowForm(std::function<void(std::optional<AdError>)> done);
    /// Puts the form on screen whatever the status, so that an answer can be changed as easily
    /// as it was given; `done` comes when the player has answered.
    void ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> done);

    /// The form is on screen.
    [[nodiscard]] bool IsFormShowing() const { return m_showing; }
    /// The "manage options" page of the form is open.
    [[nodiscard]] bool IsManaging() const { return m_managing; }
    void Manage() { m_managing = m_showing; }
    /// The player accepts (true) or rejects (false); either way consent is obtained.
    void Answer(bool accepted);
    /// The last answer: true accepted, false rejected, none not answered.
    [[nodiscard]] std::optional<bool> Accepted() const { return m_accepted; }

private:
    void ReadStored();
    void Store() const;
    void Open(std::function<void(std::optional<AdError>)> done, bool privacyOptions);
    // Tells the network what the consent known now lets it serve.
    void GateAds();

    TestAdNetwork& m_network;
    ConsentSettings m_settings;
    std::filesystem::path m_storeFile;
    ConsentStatus m_status = ConsentStatus::Unknown;
    std::optional<bool> m_accepted;
    bool m_updated = false;
    bool m_updateFailed = false;  // the last update answered an error
    bool m_formLoaded = false;
    bool m_showing = false;
    bool m_managing = false;
    std::function<void(std::optional<AdError>)> m_showDone;
};

}  // namespace Zorvik::Brikolt::Services
