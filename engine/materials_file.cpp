/*
 * Turns the parsed material table into Material values. LoadMaterials fetches the document and
 * passes it to ParseMaterials, which walks the names and has ReadMaterial check each entry. The
 * readers report a problem by throwing JsonError; ParseMaterials catches it and makes it the
 * single error line, so one bad entry rejects the whole table.
 */
#include "engine/materials_file.h"

#include "engine/assets.h"
#include "engine/json/json_reader.h"

namespace Engine {
namespace {

using namespace Engine::Json;

// Material properties are view pixels and factors; nothing sensible is larger.
constexpr double kMaxProperty = 1e4;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::array<std::uint8_t, 3> ReadColor(const JsonNode& node) {
    const std::string text = node.String();
    std::array<std::uint8_t, 3> rgb{};
    bool valid = text.size() == 7 && text[0] == '#';
    for (std::size_t i = 0; valid && i < 3; ++i) {
        // For "#3A7BD5" the first pass reads '3' and 'A', giving 3 * 16 + 10 = 58 for red.
        const int high = HexDigit(text[1 + 2 * i]), low = HexDigit(text[2 + 2 * i]);
        valid = high >= 0 && low >= 0;
        rgb[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    // A bad digit leaves a meaningless byte in `rgb`, but Fail throws before it can be returned.
    if (!valid) node.Fail("must be a colour like \"#3A7BD5\", not " + ShortJson(node.Value()));
    return rgb;
}

Material ReadMaterial(const JsonNode& node, std::string name) {
    JsonObject object(node);
    Material material;
    material.name = std::move(name);
    material.color = ReadColor(object.Required("color"));
    auto outline = object.Optional("outlineColor");
    material.outlineColor = outline ? ReadColor(*outline) : DefaultOutline(material.color);
    if (auto floats = object.Optional("floats")) {
        JsonObject properties(*floats);
        // Property names are free, so the loop asks for each key the object has; Required is used
        // for the path it gives the value in errors.
        for (const auto& [key, value] : floats->Value().items()) {
            material.floats[key] = properties.Required(key).Float(-kMaxProperty, kMaxProperty);
        }
    }
    // Comes after all the lookups, since it refuses keys not asked for by then.
    object.Finish();
    return material;
}

}  // namespace

std::array<std::uint8_t, 3> DefaultOutline(const std::array<std::uint8_t, 3>& color) {
    std::array<std::uint8_t, 3> shade{};
    // Adding 1 before dividing by 3 rounds to nearest: 100 gives 201 / 3 = 67, and 255 gives 170,
    // so the result always fits a byte.
    for (std::size_t i = 0; i < 3; ++i) shade[i] = static_cast<std::uint8_t>((color[i] * 2 + 1) / 3);
    return shade;
}

std::optional<std::vector<Material>> ParseMaterials(const nlohmann::json& document, std::string_view file,
                                                    std::string& error) {
    try {
        JsonNode root(document, "$");
        JsonObject object(root);
        // Checked after JsonObject is built, so a document that is not an object fails for that
        // reason first.
        if (document.empty()) root.Fail("names no materials");
        std::vector<Material> materials;
        // nlohmann::json keeps object keys sorted, which is where the name order of the result
        // comes from.
        for (const auto& [name, value] : document.items()) {
            JsonNode node = object.Required(name);
            if (name.empty()) node.Fail("a material needs a name");
            materials.push_back(ReadMaterial(node, name));
        }
        return materials;
    } catch (const JsonError& e) {
        error = FormatJsonError(file, e.path, e.reason);
        return std::nullopt;
    }
}

std::optional<std::vector<Material>> LoadMaterials(std::string& error) {
    std::optional<nlohmann::json> document = LoadSettings("materials", error);
    if (!document) return std::nullopt;
    return ParseMaterials(*document, AssetPath("settings/materials.json").string(), error);
}

std::vector<std::string> MaterialNames(const std::vector<Material>& materials) {
    std::vector<std::string> names;
    names.reserve(materials.size());
    for (const Material& material : materials) names.push_back(material.name);
    return names;
}

}  // namespace Engine
