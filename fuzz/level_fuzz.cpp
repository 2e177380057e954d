// Feeds arbitrary bytes to the level parser. Whatever it accepts is built by the game's own level
// builder and stepped: a shape the loader lets through but the engine or Box2D (its assertions
// on) refuses aborts here instead of in the player's hands.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/level/level_loader.h"
#include "fuzz/level_world.h"

using namespace Zorvik::Brikolt;

namespace {

constexpr std::string_view kFile = "fuzz.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<LevelData> level = ParseLevel(text, kFile, GameLevelContext(), error);
    if (!level) {
        RequireOneLineRefusal(error, kFile);  // a refusal is one line naming the file and a JSON path
        return 0;
    }
    BuildAndStepLevel(*level);
    return 0;
}
