// The key table is the one description of a level file: the writer writes what the loader reads,
// and the README's tables are the ones the table prints.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/level/level_keys.h"
#include "core/level/level_loader.h"
#include "engine/assets.h"
#include "engine/json/pretty_json.h"
#include "level_test_support.h"
#include "tools/levelgen/level_json.h"

using namespace Zorvik::Brikolt;

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The shipped levels were written by the generator, so writing their data again must give the
// files back to the byte, and reading that must give the data back.
TEST(LevelKeys, EveryShippedLevelIsWrittenBackAsItsOwnFile) {
    const LevelContext context = Testing::GameContext();
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::AssetPath("levels"))) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        std::string error;
        auto level = LoadLevelFile(entry.path(), context, error);
        ASSERT_TRUE(level) << error;
        const std::string written = Engine::PrettyJson(LevelGen::LevelToJson(*level));
        EXPECT_EQ(written, ReadText(entry.path())) << entry.path();
        auto again = ParseLevel(written, level->file, context, error);
        ASSERT_TRUE(again) << error;
        EXPECT_TRUE(*again == *level) << entry.path();
    }
    EXPECT_GE(count, 3);
}

namespace {

// The README with every key block printed afresh from the table; `stale` names the blocks that
// changed and `missing` the ones the README lacks.
std::string WithFreshTables(std::string readme, std::string& stale, std::string& missing) {
    for (const auto& [name, table] : LevelKeys::AllMarkdown()) {
        const std::string open = "<!-- keys: " + name + " -->\n";
        const std::size_t start = readme.find(open);
        const std::size_t end = start == std::string::npos ? start : readme.find("<!-- end keys -->", start);
        if (end == std::string::npos) {
            missing += " " + name;
            continue;
        }
        const std::size_t from = start + open.size();
        if (readme.compare(from, end - from, table) != 0) stale += "\n" + name + ", now:\n" + table;
        readme.replace(from, end - from, table);
    }
    return readme;
}

}  // namespace

// BRIKOLT_WRITE_LEVEL_KEYS=1 writes the fresh tables into levels/README.md instead of failing.
TEST(LevelKeys, TheReadmesKeyTablesAreTheOnesTheTablePrints) {
    const std::filesystem::path file = Engine::AssetPath("levels/README.md");
    std::string stale;
    std::string missing;
    const std::string fresh = WithFreshTables(ReadText(file), stale, missing);
    EXPECT_EQ(missing, "") << "levels/README.md lacks these key blocks";
    if (!stale.empty() && std::getenv("BRIKOLT_WRITE_LEVEL_KEYS")) {
        std::ofstream(file, std::ios::binary) << fresh;
        return;
    }
    EXPECT_EQ(stale, "") << "levels/README.md has stale key tables; run this test with BRIKOLT_WRITE_LEVEL_KEYS=1";
}
// A key the loader takes but the writer drops would be lost by every generated level: every
// plain key, set away from its default, is written and read back.
TEST(LevelKeys, EveryPlainKeySetAwayFromItsDefaultSurvivesWritingAndReading) {
    const LevelContext context = Testing::TestContext();
    std::string error;
    auto level = ParseLevel(Testing::SmallLevel().dump(), "small.json", context, error);
    ASSERT_TRUE(level) << error;
    PieceData& piece = level->pieces[0];
    piece.bolts.push_back({.position = {0.1f, 0.2f, 0},
                           .easeType = Engine::Ease::Linear,
                           .isPropActiveByDefault = true,
                           .xOpenRotation = {1, 2, 3},
                           .xCloseRotation = {4, 5, 6},
                           .zOpenMove = {0, 0, 2},
                           .zRotationMove = {0, 0, 1}});
    ForceReceiverData receiver;
    static_cast<ForceReceiverDef&>(receiver) = {2, {1, 0.5f}, true, 3, true};
    piece.mechanisms = {.forceApplier = true,
                        .forceReceiver = receiver,
                        .gearBelt = GearBeltData{{1, 0}, 0.7f},
                        .randomWeight = RandomWeightData{1, 2},
                        .positionConstraints = PositionConstraintsData{false},
                        .textureAnimate = TextureAnimateData{3, 0.2f, 0.4f}};
    piece.body = {.mass = 2, .gravityScale = 0.5f, .freezeRotation = true, .linearDamping = 0.1f};
    level->pieces[1].colliders[0].friction = 0.9f;
    level->pieces[1].colliders[0].offset = {0.1f, 0};
    const std::string written = Engine::PrettyJson(LevelGen::LevelToJson(*level));
    auto again = ParseLevel(written, "small.json", context, error);
    ASSERT_TRUE(again) << error << "\n" << written;
    EXPECT_TRUE(*again == *level) << written;
}
