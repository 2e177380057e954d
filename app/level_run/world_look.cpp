/*
 * Reads each world's colours and materials from the settings, checks them, and repaints a built
 * level with the look of its world. LoadWorldLooks only returns the list; UseWorldLooks must
 * install it before DressWorld has an effect. The installed list is one process-wide vector, which
 * LookOf indexes by world number. DressWorld goes from the level's file name to its number, from
 * there to a look, and then changes the camera and the root's children.
 */
#include "app/level_run/world_look.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/level/level_data.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/render/mesh_renderer.h"

namespace Zorvik::Brikolt::App {

namespace {

// Built on the first call, so code that runs during static initialisation can use it too. LookOf
// hands out pointers into this vector, so they die when UseWorldLooks replaces it.
std::vector<WorldLook>& Looks() {
    static std::vector<WorldLook> looks;
    return looks;
}

// Takes exactly seven characters, a # and three pairs of hex digits in either case: "#4e79a7"
// gives 78, 121, 167.
std::optional<std::array<std::uint8_t, 3>> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::array<std::uint8_t, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const char* from = text.data() + 1 + 2 * i;
        unsigned value = 0;
        auto [at, ec] = std::from_chars(from, from + 2, value, 16);
        // from_chars succeeds on a leading part of the pair: "1g" would read as 1. The end pointer
        // must therefore have passed both digits.
        if (ec != std::errc() || at != from + 2) return std::nullopt;
        rgb[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
    }
    return rgb;
}

// One world's entry, or the reason it is bad.
std::optional<WorldLook> ReadLook(const nlohmann::json& entry, const std::vector<std::string>& materials,
                                  std::string& reason) {
    if (!entry.is_object()) {
        reason = "must be an object";
        return std::nullopt;
    }
    WorldLook look;
    // Pairing each key with the member it fills lets one loop serve all four. The name is told
    // apart by its member's address, since it is the one text that is no material.
    for (auto [key, field] : {std::pair{"name", &look.name}, std::pair{"wall", &look.wall},
                              std::pair{"ground", &look.ground}, std::pair{"deck", &look.deck}}) {
        if (!entry.contains(key) || !entry[key].is_string() || entry[key].get<std::string>().empty()) {
            reason = std::string(key) + " must be a name";
            return std::nullopt;
        }
        *field = entry[key].get<std::string>();
        if (field != &look.name && std::find(materials.begin(), materials.end(), *field) == materials.end()) {
            reason = std::string(key) + ": no material '" + *field + "' in settings/materials.json";
            return std::nullopt;
        }
    }
    const auto background = entry.contains("background") && entry["background"].is_string()
                                ? ParseColour(entry["background"].get<std::string>())
                                : std::nullopt;
    if (!background) {
        reason = "background must be \"#RRGGBB\"";
        return std::nullopt;
    }
    look.background = *background;
    // A misspelt or extra key is refused, so it cannot sit in the settings without effect.
    for (const auto& [key, value] : entry.items()) {
        if (key != "name" && key != "background" && key != "wall" && key != "ground" && key != "deck") {
            reason = "unknown key '" + key + "'";
            return std::nullopt;
        }
    }
    return look;
}

// "Level-12.json" gives 12; another prefix, no digits, or trailing text as in "Level-12b" gives 0.
// WorldOf counts 0 as world 1, so such a file takes the first look.
int NumberOf(const std::string& file) {
    const std::string stem = std::filesystem::path(file).stem().string();
    int number = 0;
    if (stem.rfind("Level-", 0) != 0) return 0;
    auto [at, ec] = std::from_chars(stem.data() + 6, stem.data() + stem.size(), number);
    return ec == std::errc() && at == stem.data() + stem.size() ? number : 0;
}

}  // namespace

// One bad entry fails the whole list. The order of entries is the world order: index 0, as error
// messages count it, is world 1.
std::optional<std::vector<WorldLook>> LoadWorldLooks(const std::vector<std::string>& materials, std::string& error) {
    auto document = Engine::LoadSettings("worlds", error);
    if (!document) return std::nullopt;
    const std::string file = Engine::AssetPath("settings/worlds.json").string();
    if (!document->is_object() || !document->contains("worlds") || !(*document)["worlds"].is_array()) {
        error = file + ": $.worlds: must be a list of worlds";
        return std::nullopt;
    }
    std::vector<WorldLook> looks;
    const auto& worlds = (*document)["worlds"];
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        std::string reason;
        auto look = ReadLook(worlds[i], materials, reason);
        if (!look) {
            error = file + ": $.worlds[" + std::to_string(i) + "]: " + reason;
            return std::nullopt;
        }
        looks.push_back(std::move(*look));
    }
    return looks;
}

void UseWorldLooks(std::vector<WorldLook> looks) { Looks() = std::move(looks); }

const std::vector<WorldLook>& WorldLooks() { return Looks(); }

// WorldOf is at least 1, so the subtraction cannot wrap. With eight looks, level 80 gets the last
// one and level 81, world 9, gets null.
const WorldLook* LookOf(int level) {
    const std::size_t world = static_cast<std::size_t>(WorldOf(level));
    return world <= Looks().size() ? &Looks()[world - 1] : nullptr;
}

void DressWorld(Engine::Runtime& runtime, Engine::ObjectRef root, const Zorvik::Brikolt::LevelData& level) {
    const WorldLook* look = LookOf(NumberOf(level.file));
    if (!look || !root) return;
    if (Engine::GameObject* camera = runtime.FindObject("Main Camera").Get()) {
        if (auto* view = camera->GetComponent<Engine::Camera>()) {
            // The settings hold bytes and the camera takes fractions: 255 becomes 1.0 and 51
            // becomes 0.2.
            view->backgroundColor = {look->background[0] / 255.0f, look->background[1] / 255.0f,
                                     look->background[2] / 255.0f};
        }
    }
    for (const Engine::ObjectRef& child : root->Children()) {
        Engine::GameObject* object = child.Get();
        auto* mesh = object ? object->GetComponent<Engine::MeshRenderer>() : nullptr;
        if (!mesh) continue;
        // The level's own material names are what is matched here, and they are overwritten.
        // Dressing a level again in another look finds nothing to change unless a look's material
        // is itself named "Wall" or "Ground".
        if (mesh->material == "Wall")
            mesh->material = look->wall;
        else if (mesh->material == "Ground")
            mesh->material = object->Name().rfind("Deck", 0) == 0 ? look->deck : look->ground;
    }
}

}  // namespace Zorvik::Brikolt::App
