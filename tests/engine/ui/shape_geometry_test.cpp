/*
 * Checks the outlines and triangle meshes of UI shapes by their area within a unit square. An
 * outline from ShapeOutline goes into FillMesh, which triangulates the part that a fill method and
 * amount leave visible, and Area sums the triangles. Comparing areas keeps the tests independent
 * of how the shape is cut up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/detail/shape_geometry.h"

using namespace Engine;

namespace {

// The absolute value makes winding irrelevant, but triangles that overlap are counted twice, so a
// mesh covering a spot twice comes out too large. An empty mesh gives 0.
float Area(const detail::ShapeMesh& mesh) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.points[mesh.indices[i]];
        const Vec2 b = mesh.points[mesh.indices[i + 1]];
        const Vec2 c = mesh.points[mesh.indices[i + 2]];
        area += 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

}  // namespace

// None ignores the amount, and an amount below 0 counts as 0. Between eighths a radial sweep by
// angle is not proportional to area: a sixteenth of a turn covers about 0.052, not 0.0625.
TEST(UiShapes, AFillCoversItsShareOfTheSquare) {
    struct Case {
        FillMethod method;
        float amount;
        float area;
    };
    // A radial sweep of the square covers its share at every eighth of a turn (the corners).
    const Case cases[] = {
        {FillMethod::None, 0.3f, 1.0f},        {FillMethod::LeftToRight, 0.3f, 0.3f},
        {FillMethod::RightToLeft, 0.6f, 0.6f}, {FillMethod::TopToBottom, 0.1f, 0.1f},
        {FillMethod::BottomToTop, 1.0f, 1.0f}, {FillMethod::LeftToRight, -2.0f, 0.0f},
        {FillMethod::Radial, 0.125f, 0.125f},  {FillMethod::Radial, 0.25f, 0.25f},
        {FillMethod::Radial, 0.625f, 0.625f},  {FillMethod::Radial, 0.875f, 0.875f},
        {FillMethod::Radial, 0.0f, 0.0f},
    };
    std::vector<Vec2> square;
    detail::ShapeOutline(ImageShape::Rect, {}, square);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " at " << c.amount);
        detail::ShapeMesh mesh;
        detail::FillMesh(square, c.method, c.amount, mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1e-4f);
    }
}

TEST(UiShapes, RoundedAndEllipticOutlinesStayInsideTheSquare) {
    const float pi = 3.14159265f;
    struct Case {
        ImageShape shape;
        Vec2 radius;
        float area;
        float tolerance;
    };
    // Each rounded corner loses rx * ry * (1 - pi / 4), so four lose (4 - pi) * rx * ry, about
    // 0.021 for radii of 0.25 and 0.1. Curves are made of straight edges, hence their wider
    // tolerances.
    const Case cases[] = {
        {ImageShape::RoundedRect, {0.0f, 0.0f}, 1.0f, 1e-5f},
        {ImageShape::RoundedRect, {0.25f, 0.1f}, 1.0f - (4 - pi) * 0.25f * 0.1f, 1e-3f},
        {ImageShape::RoundedRect, {0.9f, 0.9f}, pi * 0.25f, 1e-2f},  // clamped to a circle
        {ImageShape::Ellipse, {}, pi * 0.25f, 1e-2f},
    };
    for (const Case& c : cases) {
        std::vector<Vec2> outline;
        detail::ShapeOutline(c.shape, c.radius, outline);
        for (Vec2 p : outline) {
            EXPECT_GE(p.x, -1e-6f);
            EXPECT_LE(p.x, 1 + 1e-6f);
            EXPECT_GE(p.y, -1e-6f);
            EXPECT_LE(p.y, 1 + 1e-6f);
        }
        detail::ShapeMesh mesh;
        detail::FillMesh(outline, FillMethod::None, 1.0f, mesh);
        EXPECT_NEAR(Area(mesh), c.area, c.tolerance);
        // The mesh still holds the full fill, so FillMesh has to replace its contents; appending
        // would give 1.5 times the area.
        detail::FillMesh(outline, FillMethod::Radial, 0.5f, mesh);
        EXPECT_NEAR(Area(mesh), c.area * 0.5f, c.tolerance) << "both shapes are symmetric about the vertical";
    }
}
