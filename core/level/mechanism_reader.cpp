/*
 * Reads bolts, seats and the force and motion components of level objects, and resolves the names
 * they use for each other. An object may name one that comes later in the file, so a name cannot
 * be checked when it is read: ReadMechanisms and ReadCalls store it in m_references with its JSON
 * path and what the named object must have. CheckReferences goes through that list and has to run
 * last, on the same reader, once the level's pieces and static parts are filled in. The list is
 * not cleared here, so each level needs its own reader. Errors leave as JsonError.
 */
#include "core/level/mechanism_reader.h"

#include "core/level/shape_rules.h"

namespace Zorvik::Brikolt {

using namespace Engine::Json;

namespace {

using ShapeRules::kMaxNumber;

constexpr int kMaxBolts = 64;
constexpr int kMaxSeats = 64;
// An exclusive bound: matIndex may be 0 to 15.
constexpr int kMaxMaterialIndex = 16;

// Relies on Fail never returning; otherwise an unknown name would run off the end of the function
// without a value. ReadOperation does the same.
Engine::Ease ReadEase(const JsonNode& node) {
    std::string name = node.String();
    if (auto ease = Engine::ParseEase(name)) return *ease;
    node.Fail("unknown ease " + ShortJson(node.Value()) + " (write a name such as \"Linear\" or \"OutQuad\")");
}

EventOperation ReadOperation(const JsonNode& node) {
    std::string name = node.String();
    if (name == "ApplyForce") return EventOperation::ApplyForce;
    if (name == "SetRandomMass") return EventOperation::SetRandomMass;
    if (name == "SetPositionConstraint") return EventOperation::SetPositionConstraint;
    node.Fail("must be \"ApplyForce\", \"SetRandomMass\" or \"SetPositionConstraint\", not " + ShortJson(node.Value()));
}

// An absent key leaves the field untouched, so the initializers in the data structs are the file
// format's defaults: a bolt without "xOpenRotation" keeps {-30, 0, -360}.
void ReadVec3(JsonObject& object, std::string_view key, Engine::Vec3& field) {
    if (auto node = object.Optional(key)) field = node->Vec3(kMaxNumber);
}

void ReadVec2(JsonObject& object, std::string_view key, Engine::Vec2& field) {
    if (auto node = object.Optional(key)) field = node->Vec2(kMaxNumber);
}

}  // namespace

std::vector<BoltData> MechanismReader::ReadBolts(JsonObject& object) const {
    std::vector<BoltData> bolts;
    auto list = object.Optional("bolts");
    if (!list) return bolts;
    // Checked before the loop, so an oversized list is refused without reading its entries.
    if (list->Size() > kMaxBolts) list->Fail("at most " + std::to_string(kMaxBolts) + " bolts on one piece");
    for (std::size_t i = 0; i < list->Size(); ++i) {
        JsonObject entry(list->Element(i));
        BoltData bolt;
        bolt.position = entry.Required("position").Vec3(kMaxNumber);
        if (auto ease = entry.Optional("easeType")) bolt.easeType = ReadEase(*ease);
        entry.Read("isPropActiveByDefault", bolt.isPropActiveByDefault);
        ReadVec3(entry, "xOpenRotation", bolt.xOpenRotation);
        ReadVec3(entry, "xCloseRotation", bolt.xCloseRotation);
        ReadVec3(entry, "zOpenMove", bolt.zOpenMove);
        ReadVec3(entry, "zRotationMove", bolt.zRotationMove);
        entry.Finish();
        bolts.push_back(bolt);
    }
    return bolts;
}

std::vector<Engine::Vec3> MechanismReader::ReadSeats(JsonObject& level) {
    std::vector<Engine::Vec3> seats;
    auto list = level.Optional("boltSeats");
    if (!list) return seats;
    if (list->Size() > kMaxSeats) list->Fail("at most " + std::to_string(kMaxSeats) + " seats");
    for (std::size_t i = 0; i < list->Size(); ++i) seats.push_back(list->Element(i).Vec3(kMaxNumber));
    return seats;
}

// Each call records at least one reference, chosen by its operation. The path stored is that of
// the name itself, so a failure found much later still points at the right place in the file.
std::vector<EventCallData> MechanismReader::ReadCalls(const JsonNode& list) {
    std::vector<EventCallData> calls;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        JsonObject entry(list.Element(i));
        EventCallData call;
        JsonNode target = entry.Required("target");
        call.target = target.String();
        call.operation = ReadOperation(entry.Required("operation"));
        switch (call.operation) {
            case EventOperation::ApplyForce:
                m_references.push_back({target.Path(), call.target, Reference::Need::ForceReceiver});
                break;
            // The target supplies the weight range, while the mass goes to a body. With "body"
            // given, the target may be a static part and only the named object must be a piece;
            // without it the target plays both roles and is recorded twice, once for each need.
            case EventOperation::SetRandomMass:
                m_references.push_back({target.Path(), call.target, Reference::Need::RandomWeight});
                if (auto body = entry.Optional("body")) {
                    call.body = body->String();
                    m_references.push_back({body->Path(), call.body, Reference::Need::Piece});
                } else {
                    m_references.push_back({target.Path(), call.target, Reference::Need::Piece});
                }
                break;
            case EventOperation::SetPositionConstraint:
                m_references.push_back({target.Path(), call.target, Reference::Need::PositionConstraints});
                break;
        }
        entry.Finish();
        calls.push_back(std::move(call));
    }
    return calls;
}

