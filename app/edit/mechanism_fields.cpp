#include "app/edit/mechanism_fields.h"

#include <cmath>

#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Json = nlohmann::ordered_json;

namespace {

Json At(Engine::Vec2 at) { return Json::array({Engine::JsonNumber(at.x), Engine::JsonNumber(at.y)}); }

Json Box(double width, double height) {
    return Json::array({Json{{"kind", "Box"}, {"size", Json::array({width, height})}, {"friction", 0.6}}});
}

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

Json Part(const std::string& name, Engine::Vec2 at, Json colliders) {
    return Json{{"name", name}, {"position", At(at)}, {"material", "Wall"}, {"colliders", std::move(colliders)}};
}

}  // namespace

const std::vector<MechanismEntry>& Mechanisms() {
    static const std::vector<MechanismEntry> entries{
        {"Belt", false}, {"Hammer", true}, {"Plate", true}, {"Switch", true}, {"Weight", true}, {"Bolts", true},
    };
    return entries;
}

Json MechanismObject(Json& level, int which, Engine::Vec2 at) {
    switch (which) {
        case 0: {  // a belt carries what lands on it; its stripes run at half its speed
            Json belt = Part("Belt", at, Box(1.4, 0.25));
            belt["gearBelt"] = Json{{"pushDirection", Json::array({1, 0})}, {"moveSpeed", 0.6}};
            belt["textureAnimate"] = Json{{"speedX", 0.3}, {"speedY", 0}};
            return belt;
        }
        case 1: {  // a force applier: hits a receiver it touches
            Json hammer = Piece("Hammer", at, Json::array({Json{{"kind", "Circle"}, {"radius", 0.25}}}));
            hammer["forceApplier"] = true;
            return hammer;
        }
        case 2: {  // a force receiver: pushed when an applier touches it
            Json plate = Piece("Plate", at, Box(0.7, 0.12));
            plate["forceReceiver"] = Json{{"forceAmountToReceive", 3}, {"forceReceiveDirection", Json::array({1, 0.3})}};
            return plate;
        }
        case 3: {  // a constraint switch: a piece frozen until a receiver's call frees it
            Json latch = Piece("Latch", at, Box(0.6, 0.6));
            latch["body"] = Json{{"freezePositionX", true}, {"freezeRotation", true}};
            latch["positionConstraints"] = Json{{"isToUnfreezeAll", true}};
            return latch;
        }
        case 4: {  // a random weight: a receiver's call gives it a mass in its range
            Json weight = Piece("Weight", at, Box(0.6, 0.6));
            weight["randomWeight"] = Json{{"minRange", 0.3}, {"maxRange", 5}};
            return weight;
        }
        default: {  // a plank pinned by two bolts, and the tray's seats they fly to
            Json pinned = Piece("Pinned", at, Box(0.9, 0.5));
            pinned["bolts"] = Json::array({Json{{"position", Json::array({-0.15, 0.15})}},
                                           Json{{"position", Json::array({0.15, 0.15})}}});
            Json& seats = level["boltSeats"];
            if (!seats.is_array()) seats = Json::array();
            // Two more seats for its two bolts, in rows of eight under the top strip.
            for (int added = 0; added < 2 && seats.size() < 64; ++added) {
                const double n = static_cast<double>(seats.size());
                seats.push_back(Json::array({Engine::JsonNumber(-1.575 + 0.45 * std::fmod(n, 8)),
                                             Engine::JsonNumber(4.55 - 0.45 * std::floor(n / 8))}));
            }
            return pinned;
        }
    }
}

std::vector<FieldPath> MechanismFieldPaths(const Json& object) {
    std::vector<FieldPath> paths;
    if (object.contains("gearBelt")) {
        paths.push_back({"/gearBelt/moveSpeed", 0.3});
        paths.push_back({"/gearBelt/pushDirection", Json::array({-1, 0})});
    }
    if (object.contains("forceReceiver")) {
        paths.push_back({"/forceReceiver/forceAmountToReceive", 0});
        paths.push_back({"/forceReceiver/forceReceiveDirection", Json::array({0, 0})});
        paths.push_back({"/forceReceiver/isToDetectMultipleForce", false});
    }
    if (object.contains("randomWeight")) {
        paths.push_back({"/randomWeight/minRange", 0.3});
        paths.push_back({"/randomWeight/maxRange", 5});
    }
    if (object.contains("positionConstraints")) paths.push_back({"/positionConstraints/isToUnfreezeAll", true});
    if (object.contains("forceApplier")) paths.push_back({"/forceApplier", false});
    return paths;
}

}  // namespace Zorvik::Brikolt::App
