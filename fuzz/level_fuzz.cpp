// Feeds arbitrary bytes to the level parser. Whatever it accepts is built by the game's own level
// builder and stepped: a shape the loader lets through but the engine or Box2D (its assertions
// on) refuses aborts here instead of in the player's hands.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/level/level_loader.h"
#include "engine/materials_file.h"
#include "engine/assets.h"
#include "fuzz/level_world.h"

using namespace Zorvik::Brikolt;

namespace {

constexpr std::string_view kFile = "fuzz.json";

// The names the game's own files define; a broken settings file stops the run at once.
const LevelContext& Context() {
    static const LevelContext context = [] {
        LevelContext c;
        std::string error;
        auto physics = Engine::LoadSettings("physics", error);
        auto materials = physics ? Engine::LoadMaterials(error) : std::nullopt;
        if (!materials) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        c.layers = physics->value("layers", std::vector<std::string>{});
        c.materials = Engine::MaterialNames(*materials);
        return c;
    }();
    return context;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<LevelData> level = ParseLevel(text, kFile, Context(), error);
    if (!level) {
        // A refusal is one line that names the file and a JSON path.
        if (!error.starts_with("fuzz.json: $") || error.find('\n') != std::string::npos) {
            std::fprintf(stderr, "bad error line: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    BuildAndStepLevel(*level);
    return 0;
}
