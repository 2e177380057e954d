/*
 * Drives a Runtime frame by frame and checks component callbacks, handles, parenting and
 * fixed-step hooks. Recorder components append "name:event" lines to a Journal, which tests
 * compare whole, clear between frames or filter with Only. Creation and activation act at once,
 * while Destroy waits for the end of a frame, so tests run one more frame before expecting a
 * handle to read as gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime.h"
#include "recorder.h"

using namespace Engine;
using EngineTest::EarlyRecorder;
using EngineTest::Journal;
using EngineTest::Recorder;

namespace {

// Keeps the lines ending in the suffix, in their order. The length is tested first because size()
// is unsigned: for a line shorter than the suffix the subtraction would wrap, and compare would
// throw.
Journal Only(const Journal& journal, const std::string& suffix) {
    Journal out;
    for (const auto& line : journal) {
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

TEST(Lifecycle, RunsInOrderThroughWholeFrames) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("a");
    object->AddComponent<Recorder>(journal, "a");
    // Create and enable run inside AddComponent on an active object; start waits for the first
    // frame.
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable"}));

    runtime.RunFrame();  // first frame at 1/60 s: no fixed step is due yet
    EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:update", "a:late"}));

    journal.clear();
    runtime.RunFrame();  // 2/60 s passes the first 0.02 s step
    EXPECT_EQ(journal, (Journal{"a:fixed", "a:update", "a:late"}));

    journal.clear();
    runtime.Destroy(object);
    EXPECT_TRUE(object.IsAlive()) << "destroy waits for the end of the frame";
    runtime.RunFrame();
    // The third frame reaches 3/60 = 0.05 s and passes the fixed step due at 0.04 s. The object
    // still gets this whole frame before disable and destroy.
    EXPECT_EQ(journal, (Journal{"a:fixed", "a:update", "a:late", "a:disable", "a:destroy"}));
    EXPECT_FALSE(object.IsAlive());
}

TEST(Lifecycle, ExecutionOrderPutsLowerFirstAndKeepsCreationOrderOtherwise) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    runtime.CreateObject("late")->AddComponent<Recorder>(journal, "b");
    // Added second but expected first, so creation order alone cannot satisfy the checks.
    runtime.CreateObject("early")->AddComponent<EarlyRecorder>(journal, "early");
    runtime.CreateObject("late2")->AddComponent<Recorder>(journal, "c");
    runtime.RunFrames(2);
    EXPECT_EQ(Only(journal, ":update"),
              (Journal{"early:update", "b:update", "c:update", "early:update", "b:update", "c:update"}));
    EXPECT_EQ(Only(journal, ":start"), (Journal{"early:start", "b:start", "c:start"}));
}

TEST(Lifecycle, TemplateCopyCreatesAndEnablesEverythingAtOnceInExecutionOrder) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    Template tree([&](Runtime& rt) {
        ObjectRef root = rt.CreateObject("root");
        root->AddComponent<Recorder>(journal, "root");
        // The "built" markers go into the same journal as the callbacks, which proves that no
        // callback runs until the whole tree is built.
        journal.push_back("built root");
        ObjectRef child = rt.CreateObject("child", root);
        child->AddComponent<EarlyRecorder>(journal, "child");
        journal.push_back("built child");
        return root;
    });
    ObjectRef copy = runtime.Instantiate(tree);
    // Each component gets create and enable together before the next one's turn. The child goes
    // before its parent because execution order outranks depth in the tree.
    EXPECT_EQ(journal,
              (Journal{"built root", "built child", "child:create", "child:enable", "root:create", "root:enable"}));
    ASSERT_TRUE(copy.IsAlive());
    EXPECT_TRUE(copy->FindChild("child").IsAlive());
    ObjectRef second = runtime.Instantiate(tree);
    EXPECT_NE(second, copy) << "each copy is a new tree";
}

TEST(Lifecycle, InactiveObjectsAreCreatedWhenFirstActivated) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("hidden");
    // Has to come before AddComponent, which would otherwise run create and enable at once.
    object->SetActive(false);
    auto& recorder = object->AddComponent<Recorder>(journal, "r");
    runtime.RunFrame();
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    // Activation itself runs both callbacks, without waiting for a frame.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable"}));
    runtime.RunFrame();
    EXPECT_EQ(journal.back(), "r:late");
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeOnce) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    ObjectRef parent = runtime.CreateObject("p");
    ObjectRef child = runtime.CreateObject("c", parent);
    auto& recorder = child->AddComponent<Recorder>(journal, "c");
    runtime.RunFrame();
    // Drops the first-run lines, so the count of "c:start" at the end sees only a second start.
    journal.clear();
    parent->SetActive(false);
    child->SetActive(false);  // already inactive in the hierarchy: no second disable
    EXPECT_EQ(journal, (Journal{"c:disable"}));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    // Sets the child's own flag, which has no effect until the parent is active too. Without it,
    // activating the parent below would leave the child disabled.
    child->SetActive(true);
    EXPECT_EQ(journal.size(), 1u) << "still under an inactive parent";
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c:disable", "c:enable"}));
    runtime.RunFrame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:start"), 0) << "first run happens once";
}

TEST(Lifecycle, DisabledComponentsSkipUpdatesAndStartWaitsForEnable) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("o");
    auto& recorder = object->AddComponent<Recorder>(journal, "r");
    recorder.SetEnabled(false);
    runtime.RunFrames(3);
    // Create and enable already ran inside AddComponent, so disabling adds one line, and three
    // frames then pass without start or update.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:disable"}));
    recorder.SetEnabled(true);
    runtime.RunFrame();
    EXPECT_EQ(Only(journal, ":start").size(), 1u);
    EXPECT_EQ(journal.back(), "r:late");
}

TEST(Lifecycle, DestroyInsideCreateSkipsTheRestOfTheLifecycle) {
    struct SelfDestroying : Component {
        Journal* journal = nullptr;
        // Asks for destruction while the tree is still being instantiated. Enable must then be
        // skipped, though destroy still runs at the end of the frame.
        void OnCreate() override { Runtime::Current()->Destroy(ObjectHandle()); }
        void OnEnable() override { journal->push_back("enable"); }
        void OnDestroy() override { journal->push_back("destroy"); }
    };
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    Template tree([&](Runtime& rt) {
        ObjectRef o = rt.CreateObject("dup");
        // The pointer is set after AddComponent returns. That works because a template holds
        // callbacks back until the tree is built; on a plain active object OnCreate would already
        // have run.
        o->AddComponent<SelfDestroying>().journal = &journal;
        return o;
    });
    ObjectRef copy = runtime.Instantiate(tree);
    runtime.RunFrame();
    EXPECT_EQ(journal, (Journal{"destroy"}));
    EXPECT_FALSE(copy.IsAlive());
}

TEST(Handles, ReadAsGoneOnceTheTargetIsDestroyedAndNeverResolveToANewcomer) {
    Journal journal;  // outlives the runtime, whose teardown still writes to it
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("o");
    // Refers to the component, not its object, so the checks cover both kinds of handle.
    Ref<Recorder> recorder = &object->AddComponent<Recorder>(journal, "r");
    ObjectRef child = runtime.CreateObject("child", object);
    runtime.Destroy(object);
    runtime.RunFrame();
    EXPECT_FALSE(object.IsAlive());
    EXPECT_FALSE(child.IsAlive()) << "children go with their parent";
    EXPECT_EQ(recorder.Get(), nullptr);
    // The freed slots are reused, the old handles still read as gone.
    ObjectRef next = runtime.CreateObject("next");
    Ref<Recorder> other = &next->AddComponent<Recorder>(journal, "n");
    // Destroying the parent and child freed two slots, and the newcomer may take either. With the
    // index shared, a handle needs more than its index to tell old from new.
    EXPECT_TRUE(next.Id().index == object.Id().index || next.Id().index == child.Id().index);
    EXPECT_FALSE(object.IsAlive());
    EXPECT_EQ(recorder.Get(), nullptr);
    EXPECT_EQ(other.Get(), next->GetComponent<Recorder>());
}

TEST(Handles, DieWithTheirRuntime) {
    // Declared outside the block so that it outlives the runtime it points into.
    ObjectRef object;
    {
        Runtime runtime;
        object = runtime.CreateObject("o");
        EXPECT_TRUE(object.IsAlive());
    }
    EXPECT_FALSE(object.IsAlive());
    Runtime later;
    // The first object of a new runtime can land in the same slot as the old one, so the handle
    // must also tell runtimes apart.
    later.CreateObject("o");
    EXPECT_FALSE(object.IsAlive()) << "a new runtime's objects are not the old ones";
}

namespace {
// Instance is set on creation and never cleared. It can be static because it is a Ref, which reads
// as none once the component is gone; a raw pointer would dangle.
struct Single : Component {
    static inline Ref<Single> Instance;
    void OnCreate() override { Instance = this; }
};
}  // namespace

TEST(Handles, SingletonInstanceReadsNoneAfterItsObjectIsDestroyed) {
    Runtime runtime;
    ObjectRef object = runtime.CreateObject("single");
    object->AddComponent<Single>();
    EXPECT_TRUE(Single::Instance);
    runtime.Destroy(object);
    runtime.RunFrame();
    EXPECT_FALSE(Single::Instance);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    Runtime runtime;
    ObjectRef parent = runtime.CreateObject("parent");
    parent->SetPosition({10, 5, 2});
    parent->SetRotation(Quat::FromZDegrees(90));
    parent->SetLocalScale({2, 2, 1});
    ObjectRef child = runtime.CreateObject("child");
    child->SetPosition({11, 5, 3});
    child->SetRotation(Quat::FromZDegrees(30));

    // The true asks for the world pose to be kept, so the local pose has to be recomputed from the
    // new parent.
    child->SetParent(parent, true);
    Vec3 p = child->Position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(ZDegrees(child->Rotation()), 30, 1e-4);
    EXPECT_NEAR(child->LossyScale().x, 1, 1e-6);
    // Local is relative to the turned, scaled parent.
    EXPECT_NEAR(child->LocalPosition().x, 0, 1e-5);
    // The world offset is (1, 0). Undoing the parent's 90 degree turn gives (0, -1), and dividing
    // by its scale of 2 gives (0, -0.5). The local angle is 30 - 90 = -60.
    EXPECT_NEAR(child->LocalPosition().y, -0.5, 1e-5);
    EXPECT_NEAR(ZDegrees(child->LocalRotation()), -60, 1e-4);

    // The parent moves by -10 in x, taking the child from 11 to 1.
    parent->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->Position().x, 1, 1e-5) << "the child follows its parent";

    // An empty handle as parent makes the child a root again, hence two roots below.
    child->SetParent({}, true);
    EXPECT_NEAR(child->Position().x, 1, 1e-5);
    EXPECT_EQ(runtime.RootObjects().size(), 2u);
}

TEST(Transform, RefusesACycle) {
    Runtime runtime;
    ObjectRef a = runtime.CreateObject("a");
    ObjectRef b = runtime.CreateObject("b", a);
    // Tries an object as its own parent, then a parent under its own child. Both calls return
    // quietly and leave the existing links as they were.
    b->SetParent(b);
    a->SetParent(b);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_FALSE(a->Parent().IsAlive());
}

namespace {

// Adds a fixed-step hook from inside the fixed step, or from its update (which walks another list).
struct HookAdder : Component {
    // Chooses which walk the hook is added from: true adds during the fixed step, false during
    // update.
    bool inStep = true;
    int added = 0;
    void OnFixedStep() override {
        if (inStep) Add();
    }
    void OnUpdate() override {
        if (!inStep) Add();
    }
    void Add() {
        Runtime::Current()->AddFixedStepHook([] {});
        ++added;
    }
};

}  // namespace

// A walked hook list holds pointers into itself: a debug build stops at a hook added to it during
// the walk. Another list may grow meanwhile, and a hook taken away during the walk (even by
// itself) stops running and goes after it.
TEST(LifecycleDeathTest, AHookListChangedWhileItIsWalkedIsRefused) {
    // This style re-runs the test from its start in a child process instead of carrying on from a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two frames are needed because the first fixed step falls in the second. With NDEBUG defined,
    // the macro simply runs the statement and expects no death.
    EXPECT_DEBUG_DEATH(
        {
            Runtime runtime;
            runtime.CreateObject("adder")->AddComponent<HookAdder>();
            runtime.RunFrames(2);
        },
        "hook list changed while it was walked");

    Runtime runtime;
    HookAdder& adder = runtime.CreateObject("adder")->AddComponent<HookAdder>();
    // Set before the first frame, so this adder never touches the hook list during a fixed step.
    adder.inStep = false;
    runtime.RunFrames(3);
    EXPECT_EQ(adder.added, 3);
    int runs = 0;
    int id = 0;
    // The id is captured by reference because it is known only after the lambda has been passed
    // in. The hook first runs in a later frame, when id has been assigned.
    id = runtime.AddFixedStepHook([&] {
        ++runs;
        runtime.RemoveFixedStepHook(id);
    });
    int others = 0;
    runtime.AddFixedStepHook([&] { ++others; });
    // Frames 4 to 13 run from 0.05 s to about 0.217 s and hold eight fixed steps, so a hook that
    // failed to go would run more than once.
    runtime.RunFrames(10);
    EXPECT_EQ(runs, 1) << "taken away by its own run";
    EXPECT_GT(others, 1) << "the hook after it still runs every step";
}
