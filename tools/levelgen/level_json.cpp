/*
 * Builds the JSON tree of a level from small writers, one for each kind of object, which the level
 * writer at the bottom calls in turn. The JSON type keeps keys in the order they are added, so the
 * order of the statements is the order of the keys in the file: moving a line reorders the output.
 * Optional keys are skipped by comparing with a default-made object, a fixed value or an empty
 * list. Nothing is shared between the writers, and the level passed in is only read.
 */
#include "tools/levelgen/level_json.h"

#include <cmath>

#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {

using Json = nlohmann::ordered_json;
namespace Level = Zorvik::Brikolt;

// `perUnit` is the number of steps in one unit: 1e4 rounds to 0.0001, while Rotation passes 100
// and so keeps hundredths of a degree.
Json Number(double value, double perUnit = 1e4) { return Engine::JsonNumber(value, perUnit); }

Json Vec(Engine::Vec2 v) { return Json::array({Number(v.x), Number(v.y)}); }

// Drops z only when it is exactly zero, so (1, 2, 0) becomes [1, 2] and (1, 2, 3) stays whole.
// Places that must have three numbers build their array by hand instead of calling this.
Json Vec(Engine::Vec3 v) {
    if (v.z == 0.0f) return Vec(Engine::Vec2{v.x, v.y});
    return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// Pieces only turn about z; a tilt (never written by us) would need the Euler form.
Json Rotation(Engine::Quat q) { return Number(Engine::ZDegrees(q), 100); }

void AddPose(Json& out, const Level::PoseData& pose) {
    out["position"] = Vec(pose.position);
    // The angle is compared after rounding, so a leftover turn of 0.004° from the physics becomes
    // 0 and adds no key.
    Json angle = Rotation(pose.rotation);
    if (angle != 0) out["rotation"] = angle;
    const Engine::Vec3 s = pose.scale;
    // One axis that differs from 1 is enough to write the whole scale.
    if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) out["scale"] = Vec(s);
}

// Writes the measures of the collider's own kind only: a circle's `size` or a box's `radius` never
// reaches the file.
Json Collider(const Level::ColliderData& c) {
    const Level::ColliderData defaults;
    Json out;
    switch (c.kind) {
        case Level::ShapeKind::Box:
            out["kind"] = "Box";
            out["size"] = Vec(c.size);
            break;
        case Level::ShapeKind::Circle:
            out["kind"] = "Circle";
            out["radius"] = Number(c.radius);
            break;
        case Level::ShapeKind::Polygon: {
            out["kind"] = "Polygon";
            Json points = Json::array();
            for (Engine::Vec2 p : c.points) points.push_back(Vec(p));
            out["points"] = points;
            break;
        }
    }
    if (c.offset.x != 0.0f || c.offset.y != 0.0f) out["offset"] = Vec(c.offset);
    if (c.isTrigger) out["isTrigger"] = true;
    // Compared exactly and before rounding, so a value a hair away from the default still gets its
    // key.
    if (c.friction != defaults.friction) out["friction"] = Number(c.friction);
    if (c.bounciness != defaults.bounciness) out["bounciness"] = Number(c.bounciness);
    return out;
}

Json Colliders(const std::vector<Level::ColliderData>& colliders) {
    Json out = Json::array();
    for (const auto& c : colliders) out.push_back(Collider(c));
    return out;
}

// Starts as an empty object because a body equal to the defaults adds no key at all; Piece then
// leaves the whole `body` out.
Json Body(const Engine::BodyDef& b) {
    const Engine::BodyDef d = Engine::DefaultBodyDef();
    Json out = Json::object();
    if (b.mass != d.mass) out["mass"] = Number(b.mass);
    if (b.gravityScale != d.gravityScale) out["gravityScale"] = Number(b.gravityScale);
    if (b.freezeRotation) out["freezeRotation"] = true;
    if (b.freezePositionX) out["freezePositionX"] = true;
    if (b.freezePositionY) out["freezePositionY"] = true;
    if (b.linearDamping != d.linearDamping) out["linearDamping"] = Number(b.linearDamping);
    if (b.angularDamping != d.angularDamping) out["angularDamping"] = Number(b.angularDamping);
    return out;
}

// A new operation needs its own case here, since a value that matches none falls through to
// "ApplyForce" and would be written under that name.
const char* OperationName(Level::EventOperation op) {
    switch (op) {
        case Level::EventOperation::ApplyForce: return "ApplyForce";
        case Level::EventOperation::SetRandomMass: return "SetRandomMass";
        case Level::EventOperation::SetPositionConstraint: return "SetPositionConstraint";
    }
    return "ApplyForce";
}

Json Bolt(const Level::BoltData& b) {
    const Level::BoltData d;
    Json out;
    out["position"] = Vec(b.position);
    if (b.easeType != d.easeType) out["easeType"] = std::string(Engine::EaseName(b.easeType));
    if (b.isPropActiveByDefault) out["isPropActiveByDefault"] = true;
    return out;
}

