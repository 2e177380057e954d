#pragma once
// What Rigidbody2D and Collider2D keep of Box2D. Internal to the physics bridge: part of the
// world's bookkeeping, so its plain pointers never outlive what they point at (a body orphans its
// colliders before it goes; the world outlives every component that holds it).

#include <cstdint>
#include <vector>

#include "engine/object_id.h"
#include "engine/physics/collider_def.h"
#include "engine/physics/detail/box2d_handles.h"
#include "engine/physics/detail/pose2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine::detail {

class World;

/// The contact listeners of a collider: components on its object, then on its body's object.
struct ContactListenerList {
    struct Entry {
        ComponentId id;
        bool stays = false;
    };
    std::vector<Entry> entries;
    bool anyStays = false;
    // It holds while no component came or went anywhere and the collider kept its body.
    bool built = false;
    std::uint64_t epoch = 0;
};

struct BodyState {
    World* world = nullptr;
    BodyHandle body;
    JointHandle freezeJoint;  // reset before `body`: Box2D frees joints with their body

    // The authored values the body has now.
    BodyType2D type = DefaultBodyDef().bodyType;
    float mass = DefaultBodyDef().mass;
    float gravityScale = DefaultBodyDef().gravityScale;
    bool freezeRotation = DefaultBodyDef().freezeRotation;
    bool freezeX = DefaultBodyDef().freezePositionX;
    bool freezeY = DefaultBodyDef().freezePositionY;
    float linearDamping = DefaultBodyDef().linearDamping;
    float angularDamping = DefaultBodyDef().angularDamping;

    // The object's pose as read back after we last wrote or matched it: anything else means code
    // moved the object since.
    Pose2D written = UnknownPose();
    // After a step wrote the body's pose to the object: what the object reads back, kept as it
    // is, and `written` worked out of it only when asked (most steps nobody asks).
    bool writtenKept = false;
    Vec3 keptPosition;
    Quat keptRotation;
    /// `written`, worked out now if it was kept as read back.
    const Pose2D& Written() {
        if (writtenKept) {
            written = {keptPosition.x, keptPosition.y, ZDegrees(keptRotation)};
            writtenKept = false;
        }
        return written;
    }
    // The stamp clock when the object's pose was last read or written; nothing moved it since
    // while no pose stamp up its chain is newer.
    std::uint64_t writtenAt = 0;
    // The body's transform when we last wrote it to the object; unchanged means nothing to write.
    b2Transform bodyWritten;
    // Where a kinematic body is headed this step.
    b2Vec2 target{0.0f, 0.0f};
    float targetRadians = 0.0f;
    bool following = false;
    bool warnedPose = false;
    // A second Rigidbody2D on one object makes no body.
    bool inert = false;
};

struct ColliderState {
    World* world = nullptr;
    std::uintptr_t slot = 0;  // our handle in Box2D's fixture user data
    BodyHandle staticBody;    // the collider's own body while it has no Rigidbody2D
    FixtureHandle fixture;    // declared after staticBody, so it goes first
    Rigidbody2D* owner = nullptr;

    // What the fixture was built from.
    bool applied = false;
    ShapeFrame frame;
    std::vector<float> geometry;
    int layer = 0;
    unsigned layersVersion = 0;
    float friction = DefaultColliderDef().friction;  // also the fallback for a bad authored value
    float bounciness = DefaultColliderDef().bounciness;
    Pose2D staticPose;
    int warnedLayer = -2;

    // Change detection without work: the stamp clock when owner and frame were last found,
    // and when the static pose was last read.
    std::uint64_t placedAt = 0;
    unsigned bodiesVersion = 0;
    std::uint64_t staticPoseAt = 0;
    std::vector<float> scratch;  // this refresh's geometry; kept to spare an allocation a step

    ContactListenerList listeners;
};

}  // namespace Engine::detail
