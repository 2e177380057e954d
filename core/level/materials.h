#pragma once
// The named materials of settings/materials.json: a fill colour, an outline colour and float
// properties such as "_OutlineMinWidth".

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zorvik::Brikolt {

/// One material as the renderer draws it.
struct MaterialData {
    std::string name;
    std::array<std::uint8_t, 3> color{};         ///< Fill, RGB.
    std::array<std::uint8_t, 3> outlineColor{};  ///< Outline, RGB.
    std::map<std::string, float> floats;         ///< Named float properties.
    friend bool operator==(const MaterialData&, const MaterialData&) = default;
};

/// Reads the materials object `json` of `fileName`, sorted by name; none and one line in
/// `error` ("<file>: <JSON path>: <reason>") when it is not a valid materials file.
[[nodiscard]] std::optional<std::vector<MaterialData>> ParseMaterials(const nlohmann::json& json, std::string_view fileName,
                                                                      std::string& error);

/// Reads settings/materials.json, with the same one-line error.
[[nodiscard]] std::optional<std::vector<MaterialData>> LoadMaterials(std::string& error);

/// The names of `materials`, for a LevelContext.
[[nodiscard]] std::vector<std::string> MaterialNames(const std::vector<MaterialData>& materials);

}  // namespace Zorvik::Brikolt
