// The object pool and its flying bodies, through whole frames.

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "mechanisms/pool/rigidbody_pool.h"
#include "mechanisms/pool/rigidbody_pool_emitter.h"
#include "mechanisms/pool/scene_object_pool.h"

using namespace Zorvik::Brikolt;

namespace {

// As a fixture member the runtime is new for each test and outlives the pools, which are locals of
// the test body.
struct PoolFixture : ::testing::Test {
    Engine::Runtime runtime;
};

}  // namespace

TEST_F(PoolFixture, GrowsByBatchesAndReusesReturnedObjects) {
    // Three objects at the start, then batches of two. With no factory the pool makes its own,
    // named PooledObject and a number.
    SceneObjectPool<> pool(nullptr, 3, 2, {});
    EXPECT_EQ(pool.ObjectCount(), 3);
    EXPECT_EQ(pool.AvailableCount(), 3);
    EXPECT_EQ(pool.Container()->Name(), "SceneObjectPool");
    std::vector<PoolableItem*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool.GetObject());
    EXPECT_EQ(pool.AvailableCount(), 0);
    EXPECT_TRUE(taken[0]->Object().ActiveSelf());
    EXPECT_EQ(taken[0]->Object().Name(), "PooledObject 0");
    // Nothing is left, so a batch is made: 3 + 2 = 5 objects, one handed out, one still available.
    PoolableItem* fourth = pool.GetObject();
    EXPECT_EQ(pool.ObjectCount(), 5);
    EXPECT_EQ(pool.AvailableCount(), 1);

    fourth->ReturnToPool();
    EXPECT_EQ(pool.AvailableCount(), 2);
    EXPECT_FALSE(fourth->Object().ActiveSelf());
    EXPECT_EQ(pool.GetObject(), fourth) << "the first inactive one in the pool's order";
    pool.ReturnAllObjects();
    EXPECT_EQ(pool.AvailableCount(), 5);
    EXPECT_EQ(pool.ObjectCount(), 5);
}

TEST_F(PoolFixture, EmptyPoolMakesItsFirstBatchOnTheFirstGet) {
    // Declared before the pool because the factory holds it by reference.
    int made = 0;
    SceneObjectPool<> pool([&] { return runtime.CreateObject("Made " + std::to_string(made++)); }, 0, 4, {});
    EXPECT_EQ(pool.ObjectCount(), 0);
    PoolableItem* item = pool.GetObject();
    // The whole batch of 4 is made at once, and the first of them is handed out.
    EXPECT_EQ(pool.ObjectCount(), 4);
    EXPECT_EQ(pool.AvailableCount(), 3);
    EXPECT_EQ(item->Object().Name(), "Made 0");
    EXPECT_EQ(item->Object().Parent(), pool.Container());
}

TEST_F(PoolFixture, BadCallsThrowOrLogAndChangeNothing) {
    // A try block rather than EXPECT_THROW, so that the parameter name and the text can be read.
    // The constructor reports batchSize, the setter below m_batchSize.
    try {
        SceneObjectPool<> bad(nullptr, 1, 0, {});
        FAIL() << "a batch of 0 was accepted";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "batchSize");
        EXPECT_STREQ(e.what(), "Batch size must be greater than zero");
    }
    SceneObjectPool<> pool(nullptr, 2, 3, {});
    try {
        pool.SetBatchSize(0);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "m_batchSize");
    }
    EXPECT_EQ(pool.BatchSize(), 3);
    EXPECT_THROW(pool.ReturnObject(nullptr), ArgumentNullError);
    EXPECT_THROW(pool.Remove(nullptr), ArgumentNullError);

    Engine::Log::Capture capture;
    PoolableItem* item = pool.GetObject();
    pool.ReturnObject(item);
    // The second return is logged and not counted: 2 objects give 2 available, not 3.
    pool.ReturnObject(item);
    EXPECT_TRUE(capture.Contains("Object is not managed by the pool or is already inactive."));
    EXPECT_EQ(pool.AvailableCount(), 2);

    SceneObjectPool<RigidbodyPool> bodies(nullptr, nullptr, 1, 1, {}, false);
    RigidbodyPool* body = bodies.GetObject();
    try {
        pool.ReturnObject(body);  // a RigidbodyPool is a PoolableItem: accepted by the plain pool's type test
    } catch (...) {
        FAIL();
    }
    // The other way round is refused: a plain item is no RigidbodyPool, so ReturnObject throws,
    // while Remove only logs and keeps the count.
    PoolableItem* plain = pool.GetObject();
    EXPECT_THROW(bodies.ReturnObject(plain), std::invalid_argument);
    bodies.Remove(plain);
    EXPECT_TRUE(capture.Contains("Object is not a PoolableItem"));
    EXPECT_EQ(bodies.ObjectCount(), 1);
}

