/*
 * Builds ready-made JSON objects for the mechanisms, and lists the rows through which an object's
 * or the level's mechanism keys are edited. Rows are worked out afresh from the document at each
 * call, because the call targets, operations and seat numbers on offer depend on what the level
 * holds at that moment. Operations decides what a target can be asked to do. It both fills the
 * choices of a call's rows and lets FitCall mend a call after one of those rows was set, so the
 * two agree.
 */
#include "app/edit/mechanism_fields.h"

#include <algorithm>
#include <cmath>

#include "engine/json/pretty_json.h"
#include "mechanisms/bolt_def.h"

namespace Zorvik::Brikolt::App {

using Json = nlohmann::ordered_json;

namespace {

Json At(Engine::Vec2 at) { return Json::array({Engine::JsonNumber(at.x), Engine::JsonNumber(at.y)}); }

// Returns the whole colliders list with its one box, not a bare collider, so the result goes
// straight into Piece or Part.
Json Box(double width, double height) {
    return Json::array({Json{{"kind", "Box"}, {"size", Json::array({width, height})}, {"friction", 0.6}}});
}

// The keys the piece mechanisms share. There is no propIndex here: PlaceEntry gives it, since only
// the level knows which are taken. Callers add their mechanism's key to the result, or change what
// was set.
Json Piece(const std::string& name, Engine::Vec2 at, Json colliders) {
    return Json{{"name", name},
                {"position", At(at)},
                {"layer", "Deactive"},
                {"isInSleepingState", true},
                {"isToSetDefaultLayer", true},
                {"activeMaterial", "SunActive"},
                {"disabledMaterial", "SunDisabled"},
                {"colliders", std::move(colliders)}};
}

// Seat `index` along the tray's rows of eight under the top strip.
Json NextSeat(std::size_t index) {
    // Rows run left to right and then down. Index 0 is (-1.575, 4.55), index 7 ends the row at x =
    // -1.575 + 0.45 * 7 = 1.575, and index 8 wraps back to x = -1.575 with y = 4.55 - 0.45 = 4.1.
    const double n = static_cast<double>(index);
    return Json::array({Engine::JsonNumber(-1.575 + 0.45 * std::fmod(n, 8)), Engine::JsonNumber(4.55 - 0.45 * std::floor(n / 8))});
}

Json Part(const std::string& name, Engine::Vec2 at, Json colliders) {
    return Json{{"name", name}, {"position", At(at)}, {"material", "Wall"}, {"colliders", std::move(colliders)}};
}

}  // namespace

const std::vector<MechanismEntry>& Mechanisms() {
    // The order is a contract: an entry's index is the `which` of MechanismObject's switch, so a
    // new entry needs its case at the same place. The flag must match the builder too, Piece for
    // true and Part for false, as it decides which of the level's lists the object joins.
    static const std::vector<MechanismEntry> entries{
        {"Belt", false}, {"Hammer", true}, {"Plate", true}, {"Switch", true}, {"Weight", true}, {"Bolts", true},
    };
    return entries;
}

// Adding the returned object to a list is left to the caller. `level` itself is changed only for
// the bolts, which need seats to go with them.
Json MechanismObject(Json& level, int which, Engine::Vec2 at) {
    switch (which) {
        case 0: {  // a belt carries what lands on it; its stripes run at half its speed
            Json belt = Part("Belt", at, Box(1.4, 0.25));
            belt["gearBelt"] = Json{{"pushDirection", Json::array({1, 0})}, {"moveSpeed", 0.6}};
            belt["textureAnimate"] = Json{{"speedX", 0.3}, {"speedY", 0}};
            return belt;
        }
        case 1: {  // a force applier: hits a receiver it touches
            Json hammer = Piece("Hammer", at, Json::array({Json{{"kind", "Circle"}, {"radius", 0.32}}}));
            hammer["forceApplier"] = true;
            return hammer;
        }
        case 2: {  // a force receiver: pushed when an applier touches it
            Json plate = Piece("Plate", at, Box(0.8, 0.64));
            plate["forceReceiver"] = Json{{"forceAmountToReceive", 3}, {"forceReceiveDirection", Json::array({1, 0.3})}};
            return plate;
        }
        case 3: {  // a constraint switch: a latch awake but held where it is until a receiver's call frees it
            Json latch = Piece("Latch", at, Box(0.64, 0.64));
            // Overrides what Piece set: the layer is replaced where it stands among the keys, and
            // the sleeping key is taken out altogether.
            latch["layer"] = "Active";
            latch.erase("isInSleepingState");
            latch["body"] = Json{{"freezeRotation", true}, {"freezePositionX", true}, {"freezePositionY", true}};
            latch["positionConstraints"] = Json{{"isToUnfreezeAll", true}};
            return latch;
        }
        case 4: {  // a random weight: a receiver's call gives it a mass in its range
            Json weight = Piece("Weight", at, Box(0.64, 0.64));
            weight["randomWeight"] = Json{{"minRange", 0.3}, {"maxRange", 5}};
            return weight;
        }
        default: {  // a plank pinned by two bolts, and the tray's seats they fly to
            Json pinned = Piece("Pinned", at, Box(0.9, 0.64));
            pinned["bolts"] = Json::array({Json{{"position", Json::array({-0.15, 0.15})}},
                                           Json{{"position", Json::array({0.15, 0.15})}}});
            // A missing key is created as null by the lookup, and the next line turns that into an
            // empty list. The reference points into `level`, so no key may be added to `level`
            // while it is in use.
            Json& seats = level["boltSeats"];
            if (!seats.is_array()) seats = Json::array();
            // Two more seats for its two bolts.
            for (int added = 0; added < 2 && seats.size() < 64; ++added) {
                // The count so far is the index of the next seat: with 7 seats, the two new ones
                // take the end of the first row and the start of the second. At 63 only one is
                // added, and at 64 none.
                seats.push_back(NextSeat(seats.size()));
            }
            return pinned;
        }
    }
}

namespace {

// A pointer from the object, not from the level. AddCallRows builds its paths on it and FitCall
// recognises them by it, so both must keep using this one constant.
constexpr const char* kCalls = "/forceReceiver/onForceReceive";

// The operations a call may make on `object`, by the mechanisms it carries.
std::vector<Json> Operations(const Json* object) {
    std::vector<Json> operations;
    // No object gives an empty list, the same as an object that takes no calls; the callers treat
    // both as "nothing known to fit".
    if (!object) return operations;
    // The order matters where an object carries several mechanisms: the first operation is the one
    // a new or mended call is given.
    if (object->contains("forceReceiver")) operations.emplace_back("ApplyForce");
    if (object->contains("randomWeight")) operations.emplace_back("SetRandomMass");
    if (object->contains("positionConstraints")) operations.emplace_back("SetPositionConstraint");
    return operations;
}

// The level's list `name`, held by the level (none: an empty one).
const Json& List(const Json& level, const char* name) {
    // Static, because the function returns a reference that must outlive the call. The key is
    // looked for first since a const lookup may not be made on a missing key.
    static const Json empty = Json::array();
    return level.contains(name) ? level[name] : empty;
}

// The first match wins, pieces before static parts. The pointer leads into `level` and holds only
// until those lists change.
const Json* Named(const Json& level, const std::string& name) {
    for (const char* list : {"pieces", "staticParts"}) {
        for (const Json& object : List(level, list)) {
            if (object.value("name", "") == name) return &object;
        }
    }
    return nullptr;
}

// `piecesOnly` leaves out the static parts, and `takingCalls` leaves out objects for which
// Operations has nothing. Names keep the file's order, so the first one is the default target of a
// new call.
std::vector<Json> Names(const Json& level, bool piecesOnly, bool takingCalls) {
    std::vector<Json> names;
    for (const char* list : {"pieces", "staticParts"}) {
        if (piecesOnly && std::string(list) != "pieces") continue;
        for (const Json& object : List(level, list)) {
            if (object.contains("name") && (!takingCalls || !Operations(&object).empty())) names.push_back(object["name"]);
        }
    }
    return names;
}

void AddCallRows(const Json& level, const Json& object, std::vector<FieldPath>& paths) {
    // Targets that take a call; when none does, every name (the loader then says what is missing).
    std::vector<Json> targets = Names(level, false, true);
    if (targets.empty()) targets = Names(level, false, false);
    // value() returns a copy, which this reference keeps alive to the end of the function. A
    // receiver with no list yet yields an empty one, and so gets only the "add call" row.
    const Json& calls = object["forceReceiver"].value("onForceReceive", Json::array());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Paths count from 0 and labels from 1: the first call's target is at
        // "/forceReceiver/onForceReceive/0/target" and reads "call 1 target".
        const std::string at = std::string(kCalls) + "/" + std::to_string(i);
        const std::string label = "call " + std::to_string(i + 1);
        const Json target = calls[i].value("target", "");
        paths.push_back({at + "/target", "", label + " target", targets});
        std::vector<Json> operations = Operations(target.is_string() ? Named(level, target.get<std::string>()) : nullptr);
        // A target that is unknown or takes no calls gives nothing to narrow the choice by, so all
        // three operations are offered.
        if (operations.empty()) operations = {"ApplyForce", "SetRandomMass", "SetPositionConstraint"};
        paths.push_back({at + "/operation", "", label + " operation", operations});
        if (calls[i].value("operation", "") == "SetRandomMass")
            paths.push_back({at + "/body", target, label + " body", Names(level, true, false)});
        paths.push_back({at, nullptr, "remove " + label, {}, FieldAction::Remove});
    }
    // A new call acts on the first object that takes one (none: the loader says why not).
    const Json first = targets.front();
    // The new call starts with an operation its target takes: if the first taker is a random
    // weight, the call is written with "SetRandomMass". "ApplyForce" stands in when the target
    // takes none.
    const std::vector<Json> operations = Operations(Named(level, first.is_string() ? first.get<std::string>() : ""));
    paths.push_back({kCalls, Json{{"target", first}, {"operation", operations.empty() ? Json("ApplyForce") : operations[0]}},
                     "add call", {}, FieldAction::Add});
}

std::vector<Json> EaseNames() {
    std::vector<Json> names;
    // Walks the eases by number, so it relies on their values running from 0 without gaps up to
    // InOutBounce; one placed after that would not be offered.
    for (int e = 0; e <= static_cast<int>(Engine::Ease::InOutBounce); ++e)
        names.emplace_back(std::string(Engine::EaseName(static_cast<Engine::Ease>(e))));
    return names;
}

void AddBoltRows(const Json& object, std::vector<FieldPath>& paths) {
    // A default-built bolt supplies the fallbacks, so these rows follow BoltDef when its defaults
    // change.
    const BoltDef fallback;
    auto vec = [](Engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); };
    const std::size_t bolts = object["bolts"].size();
    for (std::size_t i = 0; i < bolts; ++i) {
        const std::string at = "/bolts/" + std::to_string(i);
        const std::string label = "bolt " + std::to_string(i + 1);
        paths.push_back({at + "/easeType", std::string(Engine::EaseName(fallback.easeType)), label + " ease", EaseNames()});
        paths.push_back({at + "/isPropActiveByDefault", false, label + " out at start"});
        paths.push_back({at + "/xOpenRotation", vec(fallback.xOpenRotation), label + " open turn"});
        paths.push_back({at + "/xCloseRotation", vec(fallback.xCloseRotation), label + " close turn"});
        paths.push_back({at + "/zOpenMove", vec(fallback.zOpenMove), label + " open move"});
        paths.push_back({at + "/zRotationMove", vec(fallback.zRotationMove), label + " turn move"});
    }
}

}  // namespace

