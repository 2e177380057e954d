/*
 * Reads the pose and the colliders of a level object. The pose comes first, because its scale is
 * passed to ReadColliders, where each collider is checked twice: its raw values while they are
 * read, then the shape that ToBodyShape makes of it under that scale. The owner decides the rest:
 * whether the list may be empty, whether the colliders must be triggers and whether their mass is
 * checked.
 */
#include "core/level/object_reader.h"

#include <algorithm>
#include <cmath>

#include "core/level/body_shape.h"
#include "core/level/level_keys.h"
#include "core/level/shape_rules.h"

namespace Zorvik::Brikolt {

using namespace Engine::Json;

namespace {

using ShapeRules::kMaxNumber;

// The limit is on the magnitude, so the sign is kept: -0.5 passes, while 0 and 0.001 fail.
float ScaleComponent(const JsonNode& node) {
    float value = node.Float(-kMaxNumber, kMaxNumber);
    if (std::fabs(value) < ShapeRules::kMinScale)
        node.Fail(FormatNumber(value) + " is too close to zero (at least 0.01 either way)");
    return value;
}

// A single number scales z as well: 2 gives {2, 2, 2}, while [2, 3] leaves z alone and gives {2,
// 3, 1}. A z written as 0 is refused like any other component.
Engine::Vec3 ReadScale(const JsonNode& node) {
    if (node.Value().is_number()) {
        float s = ScaleComponent(node);
        return {s, s, s};
    }
    if (!node.Value().is_array() || (node.Value().size() != 2 && node.Value().size() != 3)) {
        node.Fail("must be a number, [x, y] or [x, y, z], not " + ShortJson(node.Value()));
    }
    float z = node.Value().size() == 3 ? ScaleComponent(node.Element(2)) : 1.0f;
    return {ScaleComponent(node.Element(0)), ScaleComponent(node.Element(1)), z};
}

// A plain 90 is a quarter turn about z. Unlike scale, an array needs all three numbers.
Engine::Quat ReadRotation(const JsonNode& node) {
    if (node.Value().is_number()) return Engine::Quat::FromZDegrees(node.Float(-kMaxNumber, kMaxNumber));
    if (!node.Value().is_array() || node.Value().size() != 3) {
        node.Fail("must be degrees about z, or [x, y, z] in degrees, not " + ShortJson(node.Value()));
    }
    return Engine::Quat::FromEulerDegrees(node.Vec3(kMaxNumber));
}

// These limits hold for the size as written; the scaled size is checked later, in ReadCollider.
Engine::Vec2 ReadBoxSize(const JsonNode& node) {
    if (!node.Value().is_array() || node.Value().size() != 2)
        node.Fail("must be [width, height], not " + ShortJson(node.Value()));
    return {node.Element(0).Float(ShapeRules::kMinBoxSide, ShapeRules::kMaxBoxSide),
            node.Element(1).Float(ShapeRules::kMinBoxSide, ShapeRules::kMaxBoxSide)};
}

// Gives the points counter-clockwise, whichever way round the file lists them.
std::vector<Engine::Vec2> ReadPoints(const JsonNode& node) {
    std::vector<Engine::Vec2> points;
    std::size_t count = node.Size();
    if (count > ShapeRules::kMaxPoints) node.Fail("has " + std::to_string(count) + " points; a polygon needs 3 to 8");
    for (std::size_t i = 0; i < count; ++i) points.push_back(node.Element(i).Vec2(kMaxNumber));
    // A negative point means the fault lies with the whole polygon, otherwise it is the index of
    // the bad point. Checking before the reversal keeps that index in step with the file.
    if (auto problem = ShapeRules::PolygonProblem(points)) {
        if (problem->point < 0) node.Fail(problem->reason);
        node.Element(static_cast<std::size_t>(problem->point)).Fail(problem->reason);
    }
    // Clockwise (0,0), (0,1), (1,1) becomes (1,1), (0,1), (0,0), so the starting point changes
    // too.
    if (!ShapeRules::IsCounterClockwise(points)) std::reverse(points.begin(), points.end());
    return points;
}

ShapeKind ReadKind(const JsonNode& node) {
    std::string kind = node.String();
    if (kind == "Box") return ShapeKind::Box;
    if (kind == "Circle") return ShapeKind::Circle;
    if (kind == "Polygon") return ShapeKind::Polygon;
    node.Fail("must be \"Box\", \"Circle\" or \"Polygon\", not " + ShortJson(node.Value()));
}

// The keys a collider of that kind has.
void ReadShape(JsonObject& object, std::string_view key, ColliderData& collider) {
    // The later branches test collider.kind, so the table must list "kind" first. A key that
    // belongs to another kind matches no branch and is not read. A polygon must give its points,
    // while a missing size or radius keeps the default.
    if (key == "kind") {
        collider.kind = ReadKind(object.Required(key));
    } else if (key == "size" && collider.kind == ShapeKind::Box) {
        if (auto size = object.Optional(key)) collider.size = ReadBoxSize(*size);
    } else if (key == "radius" && collider.kind == ShapeKind::Circle) {
        object.Read(key, collider.radius, ShapeRules::kMinRadius, ShapeRules::kMaxRadius);
    } else if (key == "points" && collider.kind == ShapeKind::Polygon) {
        collider.points = ReadPoints(object.Required(key));
    }
}

ColliderData ReadCollider(const JsonNode& node, Engine::Vec3 scale, ColliderOwner owner) {
    JsonObject object(node);
    ColliderData collider;
    LevelKeys::Read(object, LevelKeys::Collider(), collider, [&](const LevelKeys::Key<ColliderData>& key) {
        if (key.name != "isTrigger") {
            ReadShape(object, key.name, collider);
        } else if (owner == ColliderOwner::FailZone) {
            // Set whether or not the key is present. Writing true is allowed but changes nothing;
            // writing false is an error.
            collider.isTrigger = true;
            if (auto trigger = object.Optional(key.name); trigger && !trigger->Bool()) {
                trigger->Fail("must be true: a fail zone's colliders are always triggers");
            }
        } else {
            object.Read(key.name, collider.isTrigger);
        }
    });
    object.Finish();

    // The ranges above cannot see the scale: a box side of 1 under a scale of 0.01 ends up 0.01
    // long. This check therefore runs on the scaled shape.
    if (auto problem = ShapeRules::BodyShapeProblem(ToBodyShape(collider, scale))) {
        if (collider.kind != ShapeKind::Polygon) node.Fail(problem->reason);
        // The points node was not kept, so it is fetched again through a fresh JsonObject.
        // Required cannot fail here, as a polygon's points have already been read.
        JsonNode points = JsonObject(node).Required("points");
        if (problem->point < 0) points.Fail(problem->reason);
        points.Element(static_cast<std::size_t>(problem->point)).Fail(problem->reason);
    }
    return collider;
}

}  // namespace

// Only the position is required; a missing rotation or scale keeps PoseData's default. Without
// withScale a "scale" key is not even looked up. Finish is left to the caller.
PoseData ReadPose(JsonObject& object, bool withScale) {
    PoseData pose;
    pose.position = object.Required("position").Vec3(kMaxNumber);
    if (auto rotation = object.Optional("rotation")) pose.rotation = ReadRotation(*rotation);
    if (withScale) {
        if (auto scale = object.Optional("scale")) pose.scale = ReadScale(*scale);
    }
    return pose;
}

// The scale must be that of the object the colliders belong to, since it enters both the shape and
// the mass checks.
std::vector<ColliderData> ReadColliders(const JsonNode& list, Engine::Vec3 scale, ColliderOwner owner) {
    std::size_t count = list.Size();
    // Only a static part may have an empty list.
    if (count == 0 && owner != ColliderOwner::StaticPart) {
        list.Fail(owner == ColliderOwner::Piece ? "a piece needs at least one collider"
                                                : "a fail zone needs at least one collider");
    }
    if (count > ShapeRules::kMaxColliders) list.Fail("has " + std::to_string(count) + " colliders (at most 64)");
    std::vector<ColliderData> colliders;
    for (std::size_t i = 0; i < count; ++i) {
        colliders.push_back(ReadCollider(list.Element(i), scale, owner));
        // Sleeping pieces are kinematic, but every piece can wake and be simulated.
        if (owner == ColliderOwner::Piece) {
            // Judges each collider by itself, at its scaled size, not the sum over the piece.
            if (auto problem = ShapeRules::MassProblem(ToBodyShape(colliders.back(), scale)))
                list.Element(i).Fail(*problem);
        }
    }
    return colliders;
}

}  // namespace Zorvik::Brikolt
