/*
 * Feeds JSON text to the material parser and compares either the resulting list or the single
 * error line that replaces it. A good document yields colours as byte triples, plus an outline
 * computed from the fill when none is given. A bad one yields an empty result and a message made
 * of file name, JSON path and reason. The last test loads the real materials file and checks the
 * names that other code may look up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/materials_file.h"

using namespace Engine;

TEST(MaterialsFileTest, ReadsColoursOutlineColoursAndFloats) {
    const auto document = nlohmann::json::parse(R"({
        "Crate": { "color": "#F2705e", "outlineColor": "#FFF4E0", "floats": { "_OutlineMinWidth": 9, "_Glow": 1.5 } },
        "Ground": { "color": "#5B4A3F" }
    })");
    std::string error;
    const auto materials = ParseMaterials(document, "materials.json", error);
    ASSERT_TRUE(materials) << error;
    ASSERT_EQ(materials->size(), 2u);
    // nlohmann::json iterates object keys in sorted order, so "_Glow" is expected before
    // "_OutlineMinWidth" although the text has them the other way round. The lower-case e in
    // "#F2705e" also shows that hex digits of either case parse.
    EXPECT_EQ((*materials)[0],
              (Material{"Crate", {0xF2, 0x70, 0x5E}, {0xFF, 0xF4, 0xE0}, {{"_Glow", 1.5f}, {"_OutlineMinWidth", 9}}}));
    const Material& ground = (*materials)[1];
    // Two thirds of each channel, rounded: 0x5B is 91, giving 60.67 and so 61, which is 0x3D.
    EXPECT_EQ(ground.outlineColor, (std::array<std::uint8_t, 3>{0x3D, 0x31, 0x2A})) << "a darker shade of the fill";
    EXPECT_TRUE(ground.floats.empty());
}

TEST(MaterialsFileTest, TheDefaultOutlineIsADarkerShadeOfTheFill) {
    EXPECT_EQ(DefaultOutline({0, 0, 0}), (std::array<std::uint8_t, 3>{0, 0, 0}));
    // Rounding is to nearest, not down: 1 becomes 0.67 and then 1, while 2 becomes 1.33 and then
    // 1.
    EXPECT_EQ(DefaultOutline({255, 1, 2}), (std::array<std::uint8_t, 3>{170, 1, 1}));
}

TEST(MaterialsFileTest, BadEntriesGiveOneLineWithPathAndReason) {
    // Keys that are not plain identifiers, such as the empty name or "A/B", appear in the path as
    // a quoted subscript instead of after a dot.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "$: must be an object, not a list"},
        {R"({})", "$: names no materials"},
        {R"({"A": 3})", "$.A: must be an object, not a number"},
        {R"({"A": {}})", "$.A.color: missing"},
        {R"({"A": {"color": "red"}})", "$.A.color: must be a colour like \"#3A7BD5\", not \"red\""},
        {R"({"A": {"color": "#12345"}})", "$.A.color: must be a colour like \"#3A7BD5\", not \"#12345\""},
        {R"({"A": {"color": "#12345G"}})", "$.A.color: must be a colour like \"#3A7BD5\", not \"#12345G\""},
        {R"({"A": {"color": "#123456", "outlineColor": 7}})", "$.A.outlineColor: must be a string, not 7"},
        {R"({"A": {"color": "#123456", "outlinecolor": "#123456"}})",
         "$.A.outlinecolor: unknown key (did you mean \"outlineColor\"?)"},
        {R"({"A": {"color": "#123456", "colour": "#123456"}})", "$.A.colour: unknown key (did you mean \"color\"?)"},
        {R"({"A": {"color": "#123456", "float": {}}})", "$.A.float: unknown key (did you mean \"floats\"?)"},
        {R"({"A": {"color": "#123456", "floats": {"_W": "9"}}})", "$.A.floats._W: must be a number, not \"9\""},
        {R"({"": {"color": "#123456"}})", "$[\"\"]: a material needs a name"},
        {R"({"A/B": {}})", "$[\"A/B\"].color: missing"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseMaterials(nlohmann::json::parse(text), "materials.json", error)) << text;
        EXPECT_EQ(error, std::string("materials.json: ") + expected);
    }
}

TEST(MaterialsFileTest, ShippedFileHasThePiecePairsAndTheLevelParts) {
    std::string error;
    const auto materials = LoadMaterials(error);
    ASSERT_TRUE(materials) << error;
    // A lower bound, so adding materials does not break the test.
    EXPECT_GE(materials->size(), 12u);
    const auto names = MaterialNames(*materials);
    for (const char* name : {"CoralActive", "CoralDisabled", "Ground", "Wall", "Target", "FailZone"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}