// Each mechanism is looked for on its own, so an object carrying several gets the rows of each, in
// this order, and one carrying none gets an empty list.
std::vector<FieldPath> MechanismFieldPaths(const Json& level, const Json& object) {
    std::vector<FieldPath> paths;
    if (object.contains("gearBelt")) {
        // The fallback is for a missing key and is not what the palette writes: a belt from
        // MechanismObject carries 0.6, and its row falls back to 0.3 only once the key is gone.
        paths.push_back({"/gearBelt/moveSpeed", 0.3, "belt speed"});
        paths.push_back({"/gearBelt/pushDirection", Json::array({-1, 0}), "belt direction"});
    }
    if (object.contains("forceReceiver")) {
        paths.push_back({"/forceReceiver/forceAmountToReceive", 0, "push"});
        paths.push_back({"/forceReceiver/forceReceiveDirection", Json::array({0, 0}), "push direction"});
        paths.push_back({"/forceReceiver/isToDetectMultipleForce", false, "every hit"});
        AddCallRows(level, object, paths);
    }
    if (object.contains("randomWeight")) {
        paths.push_back({"/randomWeight/minRange", 0.3, "lightest"});
        paths.push_back({"/randomWeight/maxRange", 5, "heaviest"});
    }
    if (object.contains("positionConstraints")) {
        // What holds the latch, and whether a call frees it.
        paths.push_back({"/body/freezePositionX", false, "held in x"});
        paths.push_back({"/body/freezePositionY", false, "held in y"});
        paths.push_back({"/body/freezeRotation", false, "held turning"});
        paths.push_back({"/positionConstraints/isToUnfreezeAll", true, "a call frees it"});
    }
    if (object.contains("forceApplier")) paths.push_back({"/forceApplier", false, "hits receivers"});
    if (object.contains("bolts")) AddBoltRows(object, paths);
    return paths;
}