// The mechanism keys an object carries, in the order the level files list them.
void AddMechanisms(Json& out, const Level::MechanismsData& m) {
    // For a mechanism, the presence of its key is already information, so each one that is set
    // gets a key even when its values are all defaults. A plain flag is written as true, the
    // others as objects.
    if (m.forceApplier) out["forceApplier"] = true;
    if (m.forceReceiver) {
        const Level::ForceReceiverData& r = *m.forceReceiver;
        Json receiver;
        receiver["forceAmountToReceive"] = Number(r.forceAmountToReceive);
        receiver["forceReceiveDirection"] = Vec(r.forceReceiveDirection);
        if (r.isToAddForce) receiver["isToAddForce"] = true;
        if (r.torqueAmt != 0.0f) receiver["torqueAmt"] = Number(r.torqueAmt);
        if (r.isToDetectMultipleForce) receiver["isToDetectMultipleForce"] = true;
        if (!r.bodyToApplyForce.empty()) receiver["bodyToApplyForce"] = r.bodyToApplyForce;
        Json calls = Json::array();
        // The calls keep their list order; `body` is added only to the calls that name one.
        for (const auto& c : r.onForceReceive) {
            Json call;
            call["target"] = c.target;
            call["operation"] = OperationName(c.operation);
            if (!c.body.empty()) call["body"] = c.body;
            calls.push_back(call);
        }
        if (!calls.empty()) receiver["onForceReceive"] = calls;
        out["forceReceiver"] = receiver;
    }
    if (m.gearBelt) {
        // A braced list of pairs that each begin with a string becomes a JSON object, not an array
        // of arrays.
        out["gearBelt"] =
            Json{{"pushDirection", Vec(m.gearBelt->pushDirection)}, {"moveSpeed", Number(m.gearBelt->moveSpeed)}};
    }
    if (m.randomWeight) {
        out["randomWeight"] =
            Json{{"minRange", Number(m.randomWeight->minRange)}, {"maxRange", Number(m.randomWeight->maxRange)}};
    }
    if (m.positionConstraints) {
        // May stay empty, and is written even so, to record that the mechanism is there. It has to
        // start as an object, because a JSON value with nothing added would come out as null.
        Json pc = Json::object();
        if (!m.positionConstraints->isToUnfreezeAll) pc["isToUnfreezeAll"] = false;
        out["positionConstraints"] = pc;
    }
    if (m.textureAnimate) {
        const auto& t = *m.textureAnimate;
        Json ta = Json::object();
        if (t.matIndex != 0) ta["matIndex"] = t.matIndex;
        ta["speedX"] = Number(t.speedX);
        ta["speedY"] = Number(t.speedY);
        out["textureAnimate"] = ta;
    }
}

// Name, propIndex, both materials and the colliders are written for each piece, whatever they
// hold; the other keys appear only when they say something. The boolean flags are written only
// when true.
Json Piece(const Level::PieceData& p) {
    const Level::PieceData d;
    Json out;
    out["name"] = p.name;
    out["propIndex"] = p.propIndex;
    AddPose(out, p.pose);
    if (p.layer != d.layer) out["layer"] = p.layer;
    if (p.propId != d.propId) out["propId"] = p.propId;
    if (p.isPropNotPartOfLevel) out["isPropNotPartOfLevel"] = true;
    if (p.isToCountMove) out["isToCountMove"] = true;
    if (p.isToCountMoveOnlyOnAwake) out["isToCountMoveOnlyOnAwake"] = true;
    if (p.isInSleepingState) out["isInSleepingState"] = true;
    if (p.isToSetDefaultLayer) out["isToSetDefaultLayer"] = true;
    if (p.isToAddCheckDelayOnRuntime) out["isToAddCheckDelayOnRuntime"] = true;
    if (p.checkDelayToAdd != d.checkDelayToAdd) out["checkDelayToAdd"] = Number(p.checkDelayToAdd);
    if (p.forceAmount != d.forceAmount) out["forceAmount"] = Number(p.forceAmount);
    // Written as three numbers even when z is 0, unlike Vec: a push along x comes out as [1, 0,
    // 0].
    const Engine::Vec3 f = p.forceDirection;
    if (f.x != 0.0f || f.y != 0.0f || f.z != 0.0f)
        out["forceDirection"] = Json::array({Number(f.x), Number(f.y), Number(f.z)});
    out["activeMaterial"] = p.activeMaterial;
    out["disabledMaterial"] = p.disabledMaterial;
    if (p.isToAssignTempLayer) out["isToAssignTempLayer"] = true;
    if (p.tempDelay != d.tempDelay) out["tempDelay"] = Number(p.tempDelay);
    Json body = Body(p.body);
    if (!body.empty()) out["body"] = body;
    out["colliders"] = Colliders(p.colliders);
    if (!p.bolts.empty()) {
        Json bolts = Json::array();
        for (const auto& b : p.bolts) bolts.push_back(Bolt(b));
        out["bolts"] = bolts;
    }
    AddMechanisms(out, p.mechanisms);
    return out;
}

