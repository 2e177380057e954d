#pragma once
// The privacy-policy address, from settings/privacy.json: a setting of the build, in a file of
// its own so the settings panel needs nothing of the ad configuration.

#include <optional>
#include <string>

/// The "privacyPolicyUrl" of settings/privacy.json; none (and one line in `error`) when the
/// file or the key is missing or not text.
[[nodiscard]] std::optional<std::string> LoadPrivacyLink(std::string& error);
