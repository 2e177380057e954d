/*
 * Checks how a JSON table of materials becomes a list of Material values, and how a bad table is
 * refused with a message. The tests that expect materials assert the result before reading from
 * it, and a refusal is judged by how its message starts.
 */
#include <gtest/gtest.h>

#include "engine/render/materials_file.h"

using namespace Engine;

TEST(MaterialsFileTest, ReadsColoursOutlineColoursAndFloats) {
    const auto document = nlohmann::json::parse(R"({
        "Crate": { "color": "#F2705e", "outlineColor": "#FFF4E0", "floats": { "_OutlineMinWidth": 9 } },
        "Ground": { "color": "#5B4A3F" }
    })");
    std::string error;
    const auto materials = ParseMaterials(document, "materials.json", error);
    ASSERT_TRUE(materials) << error;
    // nlohmann::json keeps object keys sorted, so Crate comes before Ground whatever their order
    // in the text; the two indexes below rely on that.
    ASSERT_EQ(materials->size(), 2u);
    const Material& crate = (*materials)[0];
    EXPECT_EQ(crate.name, "Crate");
    EXPECT_EQ(crate.color, (std::array<std::uint8_t, 3>{0xF2, 0x70, 0x5E}));
    EXPECT_EQ(crate.outlineColor, (std::array<std::uint8_t, 3>{0xFF, 0xF4, 0xE0}));
    EXPECT_EQ(crate.floats.at("_OutlineMinWidth"), 9.0f);
    const Material& ground = (*materials)[1];
    EXPECT_EQ(ground.outlineColor, ground.color) << "the outline defaults to the fill";
    EXPECT_TRUE(ground.floats.empty());
}

TEST(MaterialsFileTest, ABadEntryIsNamedByItsPathAndReason) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The location is a JSON Pointer, where a slash inside a key is written ~1: the key A/B
    // becomes /A~1B.
    const Case cases[] = {
        {R"([])", "m.json: /: "},
        {R"({"A": 3})", "m.json: /A: expected an object"},
        {R"({"A": {}})", "m.json: /A: missing \"color\""},
        {R"({"A": {"color": "#12345"}})", "m.json: /A/color: "},
        {R"({"A": {"color": "#12345G"}})", "m.json: /A/color: "},
        {R"({"A": {"color": "#123456", "outlineColor": 7}})", "m.json: /A/outlineColor: "},
        {R"({"A": {"color": "#123456", "floats": {"_OutlineMinWidth": "9"}}})", "m.json: /A/floats/_OutlineMinWidth: "},
        {R"({"A": {"color": "#123456", "colour": "#123456"}})", "m.json: /A/colour: unknown key"},
        {R"({"A/B": {}})", "m.json: /A~1B: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseMaterials(nlohmann::json::parse(c.json), "m.json", error)) << c.json;
        // rfind from position 0 matches only at the very start, so the message must open with this
        // text while the rest stays free.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.json << " gave: " << error;
    }
}

TEST(MaterialsFileTest, TheShippedTableLoads) {
    std::string error;
    const auto materials = LoadMaterials(error);
    ASSERT_TRUE(materials) << error;
    EXPECT_FALSE(materials->empty());
}