// A component is set only when its key is present, so an empty optional means the object does not
// carry it. With isPiece false, the settings that need a body of the object's own are refused.
MechanismsData MechanismReader::ReadMechanisms(JsonObject& object, bool isPiece) {
    MechanismsData data;
    object.Read("forceApplier", data.forceApplier);
    if (auto node = object.Optional("forceReceiver")) {
        JsonObject receiver(*node);
        ForceReceiverData r;
        receiver.Read("forceAmountToReceive", r.forceAmountToReceive, -kMaxNumber, kMaxNumber);
        ReadVec2(receiver, "forceReceiveDirection", r.forceReceiveDirection);
        receiver.Read("isToAddForce", r.isToAddForce);
        receiver.Read("torqueAmt", r.torqueAmt, -kMaxNumber, kMaxNumber);
        receiver.Read("isToDetectMultipleForce", r.isToDetectMultipleForce);
        // isToAddForce has to be read before this point, because it picks the message for a static
        // part that names no body. With the flag false the missing body is reported here; with the
        // flag true this test is passed over and the check below reports the flag instead.
        if (auto body = receiver.Optional("bodyToApplyForce")) {
            r.bodyToApplyForce = body->String();
            m_references.push_back({body->Path(), r.bodyToApplyForce, Reference::Need::Piece});
        } else if (!isPiece && !r.isToAddForce) {
            node->Fail("a static part has no body to push: name a piece in bodyToApplyForce");
        }
        // Naming another body does not help here: a static part may not set isToAddForce at all.
        if (!isPiece && r.isToAddForce) node->Fail("a static part has no body to turn: isToAddForce needs a piece");
        if (auto calls = receiver.Optional("onForceReceive")) r.onForceReceive = ReadCalls(*calls);
        receiver.Finish();
        data.forceReceiver = std::move(r);
    }
    if (auto node = object.Optional("gearBelt")) {
        JsonObject belt(*node);
        GearBeltData b;
        ReadVec2(belt, "pushDirection", b.pushDirection);
        belt.Read("moveSpeed", b.moveSpeed, -kMaxNumber, kMaxNumber);
        belt.Finish();
        data.gearBelt = b;
    }
    if (auto node = object.Optional("randomWeight")) {
        JsonObject weight(*node);
        RandomWeightData w;
        weight.Read("minRange", w.minRange, 0.001, kMaxNumber);
        weight.Read("maxRange", w.maxRange, 0.001, kMaxNumber);
        // Compared after both reads so that defaults count too: minRange 6 with no maxRange fails,
        // since the default 5 is below 6. Equal values are allowed. The error is thrown by key
        // path because "maxRange" may not be in the file.
        if (w.maxRange < w.minRange) {
            throw JsonError{weight.KeyPath("maxRange"),
                            FormatNumber(w.maxRange) + " is below minRange " + FormatNumber(w.minRange)};
        }
        weight.Finish();
        data.randomWeight = w;
    }
    if (auto node = object.Optional("positionConstraints")) {
        if (!isPiece) node->Fail("a static part has no body to free: put positionConstraints on a piece");
        JsonObject handler(*node);
        PositionConstraintsData h;
        handler.Read("isToUnfreezeAll", h.isToUnfreezeAll);
        handler.Finish();
        data.positionConstraints = h;
    }
    if (auto node = object.Optional("textureAnimate")) {
        JsonObject scroll(*node);
        TextureAnimateData t;
        scroll.Read("matIndex", t.matIndex, 0, kMaxMaterialIndex - 1);
        scroll.Read("speedX", t.speedX, -kMaxNumber, kMaxNumber);
        scroll.Read("speedY", t.speedY, -kMaxNumber, kMaxNumber);
        scroll.Finish();
        data.textureAnimate = t;
    }
    return data;
}

// Looks each name up in both pieces and static parts and counts the matches. Objects may share a
// name as long as no reference uses it. The found pointer and isPiece hold the last match, so they
// mean something only after the count has proved to be exactly one.
void MechanismReader::CheckReferences(const LevelData& level) const {
    for (const Reference& ref : m_references) {
        int count = 0;
        const MechanismsData* found = nullptr;
        bool isPiece = false;
        for (const PieceData& piece : level.pieces) {
            if (piece.name != ref.name) continue;
            ++count;
            found = &piece.mechanisms;
            isPiece = true;
        }
        for (const StaticPartData& part : level.staticParts) {
            if (part.name != ref.name) continue;
            ++count;
            found = &part.mechanisms;
        }
        const std::string quoted = ShortJson(ref.name);
        // These two throws must come before the switch: with no match, found is still null and the
        // cases below would dereference it.
        if (count == 0) throw JsonError{ref.path, "no piece or static part is named " + quoted};
        if (count > 1)
            throw JsonError{ref.path,
                            std::to_string(count) + " objects are named " + quoted + ": the name must be unique"};
        switch (ref.need) {
            case Reference::Need::Piece:
                // With a single match, isPiece tells which of the two lists it came from.
                if (!isPiece) throw JsonError{ref.path, quoted + " is a static part, which has no body"};
                break;
            case Reference::Need::ForceReceiver:
                if (!found->forceReceiver) throw JsonError{ref.path, quoted + " has no forceReceiver for ApplyForce"};
                break;
            case Reference::Need::RandomWeight:
                if (!found->randomWeight) throw JsonError{ref.path, quoted + " has no randomWeight for SetRandomMass"};
                break;
            case Reference::Need::PositionConstraints:
                if (!found->positionConstraints) {
                    throw JsonError{ref.path, quoted + " has no positionConstraints for SetPositionConstraint"};
                }
                break;
        }
    }
}

}  // namespace Zorvik::Brikolt
