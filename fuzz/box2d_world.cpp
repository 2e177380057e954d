/*
 * Turns level data into Box2D bodies and steps them, so that geometry Box2D asserts against stops
 * the process. Pieces, static parts and fail zones all pass through MakeBody, which converts their
 * colliders to shapes, sums the areas and then adds one fixture per shape. Only the pieces' bodies
 * are kept, because they alone are changed before the second run of steps. The world is a local
 * and owns its bodies, so those pointers must not outlive the call.
 */
#include "fuzz/box2d_world.h"

#include <box2d/box2d.h>

#include <cstdlib>
#include <vector>

#include "core/level/body_shape.h"

namespace Zorvik::Brikolt {
namespace {

float Area(const BodyShape& shape) {
    switch (shape.kind) {
        case ShapeKind::Box: return 4 * shape.halfSize.x * shape.halfSize.y;
        case ShapeKind::Circle: return b2_pi * shape.radius * shape.radius;
        case ShapeKind::Polygon: break;
    }
    float twice = 0;
    // Sums a fan of triangles around point 0, signed: counter-clockwise is positive. The unit
    // square gives 1 + 1 = 2, halved to 1. Writing i + 1 < size() keeps an empty list from
    // wrapping below zero; fewer than three points give 0.
    for (std::size_t i = 1; i + 1 < shape.points.size(); ++i) {
        Engine::Vec2 a = shape.points[i] - shape.points[0], b = shape.points[i + 1] - shape.points[0];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

// The way the level builder hands colliders to Box2D: the object's scale applied, and a piece's
// mass spread over its colliders' area.
b2Body* MakeBody(b2World& world, b2BodyType type, const PoseData& pose, const std::vector<ColliderData>& colliders,
                 float mass, const BodyData* body) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = Engine::ZDegrees(pose.rotation) * b2_pi / 180.0f;
    if (body) {
        def.gravityScale = body->gravityScale;
        def.fixedRotation = body->freezeRotation;
        def.linearDamping = body->linearDamping;
        def.angularDamping = body->angularDamping;
    }
    b2Body* b = world.CreateBody(&def);
    std::vector<BodyShape> shapes;
    float area = 0;
    for (const ColliderData& collider : colliders) {
        shapes.push_back(ToBodyShape(collider, pose.scale));
        area += Area(shapes.back());
    }
    // Written as a negation so that a NaN area aborts too. A body without colliders passes, since
    // the loop below never divides by its zero area.
    if (!(area > 0) && !shapes.empty()) std::abort();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const BodyShape& shape = shapes[i];
        b2FixtureDef fixture;
        // One density for every fixture, sensors included: mass 6 over areas 2 and 1 gives 2, so
        // they weigh 4 and 2.
        fixture.density = mass / area;
        fixture.friction = colliders[i].friction;
        fixture.restitution = colliders[i].bounciness;
        fixture.isSensor = colliders[i].isTrigger;
        // Both shapes live outside the switch because fixture.shape points at one of them until
        // CreateFixture clones it.
        b2PolygonShape polygon;
        b2CircleShape circle;
        switch (shape.kind) {
            case ShapeKind::Box:
                polygon.SetAsBox(shape.halfSize.x, shape.halfSize.y, {shape.center.x, shape.center.y}, 0);
                fixture.shape = &polygon;
                break;
            case ShapeKind::Circle:
                circle.m_radius = shape.radius;
                circle.m_p.Set(shape.center.x, shape.center.y);
                fixture.shape = &circle;
                break;
            case ShapeKind::Polygon: {
                std::vector<b2Vec2> points;
                for (Engine::Vec2 p : shape.points) points.emplace_back(p.x, p.y);
                polygon.Set(points.data(), static_cast<int32>(points.size()));
                fixture.shape = &polygon;
                break;
            }
        }
        b->CreateFixture(&fixture);
    }
    return b;
}

b2BodyType TypeOf(BodyKind kind) {
    switch (kind) {
        case BodyKind::Kinematic: return b2_kinematicBody;
        case BodyKind::Static: return b2_staticBody;
        case BodyKind::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

void BuildAndStepInBox2D(const LevelData& level) {
    b2World world({0.0f, -9.81f});
    std::vector<b2Body*> pieces;
    for (const PieceData& piece : level.pieces) {
        // A sleeping piece starts kinematic whatever its own kind says.
        b2BodyType type = piece.isInSleepingState ? b2_kinematicBody : TypeOf(piece.body.kind);
        pieces.push_back(MakeBody(world, type, piece.pose, piece.colliders, piece.body.mass, &piece.body));
    }
    for (const StaticPartData& part : level.staticParts) MakeBody(world, b2_staticBody, part.pose, part.colliders, 1, nullptr);
    for (const FailZoneData& zone : level.failZones) MakeBody(world, b2_staticBody, zone.pose, zone.colliders, 1, nullptr);
    for (int i = 0; i < 5; ++i) world.Step(0.02f, 8, 3);
    // Every piece can be woken, and an undo toggles its rotation lock: both recompute the mass.
    for (b2Body* body : pieces) {
        body->SetType(b2_dynamicBody);
        // A body with locked rotation skips its rotational inertia, so clearing the lock makes
        // Box2D compute it, and assert on it, for these shapes.
        body->SetFixedRotation(false);
    }
    for (int i = 0; i < 10; ++i) world.Step(0.02f, 8, 3);
}

}  // namespace Zorvik::Brikolt
