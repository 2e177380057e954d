/*
 * Checks which contact and trigger notifications reach which listeners, in what order, and what a
 * handler may do while it is being called. The tests drop bodies onto a static ground, run frames
 * and compare the text lines that ContactJournal components append to one shared list.
 * Notifications go out after the physics step, so a handler can stop a body, destroy objects or
 * replace the scene. A journal is cleared midway where just the later changes should count.
 */
#include <algorithm>

#include "physics_fixture.h"

using namespace PhysicsTest;

namespace {

struct ContactsTest : PhysicsFixture {
    // Listeners of one test write here by reference, so the order of lines across objects is the
    // order of delivery.
    std::vector<std::string> journal;

    ContactJournal& Listen(ObjectRef o, std::string tag) {
        return o->AddComponent<ContactJournal>(journal, std::move(tag));
    }

    // Compares whole lines: tag, event and the other object's name must all match.
    long Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
};

}  // namespace

TEST_F(ContactsTest, CollisionEnterAndExitReachBothSidesAfterTheStep) {
    // Made before the ball, so its collider is the older one and its side is told first. Its top
    // lies at y = 0.
    ObjectRef ground = Ground();
    ObjectRef ball = runtime.CreateObject("ball");
    ball->SetPosition({0.0f, 2.0f, 0.0f});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    ContactJournal& onBall = Listen(ball, "ball");
    Listen(ground, "ground");
    // If a disabled listener were called, a "disabled enter ground" line would break the exact
    // comparison below.
    Listen(ball, "disabled").SetEnabled(false);

    runtime.RunFrames(120);
    // The older collider's side hears it first.
    EXPECT_EQ(journal, (std::vector<std::string>{"ground enter ball", "ball enter ground"}));
    // The journal copied this inside its handler, so it can still be read after the frames. It is
    // told from the ball's side: collider is the ball's own, otherCollider the ground's.
    const Collision2D& hit = onBall.lastEnter;
    EXPECT_EQ(hit.collider.Get(), ball->GetComponent<Collider2D>());
    EXPECT_EQ(hit.otherCollider.Get(), ground->GetComponent<Collider2D>());
    EXPECT_FALSE(hit.otherRigidbody) << "the ground is static";
    EXPECT_NEAR(hit.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "from the ground toward the ball";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // Free fall reaches 4 m/s after 16 / (2 * 9.81), about 0.82 m, less than this ball drops.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f) << "the ground comes up at the falling ball (before the bounce is solved)";
    EXPECT_GT(onBall.stays, 10) << "stays on every step while resting";

    journal.clear();
    // Kinematic first, so that gravity does not pull the ball back down once it is lifted off the
    // ground.
    Body(ball).SetKinematic(true);
    ball->SetPosition({0.0f, 5.0f, 0.0f});
    runtime.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"ground exit ball", "ball exit ground"}));
}

TEST_F(ContactsTest, ListenersOnTheBodysObjectHearItsChildColliders) {
    Ground();
    ObjectRef crate = runtime.CreateObject("crate");
    crate->SetPosition({0.0f, 3.0f, 0.0f});
    crate->AddComponent<Rigidbody2D>();
    ObjectRef foot = runtime.CreateObject("foot", crate);
    foot->SetLocalPosition({0.5f, -0.5f, 0.0f});
    foot->AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    // The crate has no collider of its own; the foot's collider finds the body on its parent.
    ASSERT_EQ(foot->GetComponent<Collider2D>()->AttachedRigidbody(), &Body(crate));
    // Added before the foot's listener, yet heard after it: the collider's own object comes first,
    // then the body's object.
    Listen(crate, "crate");
    Listen(foot, "foot");
    runtime.RunFrames(120);
    EXPECT_EQ(journal, (std::vector<std::string>{"foot enter ground", "crate enter ground"}));
    // Half of the foot's 0.5 m height above the ground's top at 0.
    EXPECT_NEAR(foot->Position().y, 0.25f, 0.02f) << "the child collider carries the body";
}

