// The game's fixed step against bare Box2D 2.4.1 stepping the same bodies: boxes dropped in a
// grid onto a ground, beside a trigger pit with a listener, as a level has them.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "counting_allocator.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_listener2d.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"
#include "interleaved.h"

namespace {

using namespace Engine;

constexpr float kBox = 0.5f;
// Centre to centre, so neighbouring boxes start 0.6 - 0.5 = 0.1 apart and none overlaps another.
constexpr float kSpacing = 0.6f;
constexpr int kColumnsPer40 = 8;
constexpr int kMovingSteps = 50;  // a drop and its first bounces, then the scene is built again

// 40 boxes make 8 columns of 5 rows, 640 make 32 columns of 20.
int Columns(int count) { return count <= 40 ? kColumnsPer40 : 32; }

// Fills rows from the left, bottom row first, centred on x = 0. With 40 boxes left is -0.5 * 0.6 *
// 7 = -2.1, so box 0 starts at (-2.1, 0.6) and box 9 at (-1.5, 1.2). The ground's top is at y = 0,
// so the lowest boxes fall 0.35 before they touch it.
Vec2 Slot(int i, int count) {
    const int columns = Columns(count);
    const float left = -0.5f * kSpacing * static_cast<float>(columns - 1);
    return {left + kSpacing * static_cast<float>(i % columns), 0.6f + kSpacing * static_cast<float>(i / columns)};
}

// Leaves about 2 units of ground beyond the outer columns' cells on each side: 40 boxes give 0.6 *
// 8 + 4 = 8.8.
float GroundWidth(int count) { return kSpacing * static_cast<float>(Columns(count)) + 4.0f; }

class PitListener : public Component, public ContactListener2D {
public:
    void OnTriggerEnter2D(Collider2D& /*other*/) override { ++entered; }
    int entered = 0;
};

// The game's side: a runtime at 50 frames per second, so that every frame is one fixed step.
struct GameScene {
    explicit GameScene(int count) {
        runtime.Time().SetTargetFrameRate(50);
        ObjectRef ground = runtime.CreateObject("ground");
        ground->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider2D>().SetSize({GroundWidth(count), 1.0f});
        ObjectRef pit = runtime.CreateObject("pit");
        // For 40 boxes the ground ends at x = 4.4 and the pit begins at 8.8 - 1 = 7.8, so the two
        // do not touch.
        pit->SetPosition({GroundWidth(count), -2.0f, 0.0f});
        auto& trigger = pit->AddComponent<BoxCollider2D>();
        trigger.SetSize({2.0f, 1.0f});
        trigger.SetTrigger(true);
        pit->AddComponent<PitListener>();
        for (int i = 0; i < count; ++i) {
            ObjectRef piece = runtime.CreateObject("piece");
            const Vec2 at = Slot(i, count);
            piece->SetPosition({at.x, at.y, 0.0f});
            bodies.push_back(&piece->AddComponent<Rigidbody2D>());
            piece->AddComponent<BoxCollider2D>().SetSize({kBox, kBox});
        }
        // BareScene's constructor ends with a step too, so both sides have taken one when
        // measuring starts.
        runtime.RunFrame();
    }
    void Step() { runtime.RunFrame(); }
    [[nodiscard]] bool Resting() const {
        for (const Rigidbody2D* b : bodies) {
            if (b->IsAwakeInWorld()) return false;
        }
        return true;
    }
    Runtime runtime;
    std::vector<Rigidbody2D*> bodies;
};

// The reference: the same bodies in a bare world, stepped as the game steps it.
struct BareScene {
    explicit BareScene(int count) : world(b2Vec2(Physics2D::Gravity().x, Physics2D::Gravity().y)) {
        b2BodyDef groundDef;
        groundDef.position.Set(0.0f, -0.5f);
        b2PolygonShape groundShape;
        // SetAsBox takes half extents where the game's SetSize takes full ones, hence the halves
        // here and below.
        groundShape.SetAsBox(0.5f * GroundWidth(count), 0.5f);
        // A fixture made straight from a shape gets Box2D's default friction of 0.2, so 0.4 has to
        // be set afterwards.
        world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0.0f)->SetFriction(0.4f);
        b2BodyDef pitDef;
        pitDef.position.Set(GroundWidth(count), -2.0f);
        b2PolygonShape pitShape;
        pitShape.SetAsBox(1.0f, 0.5f);
        b2FixtureDef pitFixture;
        pitFixture.shape = &pitShape;
        pitFixture.isSensor = true;
        world.CreateBody(&pitDef)->CreateFixture(&pitFixture);
        // One shape serves every body, because CreateFixture clones it.
        b2PolygonShape box;
        box.SetAsBox(0.5f * kBox, 0.5f * kBox);
        for (int i = 0; i < count; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            const Vec2 at = Slot(i, count);
            def.position.Set(at.x, at.y);
            def.angularDamping = 0.05f;
            b2FixtureDef fixture;
            fixture.shape = &box;
            // The area is 0.25, so the density is 4 and the mass 4 * 0.25 = 1.
            fixture.density = 1.0f / (kBox * kBox);  // one kilogram, as the game's pieces weigh
            fixture.friction = 0.4f;
            b2Body* body = world.CreateBody(&def);
            body->CreateFixture(&fixture);
            // The world owns the bodies; these pointers are good only while it lives.
            bodies.push_back(body);
        }
        Step();
    }
    // 8 velocity and 3 position iterations.
    void Step() { world.Step(static_cast<float>(Clock::kFixedStep), 8, 3); }
    [[nodiscard]] bool Resting() const {
        for (const b2Body* b : bodies) {
            if (b->IsAwake()) return false;
        }
        return true;
    }
    b2World world;
    std::vector<b2Body*> bodies;
};