TEST_F(PoolFixture, RemovingAndOutsideDestructionKeepTheCountsRight) {
    SceneObjectPool<> pool(nullptr, 3, 1, {});
    PoolableItem* active = pool.GetObject();
    // Kept because the component pointer cannot be used once the object is gone; the handle turns
    // false instead.
    Engine::ObjectRef activeObject = active->ObjectHandle();
    pool.Remove(active);
    EXPECT_EQ(pool.ObjectCount(), 2);
    EXPECT_EQ(pool.AvailableCount(), 2) << "an active one leaves the available count alone";
    runtime.RunFrame();
    EXPECT_FALSE(activeObject);

    PoolableItem* next = pool.GetObject();
    // Back in the pool first, so that this removal hits an inactive object: 2 available become 1,
    // and one object remains.
    pool.ReturnObject(next);
    pool.Remove(next);
    EXPECT_EQ(pool.AvailableCount(), 1) << "an inactive one lowers it";

    // Destroyed by something else: the pool forgets it.
    PoolableItem* outside = pool.GetObject();
    runtime.Destroy(outside->ObjectHandle());
    runtime.RunFrame();
    EXPECT_EQ(pool.ObjectCount(), 0);
    EXPECT_EQ(pool.AvailableCount(), 0);
    EXPECT_NE(pool.GetObject(), nullptr) << "and grows again";
    pool.RemoveAll();
    EXPECT_EQ(pool.ObjectCount(), 0);
}

TEST_F(PoolFixture, ContainerSurvivesSceneLoadsWhenAsked) {
    // The last argument asks for a container that outlives scene loads. The pool is held by
    // pointer so that the test can destroy it while the runtime still runs.
    auto pool = std::make_unique<SceneObjectPool<RigidbodyPool>>(nullptr, nullptr, 2, 1, Engine::ObjectRef(), true);
    EXPECT_TRUE(runtime.IsPersistent(*pool->Container().Get()));
    pool.reset();  // destroying the pool removes what it made
    runtime.RunFrame();
    EXPECT_EQ(runtime.FindComponents<RigidbodyPool>().size(), 0u);
}

