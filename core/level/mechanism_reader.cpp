/*
 * Turns the mechanism keys of pieces and static parts, a piece's bolts and the level's bolt seats
 * into their data structs. Fields go through the LevelKeys tables, and a callback takes the keys
 * that need a choice or a check of their own. An event call or a receiver may name an object that
 * comes later in the level, so reading only stores the name, its JSON path and what the object
 * must have in m_references. CheckReferences then settles these against the finished level, so one
 * reader has to serve the whole level and that check has to come last.
 */
#include "core/level/mechanism_reader.h"

#include "core/level/level_keys.h"
#include "core/level/shape_rules.h"

namespace Zorvik::Brikolt {

using namespace Engine::Json;

namespace {

using ShapeRules::kMaxNumber;

// Counted per piece and tested before any entry is read: 64 bolts pass, 65 fail.
constexpr int kMaxBolts = 64;
// Counted for the level as a whole, not per piece.
constexpr int kMaxSeats = 64;

// The match is exact, including case. Fail must not return, since no value is left to give back
// after it.
EventOperation ReadOperation(const JsonNode& node) {
    std::string name = node.String();
    if (name == "ApplyForce") return EventOperation::ApplyForce;
    if (name == "SetRandomMass") return EventOperation::SetRandomMass;
    if (name == "SetPositionConstraint") return EventOperation::SetPositionConstraint;
    node.Fail("must be \"ApplyForce\", \"SetRandomMass\" or \"SetPositionConstraint\", not " + ShortJson(node.Value()));
}

// A mechanism made only of plain keys: its def, read whole through its table.
template <class Def>
std::optional<Def> ReadPlain(JsonObject& object, std::string_view key, const LevelKeys::Table<Def>& table) {
    auto node = object.Optional(key);
    // An absent key means the object does not carry this mechanism, which differs from a def that
    // holds only default values.
    if (!node) return std::nullopt;
    JsonObject fields(*node);
    Def def;
    LevelKeys::Read(fields, table, def);
    fields.Finish();
    return def;
}

}  // namespace

// An absent list and an empty one both give no bolts. Bolts name no other object, so the method
// adds no references and can be const.
std::vector<BoltData> MechanismReader::ReadBolts(JsonObject& object) const {
    std::vector<BoltData> bolts;
    auto list = object.Optional("bolts");
    if (!list) return bolts;
    if (list->Size() > kMaxBolts) list->Fail("at most " + std::to_string(kMaxBolts) + " bolts on one piece");
    for (std::size_t i = 0; i < list->Size(); ++i) {
        JsonObject entry(list->Element(i));
        BoltData bolt;
        LevelKeys::Read(entry, LevelKeys::Bolt(), bolt);
        entry.Finish();
        bolts.push_back(bolt);
    }
    return bolts;
}

// Static because seats hold only coordinates, so there is nothing to keep for CheckReferences.
std::vector<Engine::Vec3> MechanismReader::ReadSeats(JsonObject& level) {
    std::vector<Engine::Vec3> seats;
    auto list = level.Optional("boltSeats");
    if (!list) return seats;
    if (list->Size() > kMaxSeats) list->Fail("at most " + std::to_string(kMaxSeats) + " seats");
    for (std::size_t i = 0; i < list->Size(); ++i) seats.push_back(list->Element(i).Vec3(kMaxNumber));
    return seats;
}

// Keeps the calls in file order. Each call also leaves one reference, or two for SetRandomMass,
// for CheckReferences to settle.
std::vector<EventCallData> MechanismReader::ReadCalls(const JsonNode& list) {
    std::vector<EventCallData> calls;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        JsonObject entry(list.Element(i));
        EventCallData call;
        // The nodes outlive the callback because the references below need their paths for error
        // messages.
        std::optional<JsonNode> target;
        std::optional<JsonNode> body;
        LevelKeys::Read(entry, LevelKeys::Call(), call, [&](const LevelKeys::Key<EventCallData>& key) {
            if (key.name == "target") {
                target = entry.Required("target");
                call.target = target->String();
            } else if (key.name == "operation") {
                // The "body" branch tests call.operation, so the table must list "operation"
                // before "body". In the other order the operation would still be the default
                // ApplyForce and the body would be passed over.
                call.operation = ReadOperation(entry.Required("operation"));
            } else if (key.name == "body" && call.operation == EventOperation::SetRandomMass) {
                body = entry.Optional("body");
            }
        });
        switch (call.operation) {
            case EventOperation::ApplyForce:
                m_references.push_back({target->Path(), call.target, Reference::Need::ForceReceiver});
                break;
            // Two things must hold: the target has a randomWeight, and whatever gets the mass is a
            // piece. Without "body" the target gets it, so a target "Fan" is stored twice, once
            // for each need. If "Fan" is a static part with a randomWeight, the first check passes
            // and the second refuses it.
            case EventOperation::SetRandomMass:
                m_references.push_back({target->Path(), call.target, Reference::Need::RandomWeight});
                if (body) {
                    call.body = body->String();
                    m_references.push_back({body->Path(), call.body, Reference::Need::Piece});
                } else {
                    m_references.push_back({target->Path(), call.target, Reference::Need::Piece});
                }
                break;
            case EventOperation::SetPositionConstraint:
                m_references.push_back({target->Path(), call.target, Reference::Need::PositionConstraints});
                break;
        }
        entry.Finish();
        calls.push_back(std::move(call));
    }
    return calls;
}