template <class Scene>
bool Settle(Scene& scene) {
    // The cap keeps a pile that never sleeps from looping forever. Asking again after the loop
    // also accepts a scene that came to rest on the very last step.
    for (int i = 0; i < 2000 && !scene.Resting(); ++i) scene.Step();
    return scene.Resting();
}

void Moving(benchmark::State& state, int count) {
    auto game = std::make_unique<GameScene>(count);
    auto bare = std::make_unique<BareScene>(count);
    int steps = 0;
    Bench::MeasureInterleaved(
        state, [&] { game->Step(); }, [&] { bare->Step(); },
        [&] {
            // The first 49 calls return here and the 50th rebuilds both scenes, so the boxes are
            // not timed long after they have settled.
            if (++steps < kMovingSteps) return;
            steps = 0;
            // Both old scenes go first: assignment alone would build the new GameScene while the
            // old one and its Runtime were still alive.
            game.reset();
            bare.reset();
            game = std::make_unique<GameScene>(count);
            bare = std::make_unique<BareScene>(count);
        });
}

void PhysicsMoving(benchmark::State& state) { Moving(state, 40); }
BENCHMARK(PhysicsMoving)->Name("physics_moving");

void Physics640(benchmark::State& state) { Moving(state, 640); }
BENCHMARK(Physics640)->Name("physics_640");

void PhysicsResting(benchmark::State& state) {
    GameScene game(40);
    BareScene bare(40);
    // Both sides must be asleep before timing, or one would be solving contacts while the other
    // idles.
    if (!Settle(game) || !Settle(bare)) return state.SkipWithError("the boxes never came to rest");
    Bench::MeasureInterleaved(
        state, [&] { game.Step(); }, [&] { bare.Step(); });
}
BENCHMARK(PhysicsResting)->Name("physics_resting");

void AllocationsResting(benchmark::State& state) {
    GameScene game(40);
    if (!Settle(game)) return state.SkipWithError("the boxes never came to rest");
    // Settle stops right after the step that put the last piece to sleep; this one already starts
    // with all of them asleep.
    game.Step();
    std::uint64_t allocations = 0, steps = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        game.Step();
        allocations += Bench::AllocationCount() - before;
        ++steps;
    }
    // The mean per step: one allocation every other step would give 0.5.
    state.counters["ratio"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(AllocationsResting)->Name("allocations_resting");

}  // namespace
