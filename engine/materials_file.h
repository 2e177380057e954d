#pragma once
// Reading the material table: settings/materials.json maps each name to
// { "color": "#RRGGBB", "outlineColor": "#RRGGBB" (optional, default: DefaultOutline(color)),
//   "floats": { "<property>": number } (optional) }.
// The renderer takes the colours; the level loader only the names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/material.h"

namespace Engine {

/// The outline a material gets when its file names none: the fill two thirds as bright, the
/// shade the authored outlines use.
[[nodiscard]] std::array<std::uint8_t, 3> DefaultOutline(const std::array<std::uint8_t, 3>& color);

/// Reads settings/materials.json. On failure returns none and fills `error` with one line
/// "<file>: <JSON path>: <reason>".
[[nodiscard]] std::optional<std::vector<Material>> LoadMaterials(std::string& error);

/// The materials of an already parsed file, in name order; `file` names it in errors.
[[nodiscard]] std::optional<std::vector<Material>> ParseMaterials(const nlohmann::json& document, std::string_view file,
                                                                  std::string& error);

/// The names of `materials`, in their order.
[[nodiscard]] std::vector<std::string> MaterialNames(const std::vector<Material>& materials);

}  // namespace Engine