// The callback tests isToAddForce, so the table has to read that field before "bodyToApplyForce".
ForceReceiverData MechanismReader::ReadReceiver(const JsonNode& node, bool isPiece) {
    JsonObject receiver(node);
    ForceReceiverData r;
    LevelKeys::Read(receiver, LevelKeys::ForceReceiver(), r, [&](const LevelKeys::Key<ForceReceiverData>& key) {
        if (key.name == "bodyToApplyForce") {
            if (auto body = receiver.Optional(key.name)) {
                r.bodyToApplyForce = body->String();
                m_references.push_back({body->Path(), r.bodyToApplyForce, Reference::Need::Piece});
            } else if (!isPiece && !r.isToAddForce) {
                node.Fail("a static part has no body to push: name a piece in bodyToApplyForce");
            }
            // Applies even when bodyToApplyForce names a piece, as the rule is about the
            // receiver's own body.
            if (!isPiece && r.isToAddForce) node.Fail("a static part has no body to turn: isToAddForce needs a piece");
        } else if (key.name == "onForceReceive") {
            if (auto calls = receiver.Optional(key.name)) r.onForceReceive = ReadCalls(*calls);
        }
    });
    receiver.Finish();
    return r;
}

// Does not call Finish on the object, because it is the caller's and holds other keys too, such as
// a piece's "bolts".
MechanismsData MechanismReader::ReadMechanisms(JsonObject& object, bool isPiece) {
    const auto& keys = LevelKeys::Mechanisms();
    MechanismsData data;
    LevelKeys::Read(object, keys, data, [&](const LevelKeys::Key<MechanismsData>& key) {
        if (key.name == "forceReceiver") {
            if (auto node = object.Optional(key.name)) data.forceReceiver = ReadReceiver(*node, isPiece);
        } else if (key.name == "gearBelt") {
            data.gearBelt = ReadPlain(object, key.name, LevelKeys::GearBelt());
        } else if (key.name == "randomWeight") {
            data.randomWeight = ReadPlain(object, key.name, LevelKeys::RandomWeight());
            // Equal bounds pass, so a fixed weight is allowed; minRange 2 with maxRange 1.5 fails.
            // The path is built by hand because ReadPlain hands back only the def, not the node it
            // came from.
            if (data.randomWeight && data.randomWeight->maxRange < data.randomWeight->minRange) {
                throw JsonError{JsonKeyPath(object.KeyPath(key.name), "maxRange"),
                                FormatNumber(data.randomWeight->maxRange) + " is below minRange " +
                                    FormatNumber(data.randomWeight->minRange)};
            }
        } else if (key.name == "positionConstraints") {
            // Looked up here only to refuse static parts before the fields are parsed; ReadPlain
            // looks the key up again.
            auto node = object.Optional(key.name);
            if (node && !isPiece) node->Fail("a static part has no body to free: put positionConstraints on a piece");
            data.positionConstraints = ReadPlain(object, key.name, LevelKeys::PositionConstraints());
        } else if (key.name == "textureAnimate") {
            data.textureAnimate = ReadPlain(object, key.name, LevelKeys::TextureAnimate());
        }
    });
    return data;
}

// Stops at the first reference that fails, in the order they were stored. Only names that
// something refers to must be unique; other duplicates are not looked at here.
void MechanismReader::CheckReferences(const LevelData& level) const {
    for (const Reference& ref : m_references) {
        int count = 0;
        const MechanismsData* found = nullptr;
        bool isPiece = false;
        // Neither loop stops at a match, so that duplicates are counted within and across both
        // lists. A piece and a static part both named "Gear" give a count of 2.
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
        if (count == 0) throw JsonError{ref.path, "no piece or static part is named " + quoted};
        if (count > 1)
            throw JsonError{ref.path,
                            std::to_string(count) + " objects are named " + quoted + ": the name must be unique"};
        // Exactly one object matched by now, so found is not null and isPiece describes that same
        // object.
        switch (ref.need) {
            case Reference::Need::Piece:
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