TEST_F(PoolFixture, BodyFliesAheadForItsLifetimeThenParksAtTheOrigin) {
    SceneObjectPool<RigidbodyPool> pool(
        nullptr, [](RigidbodyPool& body) { body.speed = 3; }, 1, 1, {}, false);
    RigidbodyPool* body = pool.GetObject();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->lifeTimer, 2.0f);
    // Forward (+z) turned to point up the screen.
    body->Object().SetLocalRotation(Engine::Quat::AxisAngle({1, 0, 0}, -3.14159265f / 2));
    body->Object().SetLocalPosition({1, 1, 0});
    // One second at speed 3 takes it from y = 1 to y = 4.
    runtime.RunFrames(60);
    EXPECT_NEAR(body->Object().Position().y, 4.0f, 0.05f);
    EXPECT_NEAR(body->Object().Position().x, 1.0f, 1e-4);
    EXPECT_EQ(body->IsActive, true);
    // 119 frames so far, one short of the 2 s lifetime.
    runtime.RunFrames(59);
    EXPECT_EQ(body->IsActive, true);
    // Frame 120 brings the timer to 0, give or take the rounding of 120 float subtractions.
    runtime.RunFrames(1);
    // One extra frame is allowed for that rounding, no more.
    if (body->IsActive == true) runtime.RunFrames(1);
    EXPECT_EQ(body->IsActive, false);
    EXPECT_FALSE(body->Object().ActiveSelf());
    // Position and rotation are reset, so the next user does not inherit the old flight.
    EXPECT_EQ(body->Object().Position(), (Engine::Vec3{0, 0, 0}));
    EXPECT_EQ(body->Object().Rotation(), Engine::Quat::Identity());
    EXPECT_EQ(pool.AvailableCount(), 1);
}

TEST_F(PoolFixture, EmitterBodiesFlyExpireAndAreReused) {
    Engine::ObjectRef shape = runtime.CreateObject("Shape");
    Engine::ObjectRef emitterObject = runtime.CreateObject("Emitter");
    emitterObject->SetPosition({0, 1, 0});
    auto& emitter = emitterObject->AddComponent<RigidbodyPoolEmitter>();
    emitter.shape = shape;
    // Bodies leave at 0.25 s and 0.5 s, so 30 frames bring two. Three directions over 90 degrees
    // lie 45 degrees apart.
    emitter.interval = 0.25f;
    emitter.lifeTime = 0.9f;
    emitter.speed = 2;
    emitter.directions = 3;
    emitter.fanDegrees = 90;
    runtime.RunFrames(30);  // half a second: two bodies out
    const auto* pool = emitter.Pool();
    ASSERT_NE(pool, nullptr);
    std::vector<RigidbodyPool*> out;
    for (RigidbodyPool* body : runtime.FindComponents<RigidbodyPool>()) {
        if (body->IsActive == true) out.push_back(body);
    }
    ASSERT_EQ(out.size(), 2u);
    // The first went up and to the right, the second straight up, both from the emitter.
    EXPECT_GT(out[0]->Object().Position().x, 0.3f);
    // After 0.25 s at speed 2 the first has gone 0.5 units; at 45 degrees that is about 0.35 both
    // right and up, hence the bounds 0.3 and 1.3.
    EXPECT_GT(out[0]->Object().Position().y, 1.3f);
    EXPECT_NEAR(out[1]->Object().Position().x, 0.0f, 1e-4);
    EXPECT_NEAR(out[0]->Object().Position().z, 0.0f, 1e-4) << "flat on the screen";

    // Four bodies fly at once at most (0.9 s of life, one every 0.25 s): the pool stops there.
    runtime.RunFrames(600);
    // 0.9 / 0.25 = 3.6, so by the time a fifth body is due an expired one is there to reuse.
    EXPECT_EQ(pool->ObjectCount(), 4);
    int flying = 0;
    for (RigidbodyPool* body : runtime.FindComponents<RigidbodyPool>()) {
        if (body->IsActive == true) {
            ++flying;
            // A body cannot be further out than speed times lifetime, 2 * 0.9 = 1.8; the 0.05
            // leaves room for about one frame more.
            EXPECT_LT(Engine::Length(body->Object().Position() - Engine::Vec3{0, 1, 0}), 2 * 0.9f + 0.05f)
                << "none outlives its time";
        }
    }
    EXPECT_EQ(flying, pool->ObjectCount() - pool->AvailableCount());

    // The pool goes with its emitter, so the pointer taken above must not be used after this.
    runtime.Destroy(emitterObject);
    runtime.RunFrame();
    EXPECT_EQ(runtime.FindComponents<RigidbodyPool>().size(), 0u) << "the bodies go with their emitter";
}