// Unlike a piece, a part without colliders gets no `colliders` key. `isPropBase` goes the other
// way from most flags: it is written only when false.
Json StaticPart(const Level::StaticPartData& s) {
    Json out;
    out["name"] = s.name;
    AddPose(out, s.pose);
    if (s.layer != "Default") out["layer"] = s.layer;
    out["material"] = s.material;
    if (!s.colliders.empty()) out["colliders"] = Colliders(s.colliders);
    if (!s.isPropBase) out["isPropBase"] = false;
    AddMechanisms(out, s.mechanisms);
    return out;
}

Json FailZone(const Level::FailZoneData& z) {
    Json out;
    out["name"] = z.name;
    AddPose(out, z.pose);
    if (z.layer != "Default") out["layer"] = z.layer;
    Json colliders = Json::array();
    // Taken by value, so that clearing the flag changes this copy and not the level being written.
    for (auto c : z.colliders) {
        c.isTrigger = false;  // always a trigger: the key would only repeat it
        colliders.push_back(Collider(c));
    }
    out["colliders"] = colliders;
    return out;
}

// One target may list several poses, any number of them in order. Positions keep all three numbers
// here, and an angle that rounds to 0 is left out as it is in AddPose.
Json Target(const Level::PositionReferenceData& t) {
    Json out;
    Json list = Json::array();
    for (const auto& pose : t.positionList) {
        Json entry;
        entry["position"] = Json::array({Number(pose.position.x), Number(pose.position.y), Number(pose.position.z)});
        Json angle = Rotation(pose.rotation);
        if (angle != 0) entry["rotation"] = angle;
        list.push_back(entry);
    }
    out["positionList"] = list;
    if (t.isToNeglectRotation) out["isToNeglectRotation"] = true;
    return out;
}

// `progressList` is written even when empty; a piece's `timeDelay` appears only when it is not
// zero, so a plain tap is just its propIndex.
Json Step(const Level::AutoHintStepData& s) {
    Json out;
    Json list = Json::array();
    for (const auto& m : s.progressList) {
        Json entry;
        entry["propIndex"] = m.propIndex;
        if (m.timeDelay != 0.0f) entry["timeDelay"] = Number(m.timeDelay);
        list.push_back(entry);
    }
    out["progressList"] = list;
    if (s.isToInteractWithMultipleProps) out["isToInteractWithMultipleProps"] = true;
    return out;
}

// Runs `each` over the items in order. An empty vector gives [] and not null, which matters for
// `pieces`, written without an emptiness check.
template <class T, class F>
Json ListOf(const std::vector<T>& items, F each) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(each(item));
    return out;
}

}  // namespace

// `totalMoves` and `pieces` are written for any level; the other keys depend on what the level
// holds. The tolerances and times are compared with those of a default level, so changing a
// default in LevelData also changes which keys appear here.
nlohmann::ordered_json LevelToJson(const Level::LevelData& level) {
    const Level::LevelData d;
    Json out;
    out["totalMoves"] = level.totalMoves;
    if (level.rigidbodyCount != d.rigidbodyCount) out["rigidbodyCount"] = level.rigidbodyCount;
    // The lambda picks the three-number form: Vec is overloaded, so its bare name could not be
    // passed to the template.
    if (!level.boltSeats.empty()) out["boltSeats"] = ListOf(level.boltSeats, [](Engine::Vec3 v) { return Vec(v); });
    if (level.randomSeed != d.randomSeed) out["randomSeed"] = level.randomSeed;
    out["pieces"] = ListOf(level.pieces, Piece);
    if (!level.staticParts.empty()) out["staticParts"] = ListOf(level.staticParts, StaticPart);
    if (!level.failZones.empty()) out["failZones"] = ListOf(level.failZones, FailZone);
    // `targetProps` alone decides for both lists, which go out together or not at all. Before
    // baking has filled in the targets, neither key is written.
    if (!level.targetProps.empty()) {
        out["targetProps"] = level.targetProps;
        out["targetPositions"] = ListOf(level.targetPositions, Target);
    }
    if (level.positionTolerance != d.positionTolerance) out["positionTolerance"] = Number(level.positionTolerance);
    if (level.rotationTolerance != d.rotationTolerance) out["rotationTolerance"] = Number(level.rotationTolerance);
    if (level.isToAddCheckDelay) out["isToAddCheckDelay"] = true;
    if (level.delay != d.delay) out["delay"] = Number(level.delay);
    if (level.timeOffset != d.timeOffset) out["timeOffset"] = Number(level.timeOffset);
    if (!level.solution.empty()) out["solution"] = ListOf(level.solution, Step);
    if (!level.tutorial.empty()) {
        out["tutorial"] = ListOf(level.tutorial, [](const Level::TutorialStepData& t) {
            Json step;
            step["propIndex"] = t.propIndex;
            // Built by hand so that z stays in the file even when it is 0.
            step["hintLocalPosition"] = Json::array(
                {Number(t.hintLocalPosition.x), Number(t.hintLocalPosition.y), Number(t.hintLocalPosition.z)});
            return step;
        });
    }
    if (!level.tutorialAllProps.empty()) out["tutorialAllProps"] = level.tutorialAllProps;
    return out;
}

}  // namespace Zorvik::Brikolt::LevelGen
