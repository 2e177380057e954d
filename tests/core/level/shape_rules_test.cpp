#include <gtest/gtest.h>

#include "core/level/body_shape.h"
#include "core/level/level_loader.h"
#include "fuzz/level_world.h"
#include "level_test_support.h"

using namespace Zorvik::Brikolt;
using Testing::Patched;

TEST(BodyShape, ScaleSizesBoxesAndCirclesByMagnitudeAndMovesOffsetsBySign) {
    BodyShape box = ToBodyShape({.kind = ShapeKind::Box, .size = {2, 1}, .offset = {1, 1}}, {-2, 3, 1});
    EXPECT_EQ(box.halfSize, (Engine::Vec2{2, 1.5f}));
    EXPECT_EQ(box.center, (Engine::Vec2{-2, 3}));
    BodyShape circle = ToBodyShape({.kind = ShapeKind::Circle, .radius = 0.5f}, {-3, 2, 1});
    EXPECT_FLOAT_EQ(circle.radius, 1.5f);
}

TEST(BodyShape, MirroredPolygonStaysCounterClockwise) {
    ColliderData triangle{.kind = ShapeKind::Polygon, .points = {{0, 0}, {1, 0}, {0, 1}}, .offset = {1, 0}};
    EXPECT_EQ(ToBodyShape(triangle, {2, 1, 1}).points, (std::vector<Engine::Vec2>{{2, 0}, {4, 0}, {2, 1}}));
    EXPECT_EQ(ToBodyShape(triangle, {-1, 1, 1}).points, (std::vector<Engine::Vec2>{{-1, 1}, {-2, 0}, {-1, 0}}));
}

// The fuzz target searches for shapes the loader accepts and Box2D refuses; these are the ones
// at the very edges of the rules, kept as a fixed check. Box2D aborts the run if one slips.
TEST(ShapeRules, ShapesAtTheLimitsBuildInBox2D) {
    const char* pieces[] = {
        R"({"kind": "Box", "size": [0.01, 0.01]})",
        R"({"kind": "Box", "size": [1000, 1000], "offset": [10000, -10000]})",
        R"({"kind": "Box", "size": [1, 1], "offset": [40, 0]})",
        R"({"kind": "Circle", "radius": 0.005})",
        R"({"kind": "Circle", "radius": 0.5, "offset": [35, 0]})",
        R"({"kind": "Polygon", "points": [[0, 0], [0.0142, 0], [0, 0.0142]]})",
        R"({"kind": "Polygon", "points": [[1, 0], [0.7, 0.7], [0, 1], [-0.7, 0.7], [-1, 0], [-0.7, -0.7], [0, -1], [0.7, -0.7]]})",
        R"({"kind": "Polygon", "points": [[9999, 9999], [10000, 9999], [10000, 10000]], "offset": [-9999.5, -9999.5]})",
    };
    for (const char* collider : pieces) {
        std::string error;
        auto level = ParseLevel(
            Patched(R"([{"op": "replace", "path": "/pieces/0/colliders/0", "value": )" + std::string(collider) + "}]"),
            "limits.json", Testing::TestContext(), error);
        ASSERT_TRUE(level) << collider << ": " << error;
        BuildAndStepLevel(*level);
    }
}

// The check the fuzz target relies on: a shape that slipped past the loader stops the run.
TEST(ShapeRulesDeathTest, AShapeTheEngineRefusesStopsTheRun) {
    std::string error;
    auto level = ParseLevel(Testing::SmallLevel().dump(), "small.json", Testing::TestContext(), error);
    ASSERT_TRUE(level) << error;
    level->pieces[0].colliders[0] = {.kind = ShapeKind::Polygon, .points = {{0, 0}, {1, 0}, {2, 0}}};
    EXPECT_DEATH(BuildAndStepLevel(*level), "the engine refused a collider of 'Piece-0'");
}
