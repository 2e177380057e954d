/*
 * Turns the materials JSON into a list of MaterialData, or into one error line. LoadMaterials
 * fetches the JSON and hands it to ParseMaterials, which works through the entries with
 * ReadMaterial and ReadColor. Bad values surface as a JsonError, and ParseMaterials is where that
 * exception stops and becomes text, so the helpers have to be called inside its try block.
 */
#include "core/level/materials.h"

#include "engine/json/json_reader.h"
#include "core/level/shape_rules.h"
#include "engine/assets.h"

namespace Zorvik::Brikolt {

using namespace Engine::Json;

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The loop stops at the first pair with a non-hex digit, and Fail must not return, or a
// half-filled colour would be handed out. "#3A7BD5" gives 3*16+10 = 58, 7*16+11 = 123 and 13*16+5
// = 213.
std::array<std::uint8_t, 3> ReadColor(const JsonNode& node) {
    std::string text = node.String();
    std::array<std::uint8_t, 3> rgb{};
    bool valid = text.size() == 7 && text[0] == '#';
    for (std::size_t i = 0; valid && i < 3; ++i) {
        int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
        valid = high >= 0 && low >= 0;
        rgb[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    if (!valid) node.Fail("must be a colour like \"#3A7BD5\", not " + ShortJson(node.Value()));
    return rgb;
}

MaterialData ReadMaterial(const JsonNode& node, std::string name) {
    JsonObject object(node);
    MaterialData material;
    material.name = std::move(name);
    material.color = ReadColor(object.Required("color"));
    material.outlineColor = ReadColor(object.Required("outlineColor"));
    if (auto floats = object.Optional("floats")) {
        JsonObject properties(*floats);
        for (const auto& [key, value] : floats->Value().items()) {
            material.floats[key] = properties.Required(key).Float(-ShapeRules::kMaxNumber, ShapeRules::kMaxNumber);
        }
    }
    object.Finish();
    return material;
}

}  // namespace

std::optional<std::vector<MaterialData>> ParseMaterials(const nlohmann::json& json, std::string_view fileName, std::string& error) {
    try {
        JsonNode root(json, "$");
        JsonObject object(root);
        if (json.empty()) root.Fail("names no materials");
        std::vector<MaterialData> materials;
        // nlohmann::json keeps object keys in a sorted map by default, which is what puts the
        // result in name order.
        for (const auto& [name, value] : json.items()) {
            JsonNode node = object.Required(name);
            if (name.empty()) node.Fail("a material needs a name");
            materials.push_back(ReadMaterial(node, name));
        }
        return materials;
    } catch (const JsonError& e) {
        error = FormatJsonError(fileName, e.path, e.reason);
        return std::nullopt;
    }
}

std::optional<std::vector<MaterialData>> LoadMaterials(std::string& error) {
    std::optional<nlohmann::json> json = Engine::LoadSettings("materials", error);
    if (!json) return std::nullopt;
    // The path only labels errors here; the temporary string lives until the call returns, long
    // enough for the string_view parameter.
    return ParseMaterials(*json, Engine::AssetPath("settings/materials.json").string(), error);
}

std::vector<std::string> MaterialNames(const std::vector<MaterialData>& materials) {
    std::vector<std::string> names;
    for (const MaterialData& material : materials) names.push_back(material.name);
    return names;
}

}  // namespace Zorvik::Brikolt
