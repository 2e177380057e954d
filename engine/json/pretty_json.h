#pragma once
// JSON laid out to be read and diffed: two-space indents, short arrays and small objects kept
// on one line, keys in the document's own order. The same document always gives the same text.

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

/// Indented text ending in a newline.
[[nodiscard]] std::string PrettyJson(const nlohmann::ordered_json& json);

/// `value` as a file writes it: whole values without a fraction, the rest to `perUnit` steps
/// (dividing, so that 0.3 prints as 0.3 and not as 0.30000000000000004).
[[nodiscard]] nlohmann::ordered_json JsonNumber(double value, double perUnit = 1e4);

}  // namespace Engine
