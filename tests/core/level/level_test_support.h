#pragma once
// A small valid level, and ways to spoil it, for the level tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/level/level_loader.h"
#include "engine/materials_file.h"
#include "engine/assets.h"

namespace Zorvik::Brikolt::Testing {

/// The layer and material names the test levels may use.
inline LevelContext TestContext() { return {{"Default", "Active", "Deactive"}, {"Red", "Grey"}}; }

/// The names the shipped levels may use: the layers of settings/physics.json and the materials
/// of settings/materials.json. Fails the test when either file cannot be read.
inline LevelContext GameContext() {
    LevelContext context;
    std::string error;
    auto physics = Engine::LoadSettings("physics", error);
    EXPECT_TRUE(physics) << error;
    if (physics) context.layers = physics->value("layers", std::vector<std::string>{});
    auto materials = Engine::LoadMaterials(error);
    EXPECT_TRUE(materials) << error;
    if (materials) context.materials = Engine::MaterialNames(*materials);
    return context;
}

/// Two pieces (a box and a circle), one of them a target.
inline nlohmann::json SmallLevel() {
    return nlohmann::json::parse(R"({
      "totalMoves": 2,
      "pieces": [
        {"propIndex": 0, "position": [0, 1], "activeMaterial": "Red", "disabledMaterial": "Grey", "colliders": [{"kind": "Box"}]},
        {"propIndex": 1, "position": [1, 1], "activeMaterial": "Red", "disabledMaterial": "Grey", "colliders": [{"kind": "Circle"}]}
      ],
      "targetProps": [0],
      "targetPositions": [{"positionList": [{"position": [0, -3]}]}]
    })");
}

/// A level text the loader must refuse, and the whole message after "level.json: ". Every table
/// of them runs through the one BadLevelTest (level_loader_test.cpp).
struct BadLevel {
    const char* name;
    std::string text;
    std::string expected;
};

class BadLevelTest : public ::testing::TestWithParam<BadLevel> {};

/// SmallLevel() with a JSON Patch (RFC 6902) applied, as text.
inline std::string Patched(std::string_view patch) { return SmallLevel().patch(nlohmann::json::parse(patch)).dump(); }

}  // namespace Zorvik::Brikolt::Testing
