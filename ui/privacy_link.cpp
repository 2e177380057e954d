/*
 * Reads one text setting and reports a bad file the same way as a failed load: an empty result
 * with the reason in the error string.
 */
#include "ui/privacy_link.h"

#include "engine/assets.h"
#include "engine/json/json_reader.h"

std::optional<std::string> LoadPrivacyLink(std::string& error) {
    const std::optional<nlohmann::json> json = Engine::LoadSettings("privacy", error);
    if (!json) return std::nullopt;
    try {
        Engine::Json::JsonObject settings(Engine::Json::JsonNode(*json, "$"));
        std::string url = settings.Required("privacyPolicyUrl").String();
        settings.Finish();
        return url;
    } catch (const Engine::Json::JsonError& e) {
        // A JsonError stops here, so the caller only checks the result.
        error = Engine::Json::FormatJsonError(Engine::AssetPath("settings/privacy.json").string(), e.path, e.reason);
        return std::nullopt;
    }
}
