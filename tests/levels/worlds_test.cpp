// The eight worlds' looks: every world is its own, and pieces keep their contrast in each.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/level_run/world_look.h"
#include "engine/materials_file.h"
#include "tests/support/temp_dir.h"

namespace {

using Zorvik::Brikolt::App::LoadWorldLooks;
using Rgb = std::array<std::uint8_t, 3>;

// Undoes the sRGB gamma of each channel, with a straight segment for dark values up to 0.03928 and
// a power curve above, then sums red, green and blue by weight. The weights add up to 1, so white
// gives 1 and black gives 0.
double Luminance(const Rgb& c) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double v = c[static_cast<std::size_t>(i)] / 255.0;
        sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// Sorts the two luminances first, so the order of the arguments does not matter and the ratio is
// at least 1. Black against white gives (1 + 0.05) / (0 + 0.05) = 21, and the 0.05 keeps the
// divisor above zero for black.
double Contrast(const Rgb& a, const Rgb& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(Worlds, EachHasItsOwnLookAndPiecesKeepTheirContrastInIt) {
    std::string error;
    const auto materials = Engine::LoadMaterials(error);
    ASSERT_TRUE(materials) << error;
    const auto looks = LoadWorldLooks(Engine::MaterialNames(*materials), error);
    ASSERT_TRUE(looks) << error;
    ASSERT_EQ(looks->size(), 8u);
    auto material = [&](const std::string& name) {
        return *std::find_if(materials->begin(), materials->end(), [&](const auto& m) { return m.name == name; });
    };
    std::set<Rgb> backgrounds;
    std::set<std::string> names;
    for (const auto& look : *looks) {
        SCOPED_TRACE(look.name);
        backgrounds.insert(look.background);
        names.insert(look.name);
        // A piece reads by its fill or its outline, as it does on the paper background today.
        for (const auto& m : *materials) {
            if (!m.name.ends_with("Active") && !m.name.ends_with("Disabled")) continue;
            // The better of the two contrasts counts: a fill at 1.2 with an outline at 5 passes,
            // while 2.9 for both fails.
            EXPECT_GE(std::max(Contrast(m.color, look.background), Contrast(m.outlineColor, look.background)), 3.0)
                << m.name;
        }
        // Bouncy, icy and sticky surfaces are told apart by their colour alone, so it must read.
        for (const std::string& part : {look.wall, look.ground, look.deck, std::string("Bouncy"),
                                        std::string("Ice"), std::string("Sticky")})
            EXPECT_GE(Contrast(material(part).color, look.background), 3.0) << part;
        // Compares colours rather than names, so two differently named materials of one colour
        // fail too.
        EXPECT_NE(material(look.deck).color, material(look.wall).color);
    }
    // The sets drop duplicates, so two worlds that share a background would leave 7 entries here.
    EXPECT_EQ(backgrounds.size(), 8u);
    EXPECT_EQ(names.size(), 8u);
}

TEST(Worlds, ABadWorldsFileIsNamedWithItsPlace) {
    Zorvik::Brikolt::Testing::TempDir assets;
    // An ofstream creates the file but not its folder, so the folder has to exist before the first
    // case is written.
    std::filesystem::create_directory(assets.Path() / "settings");
    setenv("BRIKOLT_ASSETS_DIR", assets.Path().c_str(), 1);
    const std::vector<std::string> materials{"Wall", "Ground"};
    struct Case {
        const char* text;
        const char* says;
    };
    for (
        const Case& c : {
            // This case breaks the list itself. Each later one is a filled-in world with a single
            // fault, so the message can come only from that: a three-digit colour, a wall outside
            // the two known materials, an extra key.
            Case{R"({"worlds": {}})", "$.worlds: must be a list of worlds"},
            Case{
                R"({"worlds": [{"name": "A", "background": "#FFF", "wall": "Wall", "ground": "Ground", "deck": "Ground"}]})",
                "$.worlds[0]: background must be \"#RRGGBB\""},
            Case{
                R"({"worlds": [{"name": "A", "background": "#FFFFFF", "wall": "Brick", "ground": "Ground", "deck": "Ground"}]})",
                "$.worlds[0]: wall: no material 'Brick'"},
            Case{
                R"({"worlds": [{"name": "A", "background": "#FFFFFF", "wall": "Wall", "ground": "Ground", "deck": "Ground", "sky": 1}]})",
                "$.worlds[0]: unknown key 'sky'"},
        }) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is loaded, and opening it again replaces the previous case.
        std::ofstream(assets.Path() / "settings/worlds.json") << c.text;
        std::string error;
        EXPECT_FALSE(LoadWorldLooks(materials, error)) << c.text;
        EXPECT_NE(error.find("worlds.json: " + std::string(c.says)), std::string::npos) << error;
    }
    // The environment belongs to the whole process, so the override is taken away before other
    // tests run.
    unsetenv("BRIKOLT_ASSETS_DIR");
}

}  // namespace
