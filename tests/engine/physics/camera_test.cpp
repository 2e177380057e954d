/*
 * Checks how the camera maps between screen pixels and world metres, which camera counts as the
 * main one, and what a ray cast from a screen point hits. The ray tests turn a pixel into a ray
 * along +z and let Physics2D pick the nearest collider by depth. No frame runs between placing a
 * plate and asking, so the queries themselves must take in new positions, layers and switches. The
 * fixture puts the global query settings back around each test.
 */
#include "engine/physics/camera.h"
#include "physics_fixture.h"

using namespace PhysicsTest;

namespace {

struct CameraTest : PhysicsFixture {
    Camera& MakeCamera(Vec3 at, std::string name = "camera") {
        ObjectRef o = runtime.CreateObject(std::move(name));
        o->SetPosition(at);
        return o->AddComponent<Camera>();
    }

    // A square collider of side 2 centred at (x, y), in the plane z.
    ObjectRef Plate(std::string name, Vec3 at, bool trigger = false) {
        ObjectRef o = runtime.CreateObject(std::move(name));
        o->SetPosition(at);
        auto& box = o->AddComponent<BoxCollider2D>();
        box.SetSize({2.0f, 2.0f});
        box.SetTrigger(trigger);
        return o;
    }

    // A miss becomes the word "nothing", so hits and misses compare as plain strings and an empty
    // result is not dereferenced.
    static std::string HitName(const std::optional<RaycastHit2D>& hit) {
        return hit ? hit->collider->Object().Name() : std::string("nothing");
    }
};

}  // namespace

TEST_F(CameraTest, ScreenCornersMapToTheViewEdgesAndBack) {
    Camera& camera = MakeCamera({1.0f, 2.0f, -10.0f});  // 540 x 960 pixels, half height 4.8 m
    // 4.8 * 540 / 960 = 2.7 m. Screen y grows downward and world y upward, so pixel (0, 0) lands
    // at (1 - 2.7, 2 + 4.8) = (-1.7, 6.8).
    const float halfWidth = 4.8f * 540.0f / 960.0f;
    struct Case {
        Vec2 screen;
        Vec2 world;
    };
    const Case cases[] = {
        {{0, 0}, {1.0f - halfWidth, 2.0f + 4.8f}},      // top left
        {{540, 0}, {1.0f + halfWidth, 2.0f + 4.8f}},    // top right
        {{0, 960}, {1.0f - halfWidth, 2.0f - 4.8f}},    // bottom left
        {{540, 960}, {1.0f + halfWidth, 2.0f - 4.8f}},  // bottom right
        {{270, 480}, {1.0f, 2.0f}},                     // centre
    };
    for (const Case& c : cases) {
        const Vec3 world = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-5f);
        EXPECT_NEAR(world.y, c.world.y, 1e-5f);
        // The world point carries the camera's own depth unchanged, hence the exact comparison.
        EXPECT_EQ(world.z, -10.0f);
        // The depth of 7 differs from the camera's on purpose: it must not shift the pixel.
        const Vec2 back = camera.WorldToScreenPoint({world.x, world.y, 7.0f});
        // 480 px cover 4.8 m, so one metre is 100 px and the 1e-5 m allowed above equals 1e-3 px
        // here.
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        const Ray ray = camera.ScreenPointToRay(c.screen);
        EXPECT_EQ(ray.origin, world);
        EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
    }
    EXPECT_EQ(camera.ViewSize(), (Vec2{2.0f * halfWidth, 9.6f}));
}