std::vector<FieldPath> LevelMechanismFieldPaths(const Json& level) {
    std::vector<FieldPath> paths;
    const Json& seats = level.value("boltSeats", Json::array());
    for (std::size_t i = 0; i < seats.size(); ++i)
        paths.push_back({"/boltSeats/" + std::to_string(i), Json::array({0, 0, 0}), "seat " + std::to_string(i + 1)});
    // Only the last seat can be removed, so the numbers of the others never shift. With 3 seats
    // the row points at "/boltSeats/2" and reads "remove seat 3". The check also keeps size() - 1
    // from wrapping round on an empty list.
    if (!seats.empty())
        paths.push_back({"/boltSeats/" + std::to_string(seats.size() - 1), nullptr,
                         "remove seat " + std::to_string(seats.size()), {}, FieldAction::Remove});
    paths.push_back({"/boltSeats", NextSeat(seats.size()), "add seat", {}, FieldAction::Add});
    return paths;
}

void FitCall(const Json& level, Json& object, const std::string& path) {
    // Only a call's target or operation can put the rest of the call out of step; after any other
    // path there is nothing to mend.
    if (!path.starts_with(kCalls) || !(path.ends_with("/target") || path.ends_with("/operation"))) return;
    // Cutting the last segment turns ".../onForceReceive/0/target" into ".../onForceReceive/0",
    // the call itself.
    Json& call = object[Json::json_pointer(path.substr(0, path.rfind('/')))];
    const Json target = call.value("target", Json());
    const std::vector<Json> operations = Operations(target.is_string() ? Named(level, target.get<std::string>()) : nullptr);
    // A call with "ApplyForce" turned to a random weight becomes "SetRandomMass". When nothing is
    // known of the target, the operation stays as the author set it.
    if (!operations.empty() && std::find(operations.begin(), operations.end(), call.value("operation", Json())) == operations.end())
        call["operation"] = operations.front();
    // Must come after the operation is settled: judged earlier, a call just moved off
    // "SetRandomMass" would keep its body. Erasing a body that is not there does nothing.
    if (call.value("operation", "") != "SetRandomMass") call.erase("body");
}

}  // namespace Zorvik::Brikolt::App
