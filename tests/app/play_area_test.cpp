// settings/layout.json is the one play area: read strictly, refused in one line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/level_run/play_area.h"
#include "tests/support/temp_dir.h"

using namespace Zorvik::Brikolt;

namespace {

// LoadPlayArea over a settings folder holding only `layout`.
std::optional<App::PlayArea> LoadFrom(const std::string& layout, std::string& error) {
    Testing::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "settings");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadPlayArea opens it. A named stream could still be holding the text in its
    // buffer.
    std::ofstream(assets.Path() / "settings" / "layout.json") << layout;
    ::setenv("BRIKOLT_ASSETS_DIR", assets.Path().c_str(), 1);
    // Kept in a local so that the variable can be unset before returning. The environment belongs
    // to the whole process, and the shipped-layout test must not find this folder in it.
    auto area = App::LoadPlayArea(error);
    ::unsetenv("BRIKOLT_ASSETS_DIR");
    return area;
}

}  // namespace

TEST(PlayArea, TheShippedLayoutIsTheLevelsWorldBetweenTheHudStrips) {
    std::string error;
    auto area = App::LoadPlayArea(error);
    ASSERT_TRUE(area) << error;
    EXPECT_EQ(area->HalfHeight(), 4.8f);
    EXPECT_EQ(area->ViewportOrigin(), (Engine::Vec2{0, 120}));
    EXPECT_EQ(area->ViewportSize(), (Engine::Vec2{540, 680}));
}

TEST(PlayArea, AnotherLayoutMovesTheCameraAreaAndStrips) {
    std::string error;
    auto area = LoadFrom(R"({"playArea": {"min": [-1, 0], "max": [3, 6]},
                             "view": {"topStrip": 100, "bottomStrip": 200, "bannerArea": 50}})",
                         error);
    ASSERT_TRUE(area) << error;
    // The midpoint of the two corners: (-1 + 3) / 2 = 1 and (0 + 6) / 2 = 3. The half height below
    // is (6 - 0) / 2 = 3.
    EXPECT_EQ(area->Centre(), (Engine::Vec2{1, 3}));
    EXPECT_EQ(area->HalfHeight(), 3.0f);
    // Both strips come off a height of 960: 960 - 100 - 200 = 660. The banner's 50 is not taken
    // off as well.
    EXPECT_EQ(area->ViewportSize(), (Engine::Vec2{540, 660}));
}

TEST(PlayArea, AHostileLayoutIsRefusedWithItsPath) {
    const std::string view = R"("view": {"topStrip": 120, "bottomStrip": 160, "bannerArea": 60})";
    const std::string world = R"("playArea": {"min": [-2.7, -4.8], "max": [2.7, 4.8]})";
    struct Case {
        std::string layout;
        std::string message;
    };
    // Each layout breaks one rule and leaves the rest of the file valid. Strips of 500 and 500 add
    // up to 1000, more than the 960 they share.
    const Case cases[] = {
        {"{" + view + "}", "$.playArea: missing"},
        {R"({"playArea": {"min": [0, 0], "max": [0, 1]}, )" + view + "}",
         "$.playArea.max: must lie above and right of \"min\""},
        {R"({"playArea": {"min": ["a", 0], "max": [1, 1]}, )" + view + "}", "$.playArea.min[0]: must be a number"},
        {"{" + world + R"(, "view": {"topStrip": 500, "bottomStrip": 500, "bannerArea": 60}})",
         "$.view.bottomStrip: leaves no play area between the strips"},
        {"{" + world + R"(, "view": {"topStrip": 120, "bottomStrip": 160, "bannerArea": 200}})",
         "$.view.bannerArea: 200 is out of range"},
        {"{" + world + ", " + view + R"(, "colour": 1})", "$.colour: unknown key"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LoadFrom(c.layout, error)) << c.layout;
        // Searched for rather than compared whole, because the temporary folder's path stands in
        // front of the file name.
        EXPECT_NE(error.find("layout.json: " + c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
