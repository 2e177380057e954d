/*
 * Lists the palette's buttons and turns a chosen one into a JSON entry added to the level.
 * PlaceEntry tells the groups apart by index alone, so the order in Palette(), the counts of
 * shapes and parts, and the switches that build them must change together. Each group has its own
 * builder, and PlaceEntry then names the object, fixes its key order and appends it to the list
 * for its kind. The size scales pieces, parts and the pit, while mechanisms come in one size.
 */
#include "app/edit/palette.h"

#include <algorithm>
#include <array>
#include <set>

#include "app/edit/mechanism_fields.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Json = nlohmann::ordered_json;

namespace {

// Every piece is at least a fingertip (44 px, 0.63 m) across at its smallest size, as the
// prover asks of every level.
constexpr std::array<double, kPaletteSizes> kSizes{0.8, 1.0, 1.3};
constexpr std::array<const char*, 5> kColours{"Coral", "Sky", "Mint", "Sun", "Grape"};
// Where the groups end in Palette(): indexes 0 to 5 are shapes, 6 to 11 static parts, 12 the pit,
// and 13 onwards the mechanisms.
constexpr int kShapes = 6;  // pieces, then as many static parts
constexpr int kParts = 6;

Json N(double value) { return Engine::JsonNumber(value); }
Json Pair(double x, double y) { return Json::array({N(x), N(y)}); }

Json Box(double width, double height, Engine::Vec2 offset = {}) {
    Json box{{"kind", "Box"}, {"size", Pair(width, height)}};
    if (offset.x != 0 || offset.y != 0) box["offset"] = Pair(offset.x, offset.y);
    return box;
}

// Points are given for the medium size around the piece's origin and scaled from there. The lists
// below all run counterclockwise with y up.
Json Polygon(std::initializer_list<std::pair<double, double>> points, double s) {
    Json list = Json::array();
    for (auto [x, y] : points) list.push_back(Pair(x * s, y * s));
    return Json{{"kind", "Polygon"}, {"points", std::move(list)}};
}

Json PieceCollider(int shape, double s) {
    switch (shape) {
        case 0: return Box(0.8 * s, 0.8 * s);
        case 1: return Box(2.4 * s, 0.8 * s);
        case 2: return Polygon({{-0.6, -0.4}, {0.6, -0.4}, {0.6, 0.4}}, s);
        case 3: return Polygon({{-0.5, -0.43}, {0.5, -0.43}, {0, 0.43}}, s);
        case 4: return Polygon({{0, -0.5}, {0.4, -0.1}, {0.25, 0.3}, {-0.25, 0.3}, {-0.4, -0.1}}, s);
        // At the small size the radius is 0.4 * 0.8 = 0.32, so the ball is 0.64 m across, just
        // over the fingertip; a smaller factor would break that rule.
        default: return Json{{"kind", "Circle"}, {"radius", N(0.4 * s)}};
    }
}

Json PartColliders(int part, double s) {
    const auto f = static_cast<float>(s);
    switch (part) {
        case 0: return Json::array({Box(2 * s, 0.5)});
        case 1: return Json::array({Box(0.3, 2 * s)});
        case 2: return Json::array({Box(2 * s, 0.2)});
        case 3: return Json::array({Box(1.2 * s, 0.15)});
        // The origin is the middle of the cup's underside. At s = 1 the floor reaches 0.635 to
        // each side, and the walls are centred at 0.635 - 0.075 = 0.56, so their outer faces are
        // flush with its ends. Thickness stays 0.15 at every size.
        case 4:
            return Json::array({Box(1.27 * s, 0.15, {0, 0.075f}), Box(0.15, 0.44 * s, {-0.635f * f + 0.075f, 0.22f * f}),
                                Box(0.15, 0.44 * s, {0.635f * f - 0.075f, 0.22f * f})});
        // Two walls with the origin midway between them. At s = 1 the gap is 0.9 - 0.12 = 0.78.
        default: return Json::array({Box(0.12, 1.6 * s, {-0.45f * f, 0}), Box(0.12, 1.6 * s, {0.45f * f, 0})});
    }
}

// The first "<label>-<n>" no object of the level is called yet.
std::string FreshName(const Json& level, const std::string& label) {
    // Names are gathered from all three lists, so a fresh one is unique in the whole level and not
    // just in its own list.
    std::set<std::string> taken;
    for (const char* list : {"pieces", "staticParts", "failZones"}) {
        if (!level.contains(list)) continue;
        for (const Json& object : level[list]) {
            if (object.contains("name") && object["name"].is_string()) taken.insert(object["name"].get<std::string>());
        }
    }
    // Gaps are filled: with "Box-1" and "Box-3" taken, the next is "Box-2".
    for (int n = 1;; ++n) {
        std::string name = label + "-" + std::to_string(n);
        if (!taken.contains(name)) return name;
    }
}

int FreshPropIndex(const Json& level) {
    // One past the highest index in use, without filling gaps: indexes 0 and 4 give 5, and a level
    // without pieces gives 0.
    int next = 0;
    if (level.contains("pieces")) {
        for (const Json& piece : level["pieces"]) {
            if (piece.contains("propIndex") && piece["propIndex"].is_number_integer())
                next = std::max(next, piece["propIndex"].get<int>() + 1);
        }
    }
    return next;
}

Json MakePiece(int shape, double s, Engine::Vec2 at, int propIndex) {
    // Colours go round by propIndex, so 0 and 5 are both Coral and pieces placed in a row differ.
    const std::string colour = kColours[static_cast<std::size_t>(propIndex) % kColours.size()];
    Json collider = PieceCollider(shape, s);
    collider["friction"] = 0.6;
    return Json{{"propIndex", propIndex},
                {"position", Pair(at.x, at.y)},
                {"layer", "Deactive"},
                {"isInSleepingState", true},
                {"isToSetDefaultLayer", true},
                {"activeMaterial", colour + "Active"},
                {"disabledMaterial", colour + "Disabled"},
                {"colliders", Json::array({std::move(collider)})}};
}

Json MakePart(int part, double s, Engine::Vec2 at) {
    Json object{{"position", Pair(at.x, at.y)}};
    if (part == 2) object["rotation"] = -20;
    object["material"] = part == 0 ? "Ground" : "Wall";
    object["colliders"] = PartColliders(part, s);
    return object;
}

}  // namespace

