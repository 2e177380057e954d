#pragma once
// Reading the material table: settings/materials.json maps each name to
// { "color": "#RRGGBB", "outlineColor": "#RRGGBB" (optional, default: color),
//   "floats": { "<property>": number } (optional) }.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/material.h"

namespace Engine {

/// Reads settings/materials.json. On failure returns none and fills `error` with one line
/// naming the file, the JSON path and the reason.
[[nodiscard]] std::optional<std::vector<Material>> LoadMaterials(std::string& error);

/// The materials of an already parsed file, in name order; `file` names it in errors.
[[nodiscard]] std::optional<std::vector<Material>> ParseMaterials(const nlohmann::json& document,
                                                                  std::string_view file, std::string& error);

}  // namespace Engine
