/*
 * Turns a level in memory into the ordered JSON that the level tool prints to a file. Each type
 * has a function that walks its key table through `LevelKeys::Write`; the lambda passed along
 * writes the keys that need code of their own, picking them by name. Because the JSON type keeps
 * insertion order, the tables decide the order of keys in the file. Data flows from `LevelToJson`
 * down through pieces, static parts and fail zones to the shared pose, collider and mechanism
 * helpers. Nothing here keeps state between calls.
 */
#include "tools/levelgen/level_json.h"

#include <cmath>

#include "core/level/level_keys.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {

using Json = nlohmann::ordered_json;
namespace Level = Zorvik::Brikolt;
namespace LevelKeys = Zorvik::Brikolt::LevelKeys;

// `perUnit` is the number of steps kept per unit: 1e4 keeps four decimals, so 1.23456 becomes
// 1.2346, while the 100 used for angles keeps two.
Json Number(double value, double perUnit = 1e4) { return Engine::JsonNumber(value, perUnit); }

Json Vec(Engine::Vec2 v) { return Json::array({Number(v.x), Number(v.y)}); }

// A z of exactly zero is dropped, so a reader has to accept two or three numbers. The test runs
// before rounding: a z of 0.00001 still gives three numbers, the last rounded to 0.
Json Vec(Engine::Vec3 v) {
    if (v.z == 0.0f) return Vec(Engine::Vec2{v.x, v.y});
    return Json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// Pieces only turn about z; a tilt (never written by us) would need the Euler form.
Json Rotation(Engine::Quat q) { return Number(Engine::ZDegrees(q), 100); }

// Writes straight into the owner's object, so the single table key "position" brings "rotation"
// and "scale" with it, right behind it.
void AddPose(Json& out, const Level::PoseData& pose) {
    out["position"] = Vec(pose.position);
    Json angle = Rotation(pose.rotation);
    // Compared after rounding, so a turn of 0.004 degrees counts as none and leaves no key.
    if (angle != 0) out["rotation"] = angle;
    const Engine::Vec3 s = pose.scale;
    if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) out["scale"] = Vec(s);
}

// Only the measure that belongs to the collider's kind is written; a circle that still carries a
// box size loses it here.
Json Collider(const Level::ColliderData& c) {
    Json out;
    LevelKeys::Write(out, LevelKeys::Collider(), c, [&](const LevelKeys::Key<Level::ColliderData>& key) {
        // Names are matched as text: a key renamed in its table but not here would match no branch
        // and drop out of the file without an error. The same goes for the other lambdas that
        // compare names.
        const std::string name(key.name);
        if (name == "kind") {
            out[name] = c.kind == Level::ShapeKind::Box ? "Box" : c.kind == Level::ShapeKind::Circle ? "Circle" : "Polygon";
        } else if (name == "size" && c.kind == Level::ShapeKind::Box) {
            out[name] = Vec(c.size);
        } else if (name == "radius" && c.kind == Level::ShapeKind::Circle) {
            out[name] = Number(c.radius);
        } else if (name == "points" && c.kind == Level::ShapeKind::Polygon) {
            Json points = Json::array();
            for (Engine::Vec2 p : c.points) points.push_back(Vec(p));
            out[name] = points;
        } else if (name == "isTrigger" && c.isTrigger) {
            out[name] = true;
        }
    });
    return out;
}

Json Colliders(const std::vector<Level::ColliderData>& colliders) {
    Json out = Json::array();
    for (const auto& c : colliders) out.push_back(Collider(c));
    return out;
}

Json Body(const Engine::BodyDef& b) {
    Json out = Json::object();
    LevelKeys::Write(out, LevelKeys::Body(), b);
    return out;
}

const char* OperationName(Level::EventOperation op) {
    switch (op) {
        case Level::EventOperation::ApplyForce: return "ApplyForce";
        case Level::EventOperation::SetRandomMass: return "SetRandomMass";
        case Level::EventOperation::SetPositionConstraint: return "SetPositionConstraint";
    }
    // Reached only by a value outside the enum. With no default case, a compiler that checks
    // switches can point out an operation added later.
    return "ApplyForce";
}

Json Bolt(const Level::BoltData& b) {
    Json out;
    LevelKeys::Write(out, LevelKeys::Bolt(), b);
    return out;
}