TEST_F(CameraTest, AViewportPutsTheWorldIntoItsRectangleBothWays) {
    Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f});
    camera.viewportOrigin = {0, 120};
    camera.viewportSize = {540, 680};  // half height 4.8 m over 340 px
    // The scale now comes from the viewport's height, not the screen's: 4.8 * 540 / 680 is about
    // 3.81 m. Its lower edge is pixel 120 + 680 = 800.
    const float halfWidth = 4.8f * 540.0f / 680.0f;
    const Vec2 topLeft = camera.WorldToScreenPoint({-halfWidth, 4.8f, 0});
    const Vec2 bottomRight = camera.WorldToScreenPoint({halfWidth, -4.8f, 0});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 120.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.x, 540.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 800.0f, 1e-3f);
    const Vec3 back = camera.ScreenToWorldPoint({270, 800});
    EXPECT_NEAR(back.x, 0.0f, 1e-5f);
    EXPECT_NEAR(back.y, -4.8f, 1e-5f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({}, "first");
    Camera& second = MakeCamera({}, "second");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    runtime.Destroy(second.ObjectHandle());
    // Destroying takes effect within a frame, so one must run before asking again. The first
    // camera is still disabled, which leaves none.
    runtime.RunFrame();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, ATapRayFindsTheNearestColliderByDepthAndMissesEmptySpace) {
    Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f});
    const Vec2 centre{270, 480};
    // From the camera at z = -10 the plates lie at distances 18 (far), 12 (middle), -10 (behind)
    // and 9 (near).
    Plate("far", {0, 0, 8});
    ObjectRef middle = Plate("middle", {0, 0, 2});
    Plate("behind the camera", {0, 0, -20});
    ObjectRef near = Plate("near", {0.0f, 5.0f, -1.0f});  // nearer, but not under the centre yet

    std::optional<RaycastHit2D> hit = Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre));
    // Must stop the test on a miss, since the next lines dereference the hit.
    ASSERT_EQ(HitName(hit), "middle");
    EXPECT_FLOAT_EQ(hit->distance, 12.0f);
    EXPECT_EQ(hit->point, (Vec3{0, 0, 2}));

    // The plate now spans -0.5 to 1.5 on both axes and so covers the centre, at distance 9.
    near->SetPosition({0.5f, 0.5f, -1.0f});  // seen where it is now, before any physics step
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre))), "near");
    // A reach of 5 ends at z = -5, short of the near plate at z = -1.
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre), 5.0f)), "nothing")
        << "beyond reach";

    // The default mask leaves this layer out, so the ray goes on to the middle plate; asking for
    // all layers brings the near one back.
    near->SetLayer(PhysicsLayers::NameToLayer(PhysicsLayers::kIgnoreRaycast));
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre))), "middle");
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre), 100.0f, Physics2D::kAllLayers)),
              "near");

    // A trigger in the same plane loses the tie; with triggers off it is not seen at all.
    ObjectRef zone = Plate("zone", {0, 0, 2}, true);
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre))), "middle");
    // One metre closer than the middle plate, 11 against 12, so the trigger wins by depth.
    zone->SetPosition({0, 0, 1});
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre))), "zone");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre))), "middle");

    // Pixel (10, 10) is world (-2.6, 4.7), outside all the plates.
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay({10, 10}))), "nothing");
    // With the near plate on the ignored layer and triggers off, disabling the middle one leaves
    // the far plate.
    middle->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(HitName(Physics2D::GetRayIntersection(camera.ScreenPointToRay(centre))), "far");
}

TEST_F(CameraTest, RaysSeeTurnedAndScaledShapesAsDrawn) {
    ObjectRef plank = runtime.CreateObject("plank");
    plank->SetPosition({1.0f, 1.0f, 0.0f});
    plank->SetRotation(Quat::FromZDegrees(90.0f));
    plank->SetLocalScale({4.0f, 0.5f, 1.0f});
    plank->AddComponent<BoxCollider2D>();  // 4 m by 0.5 m, then stood upright
    auto hits = [](Vec2 p) { return Physics2D::GetRayIntersection({{p.x, p.y, -5.0f}, {0, 0, 1}}).has_value(); };
    // Upright, the plank covers x from 0.75 to 1.25 and y from -1 to 3. The point (2.5, 1) below
    // would be inside if the turn were ignored.
    EXPECT_TRUE(hits({1.0f, 2.9f}));
    EXPECT_TRUE(hits({1.2f, 1.0f}));
    EXPECT_FALSE(hits({1.3f, 1.0f}));
    EXPECT_FALSE(hits({2.5f, 1.0f}));
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, -0.9f}).size(), 1u);
}
