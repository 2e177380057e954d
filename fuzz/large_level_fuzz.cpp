// Large levels from a small input: {"repeat": N, "step": S, "level": {...}} is the level with
// its pieces laid down N times in all, each copy S centimetres further along a grid (0: all in
// one place, inside each other). The text the loader then reads is up to the 8 MB a level file
// may be, far past what byte mutations reach, so limits on the size of a level (colliders, the
// pairs Box2D's broad phase keeps) are fuzzed too. Whatever the loader accepts is built and
// stepped as the game does.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/level/level_loader.h"
#include "engine/json/file_text.h"
#include "fuzz/level_world.h"

using namespace Zorvik::Brikolt;
using nlohmann::json;

namespace {

constexpr std::string_view kFile = "large.json";
constexpr std::int64_t kMaxRepeat = 20000;

// The copy `n` of `piece`: its own propIndex, moved along a 20-wide grid by `step` metres.
json Copy(const json& piece, std::int64_t n, double step) {
    json copy = piece;
    copy["propIndex"] = n;
    if (copy.contains("position") && copy["position"].is_array() && copy["position"].size() >= 2 &&
        copy["position"][0].is_number() && copy["position"][1].is_number()) {
        copy["position"][0] = copy["position"][0].get<double>() + step * static_cast<double>(n % 20);
        copy["position"][1] = copy["position"][1].get<double>() + step * static_cast<double>(n / 20);
    }
    return copy;
}

// The level of `recipe` with its pieces repeated, as text no larger than a level file may be;
// empty when the recipe is no recipe.
std::string Expand(const json& recipe) {
    if (!recipe.is_object() || !recipe.contains("level") || !recipe["level"].is_object()) return {};
    json level = recipe["level"];
    if (!level.contains("pieces") || !level["pieces"].is_array() || level["pieces"].empty()) return level.dump();
    const std::int64_t repeat =
        recipe.contains("repeat") && recipe["repeat"].is_number_integer() ? recipe["repeat"].get<std::int64_t>() : 1;
    const double step = recipe.contains("step") && recipe["step"].is_number() ? recipe["step"].get<double>() : 0;
    const json originals = level["pieces"];
    json pieces = json::array();
    std::size_t bytes = level.dump().size();
    for (std::int64_t n = 0; n < std::clamp<std::int64_t>(repeat, 1, kMaxRepeat); ++n) {
        json copy = Copy(originals[static_cast<std::size_t>(n) % originals.size()], n, step / 100);
        bytes += copy.dump().size() + 1;
        if (bytes > Engine::kSettingsFileLimit) break;
        pieces.push_back(std::move(copy));
    }
    level["pieces"] = std::move(pieces);
    return level.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json recipe = json::parse(data, data + size, nullptr, false);
    if (recipe.is_discarded()) return 0;
    const std::string text = Expand(recipe);
    if (text.empty()) return 0;
    std::string error;
    std::optional<LevelData> level = ParseLevel(text, kFile, GameLevelContext(), error);
    if (!level) {
        RequireOneLineRefusal(error, kFile);
        return 0;
    }
    BuildAndStepLevel(*level);
    return 0;
}
