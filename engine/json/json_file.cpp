/*
 * Joins the bounded file read to the strict parser. A failed read is reported at "$", the root,
 * since no value exists yet; the parser words its own errors.
 */
#include "engine/json/json_file.h"

#include "engine/json/file_text.h"
#include "engine/json/json_reader.h"

namespace Engine {

std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::string reason;
    std::optional<std::string> text = ReadFileText(file, kSettingsFileLimit, reason);
    if (!text) {
        error = Json::FormatJsonError(file.string(), "$", reason);
        return std::nullopt;
    }
    return Json::ParseStrictJson(*text, file.string(), error);
}

}  // namespace Engine