const std::vector<PaletteEntry>& Palette() {
    static const std::vector<PaletteEntry> entries = [] {
        std::vector<PaletteEntry> list;
        for (const char* shape : {"Box", "Plank", "Wedge", "Triangle", "Gem", "Ball"})
            list.push_back({shape, EditableKind::Piece});
        for (const char* part : {"Ground", "Wall", "Ramp", "Deck", "Cup", "Tube"})
            list.push_back({part, EditableKind::StaticPart});
        list.push_back({"Pit", EditableKind::FailZone});
        // Must stay last and in the order of Mechanisms(), because PlaceEntry gets the mechanism's
        // index by subtracting what comes before.
        for (const MechanismEntry& m : Mechanisms())
            list.push_back({m.label, m.onPiece ? EditableKind::Piece : EditableKind::StaticPart});
        return list;
    }();
    return entries;
}

void PlaceEntry(Json& level, int entry, int size, Engine::Vec2 at) {
    // A size out of range is brought to the nearest one, whereas a bad `entry` makes at() throw
    // before the level is touched.
    const double s = kSizes[static_cast<std::size_t>(std::clamp(size, 0, kPaletteSizes - 1))];
    const PaletteEntry& what = Palette().at(static_cast<std::size_t>(entry));
    Json object;
    if (entry < kShapes) {
        object = MakePiece(entry, s, at, FreshPropIndex(level));
    } else if (entry < kShapes + kParts) {
        object = MakePart(entry - kShapes, s, at);
    } else if (what.kind == EditableKind::FailZone) {
        object = Json{{"position", Pair(at.x, at.y)}, {"layer", "Trigger"}, {"colliders", Json::array({Box(1.2 * s, 0.5)})}};
    } else {
        // The 1 is the pit: entry 13 gives 13 - 6 - 6 - 1 = 0, the belt.
        object = MechanismObject(level, entry - kShapes - kParts - 1, at);
        if (what.kind == EditableKind::Piece) object["propIndex"] = FreshPropIndex(level);
    }
    // A mechanism's own name goes before its button's label, so "Switch" places a "Latch-1".
    const std::string label = object.contains("name") ? object["name"].get<std::string>() : what.label;
    // The name first and the propIndex second, as the shipped levels write them.
    Json named{{"name", FreshName(level, label)}};
    if (object.contains("propIndex")) named["propIndex"] = object["propIndex"];
    // Without this, update() would write the bare "Hammer" back over the fresh "Hammer-1".
    object.erase("name");
    object.erase("propIndex");
    named.update(object);
    // Taken only now, since MechanismObject may have added "boltSeats". ordered_json holds its
    // members in a vector, so a new key can move the lists and leave an earlier reference
    // dangling.
    Json& list = level[ListOf(what.kind)];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(named));
}

}  // namespace Zorvik::Brikolt::App
