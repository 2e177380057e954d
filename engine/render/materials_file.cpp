/*
 * Turns the JSON material table into a list of Material values and gives up at the first entry
 * that does not fit, so a caller gets a complete list or none. LoadMaterials reads the document
 * from disk and hands it to ParseMaterials, which walks it entry by entry and has the colour
 * helpers decode the hex strings. The reason for a failure travels back through the `error`
 * string.
 */
#include "engine/render/materials_file.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/json/json_file.h"

namespace Engine {
namespace {

using Pointer = nlohmann::json::json_pointer;

// Accepts both letter cases; -1 lies outside 0..15, so the caller can tell a bad character from a
// digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Channel i sits at characters 1 + 2i and 2 + 2i: in "#1A2b3C" green is '2' and 'b', 2 * 16 + 11 =
// 43. A bad digit may leave earlier channels already written, so `out` counts only when this
// returns true.
bool ParseColor(const nlohmann::json& value, std::array<std::uint8_t, 3>& out) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != 7 || text[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace

std::optional<std::vector<Material>> ParseMaterials(const nlohmann::json& document, std::string_view file,
                                                    std::string& error) {
    auto fail = [&](const Pointer& where, std::string_view what) {
        error = std::string(file) + ": " + (where.empty() ? std::string("/") : where.to_string()) + ": " + std::string(what);
        return std::nullopt;
    };
    if (!document.is_object()) return fail(Pointer(), "expected an object of materials by name");
    std::vector<Material> materials;
    for (const auto& [name, entry] : document.items()) {
        // Appended as a single token, so a slash inside a material's name does not split the path
        // in the message.
        const Pointer at = Pointer() / name;
        if (!entry.is_object()) return fail(at, "expected an object");
        Material material;
        material.name = name;
        for (const auto& [key, value] : entry.items()) {
            // A misspelt optional key stops the load here; otherwise its default would apply and
            // hide the mistake.
            if (key != "color" && key != "outlineColor" && key != "floats") return fail(at / key, "unknown key");
        }
        if (!entry.contains("color")) return fail(at, "missing \"color\"");
        if (!ParseColor(entry["color"], material.color)) return fail(at / "color", "expected a colour \"#RRGGBB\"");
        // Must come before the optional key is read, so that the fill colour stands when there is
        // none.
        material.outlineColor = material.color;
        if (entry.contains("outlineColor") && !ParseColor(entry["outlineColor"], material.outlineColor)) {
            return fail(at / "outlineColor", "expected a colour \"#RRGGBB\"");
        }
        if (entry.contains("floats")) {
            const nlohmann::json& floats = entry["floats"];
            if (!floats.is_object()) return fail(at / "floats", "expected an object of numbers");
            for (const auto& [property, value] : floats.items()) {
                // The type is tested first because get<double>() throws on a string or an object.
                if (!value.is_number() || !std::isfinite(value.get<double>())) {
                    return fail(at / "floats" / property, "expected a finite number");
                }
                material.floats.emplace(property, value.get<float>());
            }
        }
        materials.push_back(std::move(material));
    }
    return materials;
}

std::optional<std::vector<Material>> LoadMaterials(std::string& error) {
    const std::filesystem::path file = AssetPath("settings/materials.json");
    std::optional<nlohmann::json> document = LoadJsonFile(file, error);
    if (!document) return std::nullopt;
    return ParseMaterials(*document, file.string(), error);
}

}  // namespace Engine