Json Receiver(const Level::ForceReceiverData& r) {
    Json out;
    LevelKeys::Write(out, LevelKeys::ForceReceiver(), r, [&](const LevelKeys::Key<Level::ForceReceiverData>& key) {
        if (key.name == "bodyToApplyForce" && !r.bodyToApplyForce.empty()) out[key.name] = r.bodyToApplyForce;
        // Ends the callback for other keys and for an empty list, so a receiver without calls has
        // no "onForceReceive" at all instead of an empty array.
        if (key.name != "onForceReceive" || r.onForceReceive.empty()) return;
        Json calls = Json::array();
        for (const auto& c : r.onForceReceive) {
            Json call;
            call["target"] = c.target;
            call["operation"] = OperationName(c.operation);
            if (!c.body.empty()) call["body"] = c.body;
            calls.push_back(call);
        }
        out[key.name] = calls;
    });
    return out;
}

template <class Def>
void AddPlain(Json& out, std::string_view key, const std::optional<Def>& def, const LevelKeys::Table<Def>& table) {
    if (!def) return;
    // Starts as an object, not null, so a mechanism whose fields are all left out still appears as
    // `{}`. Its presence alone tells it apart from one that is not set.
    Json fields = Json::object();
    LevelKeys::Write(fields, table, *def);
    out[std::string(key)] = fields;
}

// The mechanism keys an object carries, in the order the level files list them.
void AddMechanisms(Json& out, const Level::MechanismsData& m) {
    LevelKeys::Write(out, LevelKeys::Mechanisms(), m, [&](const LevelKeys::Key<Level::MechanismsData>& key) {
        if (key.name == "forceReceiver" && m.forceReceiver) out[key.name] = Receiver(*m.forceReceiver);
        if (key.name == "gearBelt") AddPlain(out, key.name, m.gearBelt, LevelKeys::GearBelt());
        if (key.name == "randomWeight") AddPlain(out, key.name, m.randomWeight, LevelKeys::RandomWeight());
        if (key.name == "positionConstraints")
            AddPlain(out, key.name, m.positionConstraints, LevelKeys::PositionConstraints());
        if (key.name == "textureAnimate") AddPlain(out, key.name, m.textureAnimate, LevelKeys::TextureAnimate());
    });
}

Json Piece(const Level::PieceData& p) {
    Json out;
    LevelKeys::Write(out, LevelKeys::Piece(), p, [&](const LevelKeys::Key<Level::PieceData>& key) {
        const std::string name(key.name);
        if (name == "propIndex") {
            out[name] = p.propIndex;
        } else if (name == "position") {
            AddPose(out, p.pose);
        } else if (name == "layer" && p.layer != Level::PieceData{}.layer) {
            // Compared with a default-built piece, so the default layer is stated in one place,
            // unlike the literal "Default" used for static parts and fail zones.
            out[name] = p.layer;
        } else if (name == "activeMaterial") {
            out[name] = p.activeMaterial;
        } else if (name == "disabledMaterial") {
            out[name] = p.disabledMaterial;
        } else if (name == "body") {
            // A body that yields no keys is left out whole.
            if (Json body = Body(p.body); !body.empty()) out[name] = body;
        } else if (name == "colliders") {
            out[name] = Colliders(p.colliders);
        } else if (name == "bolts" && !p.bolts.empty()) {
            Json bolts = Json::array();
            for (const auto& b : p.bolts) bolts.push_back(Bolt(b));
            out[name] = bolts;
        } else if (name == "mechanism keys") {
            // "mechanism keys" never reaches the file: it marks the place in the table where the
            // mechanisms' own keys go, side by side with the piece's.
            AddMechanisms(out, p.mechanisms);
        }
    });
    return out;
}

Json StaticPart(const Level::StaticPartData& s) {
    Json out;
    LevelKeys::Write(out, LevelKeys::StaticPart(), s, [&](const LevelKeys::Key<Level::StaticPartData>& key) {
        const std::string name(key.name);
        if (name == "position") {
            AddPose(out, s.pose);
        } else if (name == "layer" && s.layer != "Default") {
            out[name] = s.layer;
        } else if (name == "material") {
            out[name] = s.material;
        } else if (name == "colliders" && !s.colliders.empty()) {
            out[name] = Colliders(s.colliders);
        } else if (name == "mechanism keys") {
            AddMechanisms(out, s.mechanisms);
        }
    });
    return out;
}

