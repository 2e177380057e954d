/*
 * Checks which collider shapes are accepted, that a refusal is logged once, and that accepted
 * shapes rest and answer queries at their scaled size. Bad points, sizes and radii do not stop the
 * simulation: the collider stays without a shape until its values are mended. Scale counts in
 * these checks, because a good outline can be flattened by its object. The last test changes
 * objects at rest and asks right away, with no frame in between.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/log.h"
#include "physics_fixture.h"

using namespace PhysicsTest;

namespace {

// Collects log lines with the object they name.
struct LogLines {
    LogLines() {
        // The sink holds a pointer to this object, so the object must stay in place until the
        // destructor removes the sink.
        m_previous = Log::SetSink([this](std::string_view line, ObjectId context) {
            lines.push_back({std::string(line), context});
        });
    }
    // Runs before the members are destroyed, so the sink is gone by the time the list is.
    ~LogLines() { Log::SetSink(std::move(m_previous)); }
    std::vector<std::pair<std::string, ObjectId>> lines;

private:
    Log::Sink m_previous;
};

// Points on the unit circle, counter-clockwise from (1, 0). Nine of them lie 40 degrees and about
// 0.68 apart, so their number is all that is wrong with that polygon.
std::vector<Vec2> RegularPolygon(int count) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * i / count;
        points.push_back({std::cos(a), std::sin(a)});
    }
    return points;
}

struct ShapesTest : PhysicsFixture {};

}  // namespace

TEST_F(ShapesTest, BadPolygonsAreRefusedWithOneLineNamingTheObject) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        Vec3 scale;
        const char* message;
    };
    // Points are counted from 0. The zero y scale brings (1, 0) and (1, 1) together. The tiny
    // triangle's 0.006 m sides pass the spacing check and fail on size. The star turns the same
    // way at each corner, so a convexity check by turns alone would let it through.
    const Case cases[] = {
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, {1, 1, 1}, "lies on a line"},
        {"nearly collinear", {{0, 0}, {1, 0}, {2, 0.0001f}, {1, 1}}, {1, 1, 1}, "lies on a line"},
        {"repeated", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, {1, 1, 1}, "points 1 and 2 are closer"},
        {"nine points", RegularPolygon(9), {1, 1, 1}, "9 points; a polygon needs 3 to 8"},
        {"two points", {{0, 0}, {1, 0}}, {1, 1, 1}, "2 points"},
        {"flattened by scale", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {1, 0, 1}, "closer than"},
        {"tiny", {{0, 0}, {0.006f, 0}, {0, 0.006f}}, {1, 1, 1}, "too small"},
        {"not a number", {{0, 0}, {1, nan}, {0, 1}}, {1, 1, 1}, "point 1 (1, nan) is not finite"},
        {"concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, {1, 1, 1}, "not convex at point 3"},
        {"star",
         {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}},
         {1, 1, 1},
         "crosses itself"},
    };
    for (const Case& c : cases) {
        LogLines log;
        ObjectRef o = runtime.CreateObject(c.name);
        o->SetLocalScale(c.scale);
        o->AddComponent<Rigidbody2D>();
        auto& polygon = o->AddComponent<PolygonCollider2D>();
        polygon.SetPoints(c.points);
        // Several frames also show that the refusal is not repeated at each step.
        runtime.RunFrames(3);  // the first steps see the points; nothing aborts
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].first.find("PolygonCollider2D refused: "), std::string::npos) << log.lines[0].first;
        EXPECT_NE(log.lines[0].first.find(c.message), std::string::npos) << c.name << ": " << log.lines[0].first;
        EXPECT_EQ(log.lines[0].second, o.Id()) << "the line names the object";
        EXPECT_FALSE(polygon.HasShape());

        // The same collider gets good values; no new component is needed for it to take shape.
        o->SetLocalScale({1, 1, 1});
        polygon.SetPoints({{0, 0}, {1, 0}, {0, 1}});
        runtime.RunFrames(2);  // two frames hold at least one step
        EXPECT_TRUE(polygon.HasShape()) << c.name << ": takes shape once fixed";
        runtime.Destroy(o);
    }
}

TEST_F(ShapesTest, BadBoxesAndCirclesAreRefusedToo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 boxSize;
        float radius;
        const char* message;
    };
    // Each case spoils one of the two shapes and leaves the other good, so exactly one line is
    // expected. The last box is positive but too thin. The text for the negative NaN stops before
    // the value, whose printed form can vary.
    const Case cases[] = {
        {{0, 1}, 1.0f, "BoxCollider2D refused: size (0, 1) must be positive"},
        {{1, -2}, 1.0f, "BoxCollider2D refused: size (1, -2) must be positive"},
        {{nan, 1}, 1.0f, "BoxCollider2D refused: size (nan, 1)"},
        {{1, 1}, 0.0f, "CircleCollider2D refused: radius 0 must be positive"},
        {{1, 1}, -nan, "CircleCollider2D refused: radius"},
        {{1, 0.001f}, 1.0f, "BoxCollider2D refused: size after scale (1, 0.001) is below 0.005 m"},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        ObjectRef o = runtime.CreateObject("shape");
        o->AddComponent<BoxCollider2D>().SetSize(c.boxSize);
        o->AddComponent<CircleCollider2D>().SetRadius(c.radius);
        runtime.RunFrames(2);
        // Stops the test here if nothing was logged, since the next line may read the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0];
        runtime.Destroy(o);
    }
}

TEST_F(ShapesTest, PolygonsOfEitherWindingAndScaledShapesRestAsTheyLook) {
    Ground();
    struct Case {
        std::vector<Vec2> points;
        Vec3 scale;
        float restingY;
    };
    // The resting height is half the outline's height times the size of the y scale: 0.5 * 0.5 =
    // 0.25, and 0.5 * 2 = 1 for the scale of -2.
    const Case cases[] = {
        {{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, {1, 1, 1}, 0.5f},  // counter-clockwise
        {{{-1, -0.5f}, {-1, 0.5f}, {1, 0.5f}, {1, -0.5f}}, {1, 1, 1}, 0.5f},  // clockwise
        {{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, {1, 0.5f, 1}, 0.25f},
        {{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}, {-1, -2, 1}, 1.0f},  // mirrored
    };
    std::vector<ObjectRef> pieces;
    float x = -8.0f;
    for (const Case& c : cases) {
        ObjectRef o = runtime.CreateObject("piece");
        o->SetPosition({x, 3.0f, 0.0f});
        o->SetLocalScale(c.scale);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<PolygonCollider2D>().SetPoints(c.points);
        pieces.push_back(o);
        // The pieces stand at x = -8, -4, 0 and 4. Being 2 m wide, they stay clear of each other
        // and above the 20 m ground.
        x += 4.0f;
    }
    runtime.RunFrames(180);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_NEAR(pieces[i]->Position().y, cases[i].restingY, 0.02f) << "case " << i;
        // A piece lying on the wrong side or tilted could still come near the height, so the angle
        // is checked as well.
        EXPECT_NEAR(ZDegrees(pieces[i]->Rotation()), 0.0f, 0.05f) << "case " << i;
    }
}

TEST_F(ShapesTest, ShapesFollowWhatCodeChangesWhileEverythingRests) {
    Ground();
    ObjectRef crate = Box({0.0f, 0.5f, 0.0f});
    ObjectRef foot = runtime.CreateObject("foot", crate);
    // The foot has no body of its own and belongs to the crate's.
    foot->AddComponent<CircleCollider2D>().SetRadius(0.2f);
    ObjectRef post = runtime.CreateObject("post");
    post->SetPosition({4.0f, 1.0f, 0.0f});
    ObjectRef postShape = runtime.CreateObject("post shape", post);
    auto& postBox = postShape->AddComponent<BoxCollider2D>();
    postBox.SetSize({0.5f, 0.5f});
    runtime.RunFrames(90);
    // The changes below are meant to be seen although the body sleeps, so the test is pointless if
    // it is awake.
    ASSERT_FALSE(Body(crate).IsAwakeInWorld());
    auto hits = [](Vec2 point) {
        std::vector<std::string> names;
        for (const auto& c : Physics2D::OverlapPoint(point)) names.push_back(c->Object().Name());
        return names;
    };
    // Read after the run, so the points below follow wherever the crate settled.
    const Vec3 crateAt = crate->Position();
    EXPECT_TRUE(hits({crateAt.x + 0.9f, crateAt.y}).empty());

    // The circle now covers 0.7 to 1.1 m from the crate's centre, while the crate ends at 0.5.
    foot->SetLocalPosition({0.9f, 0.0f, 0.0f});  // a child moved on a sleeping body
    EXPECT_EQ(hits({crateAt.x + 0.9f, crateAt.y}), (std::vector<std::string>{"foot"}));

    // The width grows from 0.5 to 1.5 m, so the shape reaches from x = 3.25 to 4.75 and takes in
    // 4.6.
    post->SetLocalScale({3.0f, 1.0f, 1.0f});  // a parent's scale widens a static shape
    EXPECT_EQ(hits({4.6f, 1.0f}), (std::vector<std::string>{"post shape"}));
    post->SetPosition({4.0f, 3.0f, 0.0f});  // and its move carries it
    EXPECT_TRUE(hits({4.6f, 1.0f}).empty());
    EXPECT_EQ(hits({4.6f, 3.0f}), (std::vector<std::string>{"post shape"}));

    // At y = 3 a height of 2 reaches up to 4; with the old 0.5 the top was at 3.25, below the
    // point asked for.
    postBox.SetSize({0.5f, 2.0f});  // a field changed with nothing moving
    EXPECT_EQ(hits({4.0f, 3.9f}), (std::vector<std::string>{"post shape"}));
}