TEST_F(ContactsTest, ATriggerEnterIsDeliveredAfterTheStepAndItsHandlerMayStopTheBody) {
    ObjectRef zone = Ground({0.0f, -2.0f, 0.0f}, {6.0f, 2.0f}, "zone");
    // As a trigger the zone reports the piece but does not hold it up.
    zone->GetComponent<Collider2D>()->SetTrigger(true);
    ObjectRef piece = Box({0.0f, 1.0f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "piece");
    Listen(piece, "piece");
    ContactJournal& onZone = Listen(zone, "zone");
    float stoppedAt = 0.0f;
    onZone.onTriggerEnter = [&](Collider2D& other) {
        Rigidbody2D* body = other.AttachedRigidbody();
        // Kinematic takes the body out of gravity's reach; the zero velocity takes away the speed
        // it gathered while falling.
        body->SetKinematic(true);
        body->SetVelocity({0.0f, 0.0f});
        stoppedAt = other.Object().Position().y;
    };

    runtime.RunFrames(120);
    ASSERT_EQ(Count("zone trigger-enter piece"), 1);
    EXPECT_EQ(Count("piece trigger-enter zone"), 1) << "both sides hear it";
    EXPECT_TRUE(Body(piece).IsKinematic());
    EXPECT_EQ(piece->Position().y, stoppedAt) << "it stays where the handler stopped it";
    // The zone's top is at -2 + 1 = -1 and the piece reaches 0.5 below its centre, so they first
    // overlap at a centre of -0.5. The lower bound leaves room for the distance fallen within a
    // step.
    EXPECT_LT(stoppedAt, -0.4f);
    EXPECT_GT(stoppedAt, -1.6f);
}

TEST_F(ContactsTest, SwitchingBodyTypeOnAPairThatStillTouchesReportsNothing) {
    Ground();
    // The boxes start stacked without a gap: the lower spans 0 to 1 and the upper 1 to 2.
    ObjectRef lower = Box({0.0f, 0.5f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "lower");
    ObjectRef upper = Box({0.0f, 1.5f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "upper");
    Listen(upper, "upper");
    runtime.RunFrames(60);
    ASSERT_EQ(Count("upper enter lower"), 1);
    journal.clear();

    Body(upper).SetKinematic(true);
    runtime.RunFrames(10);
    // The upper box turns dynamic before the lower turns kinematic, so the two are not kinematic
    // at the same time, which would end their contact.
    Body(upper).SetKinematic(false);
    Body(lower).SetKinematic(true);
    runtime.RunFrames(10);
    // The message is built only on failure, when the journal has a first line to show.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(ContactsTest, DestroyingAndDisablingFromAHandlerIsSafe) {
    Ground();
    // The boxes stand 2 m apart and are 1 m wide, so each meets the ground and not its neighbours.
    ObjectRef a = Box({-2.0f, 1.0f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "a");
    ObjectRef b = Box({2.0f, 1.0f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "b");
    ObjectRef c = Box({0.0f, 1.0f, 0.0f}, BodyType2D::Dynamic, {1, 1}, "c");
    // a destroys itself and the ground, b disables its own collider, c's body is removed.
    Listen(a, "a").onCollisionEnter = [&](const Collision2D& hit) {
        // Destruction waits for the end of the frame, so the ground is still there when the other
        // boxes' notifications name it.
        runtime.Destroy(a);
        runtime.Destroy(hit.otherCollider->ObjectHandle());
    };
    Listen(b, "b").onCollisionEnter = [&](const Collision2D&) { b->GetComponent<Collider2D>()->SetEnabled(false); };
    // Removes just the body component; the object, its collider and its listener live on.
    Listen(c, "c").onCollisionEnter = [&](const Collision2D&) { runtime.Destroy(*c->GetComponent<Rigidbody2D>()); };

    runtime.RunFrames(120);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_EQ(Count("a enter ground"), 1);
    EXPECT_EQ(Count("b enter ground"), 1) << "the ground lives until the end of the frame";
    EXPECT_EQ(Count("c enter ground"), 1);
    EXPECT_LT(b->Position().y, -5.0f) << "without its collider b falls through";
    EXPECT_FALSE(c->GetComponent<Collider2D>()->AttachedRigidbody()) << "c's collider stands alone now";
    EXPECT_TRUE(c->GetComponent<Collider2D>()->HasShape());
}

TEST_F(ContactsTest, ReplacingTheSceneFromAHandlerTakesTheWorldAwayAfterTheStep) {
    int emptyScene = runtime.Scenes().Register("empty", [](Runtime&) {});
    // The builder runs on each activation. It makes the box before the ground, so the box's side
    // is told first and its handler replaces the scene before the ground's turn.
    int pileScene = runtime.Scenes().Register("pile", [&](Runtime& rt) {
        ObjectRef box = rt.CreateObject("box");
        box->SetPosition({0.0f, 1.0f, 0.0f});
        box->AddComponent<Rigidbody2D>();
        box->AddComponent<BoxCollider2D>();
        box->AddComponent<ContactJournal>(journal, "box").onCollisionEnter = [&rt, emptyScene](const Collision2D&) {
            rt.Scenes().ActivateNow(emptyScene);
        };
        ObjectRef ground = rt.CreateObject("ground");
        ground->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider2D>().SetSize({10.0f, 1.0f});
        ground->AddComponent<ContactJournal>(journal, "ground");
    });
    runtime.Scenes().ActivateNow(pileScene);
    // The box's underside falls 0.5 m, which takes about 0.32 s or some 19 frames, so the contact
    // falls well within the run.
    runtime.RunFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"box enter ground"})) << "the ground went before hearing it";
    EXPECT_FALSE(Physics2D::HasWorld());
    // The journal is not cleared, so the second landing brings the count to 2.
    runtime.Scenes().ActivateNow(pileScene);
    runtime.RunFrames(60);
    EXPECT_EQ(Count("box enter ground"), 2) << "a fresh world for the new scene";
}

namespace {

// Hears enters and stays but does not ask for stays.
class QuietListener : public Component, public ContactListener2D {
public:
    void OnCollisionEnter2D(const Collision2D& /*collision*/) override { ++enters; }
    // Would count a stay if one came. WantsStays is not overridden here, so the base class's
    // answer applies.
    void OnCollisionStay2D(const Collision2D& /*collision*/) override { ++stays; }
    int enters = 0;
    int stays = 0;
};

}  // namespace

TEST_F(ContactsTest, StaysGoOnlyToListenersThatAskForThem) {
    Ground();
    ObjectRef ball = Box({0.0f, 1.0f, 0.0f});
    auto& quiet = ball->AddComponent<QuietListener>();
    // Both listeners sit on one object, which shows that the wish for stays is asked of each
    // listener and not of the object.
    ContactJournal& asking = Listen(ball, "ball");
    runtime.RunFrames(120);
    EXPECT_EQ(quiet.enters, 1);
    EXPECT_EQ(quiet.stays, 0) << "it never asked";
    EXPECT_GT(asking.stays, 10) << "its neighbour on the same object did";
}

TEST_F(ContactsTest, AListenerAddedLaterIsHeardAndOneTakenAwayIsNot) {
    Ground();
    ObjectRef box = Box({0.0f, 0.5f, 0.0f});
    runtime.RunFrames(60);
    ASSERT_FALSE(Body(box).IsAwakeInWorld()) << "resting before anyone listens";

    // Added to a pair that already touches: its list is built with it, and the touch is new to it.
    ContactJournal& late = Listen(box, "late");
    runtime.RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"late enter ground"}));
    EXPECT_GT(late.stays, 0);

    runtime.Destroy(late);
    // Lets the removal take effect; clearing afterwards drops whatever was written until then.
    runtime.RunFrames(1);
    journal.clear();
    // Lifting the box ends the touch, which would have given "late exit ground".
    Body(box).SetKinematic(true);
    box->SetPosition({0.0f, 5.0f, 0.0f});
    runtime.RunFrames(3);
    EXPECT_TRUE(journal.empty()) << "the destroyed listener hears nothing more";
}
