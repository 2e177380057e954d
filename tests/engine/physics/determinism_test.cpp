/*
 * Plays one scripted 600-frame level twice in the same process and demands identical results to
 * the last bit. Each run builds its own Runtime, creates objects in the same order and makes its
 * changes at fixed frame numbers. Layers and gravity are global, so a run resets them at both
 * ends; otherwise the layer change of the first would leak into the second.
 */
#include <bit>
#include <cstdint>

#include "physics_fixture.h"

using namespace PhysicsTest;

namespace {

struct Outcome {
    // Seven words per piece, position then rotation. Comparing bits tells 0.0 from -0.0 and lets a
    // NaN equal itself, which comparing floats would not.
    std::vector<std::uint32_t> poseBits;
    std::vector<std::string> journal;
};

// A busy little level: a pile of mixed shapes, a kinematic sweeper, a layer change and a trigger.
Outcome Run600Frames() {
    ResetPhysicsSettings();
    // Declared before the runtime so that it is destroyed after it: the journal components hold a
    // reference to its list.
    Outcome out;
    Runtime runtime;
    auto make = [&](const char* name, Vec3 at) {
        ObjectRef o = runtime.CreateObject(name);
        o->SetPosition(at);
        return o;
    };
    ObjectRef ground = make("ground", {0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>().SetSize({20, 1});
    ObjectRef zone = make("zone", {6, 1, 0});
    auto& zoneShape = zone->AddComponent<BoxCollider2D>();
    zoneShape.SetSize({2, 2});
    zoneShape.SetTrigger(true);
    zone->AddComponent<ContactJournal>(out.journal, "zone");

    std::vector<ObjectRef> pieces;
    for (int i = 0; i < 12; ++i) {
        // Piece 11, for example, starts at (1.95, 13.1, 1.1), turned by 77 degrees, with a mass of
        // 3.25.
        ObjectRef o = make("piece", {-3.0f + 0.45f * i, 1.0f + 1.1f * i, 0.1f * i});
        o->SetRotation(Quat::FromZDegrees(7.0f * i));
        o->AddComponent<Rigidbody2D>().SetMass(0.5f + 0.25f * i);
        switch (i % 3) {
            case 0: o->AddComponent<BoxCollider2D>().SetSize({1.0f, 0.6f}); break;
            case 1: o->AddComponent<CircleCollider2D>().SetRadius(0.4f); break;
            default: o->AddComponent<PolygonCollider2D>().SetPoints({{-0.5f, -0.4f}, {0.5f, -0.4f}, {0.0f, 0.6f}}); break;
        }
        o->AddComponent<ContactJournal>(out.journal, "piece" + std::to_string(i));
        pieces.push_back(o);
    }
    ObjectRef carrier = make("carrier", {-8, 0.5f, 0});
    ObjectRef sweeper = make("sweeper", {-8, 0.5f, 0});
    sweeper->SetParent(carrier);
    sweeper->AddComponent<Rigidbody2D>().SetBodyType(BodyType2D::Kinematic);
    sweeper->AddComponent<BoxCollider2D>().SetSize({0.5f, 1.0f});

    for (int frame = 1; frame <= 600; ++frame) {
        // The carrier pulls its kinematic child along by 0.04 m a frame and ends at x = -8 + 0.04
        // * 400 = 8.
        if (frame > 200) carrier->SetPosition({-8.0f + 0.04f * (frame - 200), 0.5f, 0});
        if (frame == 300) pieces[4]->SetLayer(PhysicsLayers::NameToLayer("TempLayer"));
        // The names stay as they are; the new ignored pair changes the filtering of piece 4 while
        // the level is running.
        if (frame == 301) PhysicsLayers::Configure(PhysicsLayers::Names(), {{"TempLayer", "Default"}});
        runtime.RunFrame();
    }
    for (const ObjectRef& o : pieces) {
        const Vec3 p = o->Position();
        const Quat q = o->Rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) out.poseBits.push_back(std::bit_cast<std::uint32_t>(f));
    }
    ResetPhysicsSettings();
    return out;
}

}  // namespace

TEST(Determinism, TwoIdentical600FrameRunsGiveTheSameBits) {
    const Outcome first = Run600Frames();
    const Outcome second = Run600Frames();
    EXPECT_EQ(first.poseBits, second.poseBits);
    EXPECT_EQ(first.journal, second.journal);
    // Two empty journals would be equal too, so this makes sure there was something to compare.
    EXPECT_GT(first.journal.size(), 20u) << "the run did make contacts";
}
