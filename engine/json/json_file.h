#pragma once
// Settings and data files in JSON, read strictly and within bounds.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

/// Reads and parses `file` (a regular file of at most kSettingsFileLimit bytes) with the strict
/// reader. On failure returns none and fills `error` with one "<file>: $.path: reason" line.
[[nodiscard]] std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
