/*
 * Checks how material definitions are read and how bad ones are refused. One test loads the
 * shipped file through LoadMaterials, while the others pass inline JSON to ParseMaterials so that
 * exact values and messages can be compared. Both calls return a result that tests false on
 * failure and put the reason in the string passed to them.
 */
#include <gtest/gtest.h>

#include "core/level/materials.h"

using namespace Zorvik::Brikolt;

TEST(Materials, ShippedFileHasThePiecePairsAndTheLevelParts) {
    std::string error;
    auto materials = LoadMaterials(error);
    ASSERT_TRUE(materials) << error;
    // A lower bound, so adding materials to the shipped file does not break the test.
    EXPECT_GE(materials->size(), 12u);
    auto names = MaterialNames(*materials);
    for (const char* name : {"CoralActive", "CoralDisabled", "Ground", "Wall", "Target", "FailZone"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(Materials, ReadsColoursAndFloats) {
    std::string error;
    auto materials = ParseMaterials(nlohmann::json::parse(R"({
        "Lit": {"color": "#F2705e", "outlineColor": "#000000", "floats": {"_OutlineMinWidth": 0, "_Glow": 1.5}}
    })"), "materials.json", error);
    ASSERT_TRUE(materials) << error;
    ASSERT_EQ(materials->size(), 1u);
    // The input mixes upper and lower case hex digits: "#F2705e" reads as F2, 70, 5E. The floats
    // come out in key order, so _Glow precedes _OutlineMinWidth although the text lists them the
    // other way round.
    EXPECT_EQ(materials->front(), (MaterialData{"Lit", {0xF2, 0x70, 0x5E}, {0, 0, 0}, {{"_Glow", 1.5f}, {"_OutlineMinWidth", 0}}}));
}

TEST(Materials, BadEntriesGiveOneLineWithPathAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "$: must be an object, not a list"},
        {R"({})", "$: names no materials"},
        {R"({"A": {"color": "red", "outlineColor": "#000000"}})", "$.A.color: must be a colour like \"#3A7BD5\", not \"red\""},
        {R"({"A": {"color": "#12345G", "outlineColor": "#000000"}})", "$.A.color: must be a colour like \"#3A7BD5\", not \"#12345G\""},
        {R"({"A": {"color": "#123456"}})", "$.A.outlineColor: missing"},
        {R"({"A": {"color": "#123456", "outlinecolor": "#123456"}})", "$.A.outlineColor: missing (is \"outlinecolor\" a typo of it?)"},
        {R"({"A": {"color": "#123456", "outlineColor": "#123456", "float": {}}})", "$.A.float: unknown key (did you mean \"floats\"?)"},
        {R"({"A": {"color": "#123456", "outlineColor": "#123456", "floats": {"_W": "9"}}})", "$.A.floats._W: must be a number, not \"9\""},
        {R"({"": {"color": "#123456", "outlineColor": "#123456"}})", "$[\"\"]: a material needs a name"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseMaterials(nlohmann::json::parse(text), "materials.json", error)) << text;
        // The prefix is the file name given as the second argument. Comparing the whole string
        // also catches extra lines.
        EXPECT_EQ(error, std::string("materials.json: ") + expected);
    }
}