Json FailZone(const Level::FailZoneData& z) {
    Json out;
    LevelKeys::Write(out, LevelKeys::FailZone(), z, [&](const LevelKeys::Key<Level::FailZoneData>& key) {
        const std::string name(key.name);
        if (name == "position") {
            AddPose(out, z.pose);
        } else if (name == "layer" && z.layer != "Default") {
            out[name] = z.layer;
        } else if (name == "colliders") {
            Json colliders = Json::array();
            // Taken by value, since the flag is changed below and the level itself must stay as it
            // is.
            for (auto c : z.colliders) {
                c.isTrigger = false;  // always a trigger: the key would only repeat it
                colliders.push_back(Collider(c));
            }
            out[name] = colliders;
        }
    });
    return out;
}

Json Target(const Level::PositionReferenceData& t) {
    Json out;
    LevelKeys::Write(out, LevelKeys::Target(), t, [&](const LevelKeys::Key<Level::PositionReferenceData>& key) {
        Json list = Json::array();
        for (const auto& pose : t.positionList) {
            Json entry;
            // All three numbers are written even when z is 0, which `Vec` would shorten to two.
            entry["position"] = Json::array({Number(pose.position.x), Number(pose.position.y), Number(pose.position.z)});
            Json angle = Rotation(pose.rotation);
            if (angle != 0) entry["rotation"] = angle;
            list.push_back(entry);
        }
        out[std::string(key.name)] = list;
    });
    return out;
}

Json Step(const Level::AutoHintStepData& s) {
    Json out;
    LevelKeys::Write(out, LevelKeys::SolutionStep(), s, [&](const LevelKeys::Key<Level::AutoHintStepData>& key) {
        Json list = Json::array();
        for (const auto& m : s.progressList) {
            Json entry;
            // The lambda ignores which key it is given, so it is right only while "propIndex" is
            // the one key this table leaves to it. `TutorialStep` relies on the same.
            LevelKeys::Write(entry, LevelKeys::Progress(), m, [&](const auto&) { entry["propIndex"] = m.propIndex; });
            list.push_back(entry);
        }
        out[std::string(key.name)] = list;
    });
    return out;
}

Json TutorialStep(const Level::TutorialStepData& t) {
    Json out;
    LevelKeys::Write(out, LevelKeys::TutorialStep(), t, [&](const auto&) { out["propIndex"] = t.propIndex; });
    return out;
}

template <class T, class F>
Json ListOf(const std::vector<T>& items, F each) {
    Json out = Json::array();
    for (const auto& item : items) out.push_back(each(item));
    return out;
}

}  // namespace

nlohmann::ordered_json LevelToJson(const Level::LevelData& level) {
    Json out;
    LevelKeys::Write(out, LevelKeys::TopLevel(), level, [&](const LevelKeys::Key<Level::LevelData>& key) {
        const std::string name(key.name);
        if (name == "boltSeats" && !level.boltSeats.empty()) {
            // `Vec` is overloaded, so its bare name could not be deduced as a template argument;
            // the lambda picks the Vec3 form.
            out[name] = ListOf(level.boltSeats, [](Engine::Vec3 v) { return Vec(v); });
        } else if (name == "pieces") {
            // Written even when there are no pieces, while the other lists vanish when empty.
            out[name] = ListOf(level.pieces, Piece);
        } else if (name == "staticParts" && !level.staticParts.empty()) {
            out[name] = ListOf(level.staticParts, StaticPart);
        } else if (name == "failZones" && !level.failZones.empty()) {
            out[name] = ListOf(level.failZones, FailZone);
        } else if (name == "targetProps" && !level.targetProps.empty()) {
            out[name] = level.targetProps;
        } else if (name == "targetPositions" && !level.targetProps.empty()) {
            // Depends on `targetProps`, not on its own list, so the two keys appear or stay away
            // together.
            out[name] = ListOf(level.targetPositions, Target);
        } else if (name == "solution" && !level.solution.empty()) {
            out[name] = ListOf(level.solution, Step);
        } else if (name == "tutorial" && !level.tutorial.empty()) {
            out[name] = ListOf(level.tutorial, TutorialStep);
        } else if (name == "tutorialAllProps" && !level.tutorialAllProps.empty()) {
            out[name] = level.tutorialAllProps;
        }
    });
    return out;
}

}  // namespace Zorvik::Brikolt::LevelGen
