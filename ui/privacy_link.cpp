/*
 * Reads the policy address from the JSON settings, and names the file and key when the value is
 * absent or not text.
 */
#include "ui/privacy_link.h"

#include "engine/assets.h"

std::optional<std::string> LoadPrivacyLink(std::string& error) {
    const std::optional<nlohmann::json> json = Engine::LoadSettings("privacy", error);
    if (!json) return std::nullopt;
    // A top level that is not an object goes to end(), so it is reported as a missing key.
    const auto found = json->is_object() ? json->find("privacyPolicyUrl") : json->end();
    if (found == json->end() || !found->is_string()) {
        error = Engine::AssetPath("settings/privacy.json").string() +
                ": $.privacyPolicyUrl: " + (found == json->end() ? "missing" : "expected text");
        return std::nullopt;
    }
    return found->get<std::string>();
}
