/*
 * Describes the keys of a level file in tables, one per record type, and prints them as the
 * README's key tables. A key holds a pointer to the field it fills, or nothing when its reader and
 * writer handle it by hand. Each table is a static, built on the first call and then shared by
 * reference, and its key order is also the order of reading and writing. AllMarkdown goes through
 * Markdown and TypeAndDefault to Row, taking defaults from the records where it can. The Detail
 * functions convert single values for the header's ReadKey and Write templates.
 */
#include "core/level/level_keys.h"

#include <cmath>

#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::LevelKeys {

using Engine::Json::FormatNumber;
using Engine::Json::JsonNode;

namespace {

// A double because Key stores its bounds as double; they are cast back to int for whole numbers.
// The loader has its own int constant of the same value, and the propIndex text below spells out
// 0..10000, so the three have to change together.
constexpr double kMaxIndex = 10000;
constexpr When kAlways = When::Always;

}  // namespace

// The tables: keys in the order the generator writes them (and the README lists them).

const Table<LevelData>& TopLevel() {
    using S = LevelData;
    // The loader reads these keys from top to bottom and depends on the order. pieces comes before
    // targetProps, solution, tutorial and tutorialAllProps, because each propIndex in those is
    // looked up among the pieces already read. targetProps comes before targetPositions, whose
    // length is compared with it, and timeOffset before solution, whose pauses are checked against
    // it. totalMoves is both required and always written: if Write skipped it for being equal to
    // the default, the file could not be read back.
    static const Table<S> table{"top", {}, {
        {.name = "totalMoves", .member = &S::totalMoves, .meaning = "the move budget; when it is used up the level waits 2 s and checks the targets", .min = 0, .max = kMaxIndex, .required = true, .write = kAlways},
        {.name = "rigidbodyCount", .member = &S::rigidbodyCount, .meaning = "carriers made in advance for flung pieces", .min = 0, .max = 1000},
        {.name = "boltSeats", .meaning = "the bolt tray's seats, world positions, handed out in this order (put them just under the top HUD strip, y ≈ 3.45)", .type = "list of *vec3* (0..64)", .fallback = "`[]`"},
        {.name = "randomSeed", .member = &S::randomSeed, .meaning = "seeds the random masses of one level run, together with the attempt number (the same seed, attempt and taps give the same run)", .min = 0, .max = 1000000000},
        {.name = "pieces", .meaning = "the tappable pieces, in the order every move records them", .type = "list of piece, **required**, at least one"},
        {.name = "staticParts", .meaning = "ground, walls, ramps: never move, never tapped", .type = "list of static part", .fallback = "`[]`"},
        {.name = "failZones", .meaning = "a puzzle piece entering one fails the level", .type = "list of fail zone", .fallback = "`[]`"},
        {.name = "targetProps", .meaning = "the `propIndex` of each piece that must end in place", .type = "list of *int*", .fallback = "`[]`"},
        {.name = "targetPositions", .meaning = "one per `targetProps` entry, same order (more entries are ignored); **required** when `targetProps` is not empty", .type = "list of target", .fallback = "`[]`"},
        {.name = "positionTolerance", .member = &S::positionTolerance, .meaning = "largest distance (3D) between a piece and a target", .min = 0},
        {.name = "rotationTolerance", .member = &S::rotationTolerance, .meaning = "largest angle, in degrees, between a piece and its matched target", .min = 0},
        {.name = "isToAddCheckDelay", .member = &S::isToAddCheckDelay, .meaning = "wait `delay` seconds before the target check"},
        {.name = "delay", .member = &S::delay, .meaning = "that wait, in seconds", .min = 0},
        {.name = "timeOffset", .member = &S::timeOffset, .meaning = "how much shorter than `timeDelay` the hint replay's pauses are, in seconds", .min = 0},
        {.name = "solution", .meaning = "the authored solution the hint button replays", .type = "list of solution step", .fallback = "`[]`"},
        {.name = "tutorial", .meaning = "the tutorial pointer's steps; empty: no tutorial", .type = "list of tutorial step", .fallback = "`[]`"},
        {.name = "tutorialAllProps", .meaning = "`propIndex` of every piece locked while the tutorial runs", .type = "list of *int*", .fallback = "`[]`"},
    }};
    return table;
}

const Table<PieceData>& Piece() {
    using S = PieceData;
    // position stands before colliders because the loader passes the pose's scale to the collider
    // reader. propIndex has its place in the table, but the loader reads it before the rest, since
    // the default name is built from it. For hand keys the word required appears only in the type
    // text, so the reader has to enforce it itself. The entry "mechanism keys" is a placeholder
    // for the six keys its meaning lists.
    static const Table<S> table{"piece", {}, {
        {.name = "name", .member = &S::name, .meaning = "shown in diagnostics", .write = kAlways, .fallback = "`Piece-<propIndex>`"},
        {.name = "propIndex", .meaning = "identifies the piece in events and hints; unique in the level", .type = "*int* 0..10000, **required**"},
        {.name = "position"},  // the pose: position, rotation, scale
        {.name = "layer", .meaning = "the starting layer (see `isToSetDefaultLayer`)", .type = "layer name", .fallback = "`Default`"},
        {.name = "propId", .member = &S::propId, .meaning = "the kind of piece; not used by the game", .min = 0, .max = kMaxIndex},
        {.name = "isPropNotPartOfLevel", .member = &S::isPropNotPartOfLevel, .meaning = "not part of the puzzle: taps do not count (unless `isToCountMove`), fail zones stop it without failing the level"},
        {.name = "isToCountMove", .member = &S::isToCountMove, .meaning = "count taps although `isPropNotPartOfLevel`"},
        {.name = "isToCountMoveOnlyOnAwake", .member = &S::isToCountMoveOnlyOnAwake, .meaning = "waking counts, a fling never does"},
        {.name = "isInSleepingState", .member = &S::isInSleepingState, .meaning = "starts asleep: hangs still until tapped"},
        {.name = "isToSetDefaultLayer", .member = &S::isToSetDefaultLayer, .meaning = "the start and every undo set layer (`Deactive` / `Active`) and material from the sleeping state"},
        {.name = "isToAddCheckDelayOnRuntime", .member = &S::isToAddCheckDelayOnRuntime, .meaning = "a counted tap delays the target check by `checkDelayToAdd`"},
        {.name = "checkDelayToAdd", .member = &S::checkDelayToAdd, .meaning = "that delay, in seconds", .min = 0},
        {.name = "forceAmount", .member = &S::forceAmount, .meaning = "strength of the fling impulse"},
        {.name = "forceDirection", .member = &S::forceDirection, .meaning = "direction of the fling impulse, world space", .xyz = true},
        {.name = "activeMaterial", .meaning = "drawn while awake", .type = "material name, **required**"},
        {.name = "disabledMaterial", .meaning = "drawn while asleep", .type = "material name, **required**"},
        {.name = "isToAssignTempLayer", .member = &S::isToAssignTempLayer, .meaning = "a flung piece spends `tempDelay` seconds on `TempLayer`"},
        {.name = "tempDelay", .member = &S::tempDelay, .meaning = "those seconds", .min = 0},
        {.name = "body", .meaning = "its 2D rigid body", .type = "body", .fallback = "all defaults"},
        {.name = "colliders", .meaning = "its shape", .type = "list of collider, **required**, 1..64"},
        {.name = "bolts", .meaning = "screws pinning the piece: when it wakes each unscrews and flies to the next free tray seat", .type = "list of bolt (0..64)", .fallback = "`[]`"},
        {.name = "mechanism keys", .meaning = "`forceApplier`, `forceReceiver`, `gearBelt`, `randomWeight`, `positionConstraints`, `textureAnimate`", .type = "see Mechanisms"},
    }};
    return table;
}

const Table<Engine::BodyDef>& Body() {
    using S = Engine::BodyDef;
    // The loader's ReadBody starts from the same DefaultBodyDef call, and the two must match:
    // Write leaves out a value equal to the default given here, and a key missing from the file
    // keeps whatever the record held before reading.
    static const Table<S> table{"body", Engine::DefaultBodyDef(), {
        {.name = "mass", .member = &S::mass, .meaning = "kilograms, spread over the colliders", .min = 0.001},
        {.name = "gravityScale", .member = &S::gravityScale, .meaning = "multiplies gravity for this body"},
        {.name = "freezeRotation", .member = &S::freezeRotation, .meaning = "the body never turns"},
        {.name = "freezePositionX", .member = &S::freezePositionX, .meaning = "world x stays"},
        {.name = "freezePositionY", .member = &S::freezePositionY, .meaning = "world y stays"},
        {.name = "linearDamping", .member = &S::linearDamping, .meaning = "per second", .min = 0},
        {.name = "angularDamping", .member = &S::angularDamping, .meaning = "per second", .min = 0},
    }};
    return table;
}

const Table<StaticPartData>& StaticPart() {
    using S = StaticPartData;
    // As with pieces, position is read before colliders so that the scale is known. The default
    // name is given as text because the loader builds it from the list index: the second part,
    // index 1, becomes StaticPart-1.
    static const Table<S> table{"static part", {}, {
        {.name = "name", .member = &S::name, .meaning = "shown in diagnostics", .write = kAlways, .fallback = "`StaticPart-<i>`"},
        {.name = "position"},
        {.name = "layer", .meaning = "its layer", .type = "layer name", .fallback = "`Default`"},
        {.name = "material", .meaning = "how it is drawn", .type = "material name, **required**"},
        {.name = "colliders", .meaning = "its shape (static)", .type = "list of collider, 0..64", .fallback = "`[]`"},
        {.name = "isPropBase", .member = &S::isPropBase, .meaning = "takes the depth offset once at the start"},
        {.name = "mechanism keys", .meaning = "`forceApplier`, `forceReceiver` (with `bodyToApplyForce`, and without `isToAddForce`: it has no body of its own), `gearBelt`, `randomWeight`, `textureAnimate`", .type = "see Mechanisms"},
    }};
    return table;
}

const Table<FailZoneData>& FailZone() {
    using S = FailZoneData;
    static const Table<S> table{"fail zone", {}, {
        {.name = "name", .member = &S::name, .meaning = "shown in diagnostics", .write = kAlways, .fallback = "`FailZone-<i>`"},
        {.name = "position"},
        {.name = "layer", .meaning = "its layer", .type = "layer name", .fallback = "`Default`"},
        {.name = "colliders", .meaning = "always triggers: `\"isTrigger\": false` is an error", .type = "list of collider, **required**, 1..64"},
    }};
    return table;
}

const Table<ColliderData>& Collider() {
    using S = ColliderData;
    // size, radius and points apply to one kind each, which a key's fixed bounds cannot express,
    // so they are hand keys with their ranges written as text. A limit changed in the collider
    // reader has to be changed in that text too. friction and bounciness print their ranges from
    // the bounds here.
    static const Table<S> table{"collider", Engine::DefaultColliderDef(), {
        {.name = "kind", .type = "`\"Box\"`, `\"Circle\"` or `\"Polygon\"`, **required**"},
        {.name = "size", .meaning = "Box only: width and height", .type = "*vec2*, each side 0.01..1000", .fallback = "`[1, 1]`"},
        {.name = "radius", .meaning = "Circle only", .type = "number 0.005..1000", .fallback = "0.5"},
        {.name = "points", .meaning = "Polygon only: 3 to 8 points, see below", .type = "list of *vec2*, **required**"},
        {.name = "offset", .member = &S::offset, .meaning = "the box's or circle's centre, or a shift of every polygon point"},
        {.name = "isTrigger", .meaning = "senses without colliding", .type = "bool", .fallback = "false"},
        {.name = "friction", .member = &S::friction, .min = 0},
        {.name = "bounciness", .member = &S::bounciness, .min = 0, .max = 1},
    }};
    return table;
}

const Table<PositionReferenceData>& Target() {
    using S = PositionReferenceData;
    // positionList is the only hand key, and the loader's callback relies on that: it reads the
    // list without looking at the key's name. A second hand key would run the same code again
    // unless the callback learns to tell them apart.
    static const Table<S> table{"target", {}, {
        {.name = "positionList", .meaning = "the allowed places, tried in order; the first within `positionTolerance` is the one whose angle is checked", .type = "list of { `position` (*vec3*, **required**), `rotation` }, **required**"},
        {.name = "isToNeglectRotation", .member = &S::isToNeglectRotation, .meaning = "the piece's angle does not matter"},
    }};
    return table;
}

const Table<AutoHintStepData>& SolutionStep() {
    using S = AutoHintStepData;
    // How the entries of progressList are checked depends on the flag listed after it, so the
    // loader fetches the flag through Find before it walks the table. Find needs the exact name
    // and throws std::logic_error without a match, so the flag has to be renamed in both places.
    static const Table<S> table{"solution step", {}, {
        {.name = "progressList", .meaning = "the pieces to tap in this step", .type = "list of { `propIndex` (*int*, **required**), `timeDelay` (number ≥ 0, default 0) }, **required**, at least one"},
        {.name = "isToInteractWithMultipleProps", .member = &S::isToInteractWithMultipleProps, .meaning = "false: each piece is its own move and its own hint; true: the pieces belong together, must be tapped within `timeDelay` of each other, and one hint plays them all"},
    }};
    return table;
}

const Table<ProgressMonitorData>& Progress() {
    using S = ProgressMonitorData;
    // AllMarkdown leaves this table out, because the type text of progressList already describes
    // both keys. A changed key or default has to be repeated in that text.
    static const Table<S> table{"progress", {}, {
        {.name = "propIndex", .meaning = "the piece to tap", .type = "*int*, **required**"},
        {.name = "timeDelay", .member = &S::timeDelay, .meaning = "seconds after the step's first piece", .min = 0},
    }};
    return table;
}

const Table<TutorialStepData>& TutorialStep() {
    using S = TutorialStepData;
    // With xyz set, Vec writes all three numbers, so a pointer at x 1, y 2, z 0 is saved as [1, 2,
    // 0] and not as [1, 2].
    static const Table<S> table{"tutorial step", {}, {
        {.name = "propIndex", .meaning = "the piece to tap", .type = "*int*, **required**"},
        {.name = "hintLocalPosition", .member = &S::hintLocalPosition, .meaning = "where the pointer sits, in the piece's own space", .write = kAlways, .xyz = true},
    }};
    return table;
}

const Table<BoltData>& Bolt() {
    using S = BoltData;
    // For position, required and kAlways belong together: a bolt at the default position would
    // otherwise be saved without the key, and reading it would fail. The rotations and offsets set
    // no bounds of their own, so they fall under Key's general limits of -10000 to 10000.
    static const Table<S> table{"bolt", {}, {
        {.name = "position", .member = &S::position, .meaning = "home, in the piece's own space", .required = true, .write = kAlways},
        {.name = "easeType", .member = &S::easeType, .meaning = "ease of every move of the bolt"},
        {.name = "isPropActiveByDefault", .member = &S::isPropActiveByDefault, .meaning = "leaves for the tray as soon as the level starts (for an awake piece)"},
        {.name = "xOpenRotation", .member = &S::xOpenRotation, .meaning = "degrees: the spin of unscrewing"},
        {.name = "xCloseRotation", .member = &S::xCloseRotation, .meaning = "degrees: the spin of screwing in"},
        {.name = "zOpenMove", .member = &S::zOpenMove, .meaning = "the screw's offset when fully out"},
        {.name = "zRotationMove", .member = &S::zRotationMove, .meaning = "its offset while unscrewing; the height a returning bolt lands from"},
    }};
    return table;
}

const Table<MechanismsData>& Mechanisms() {
    using S = MechanismsData;
    // Apart from forceApplier, each key here holds a record with its own table below and is read
    // by hand. None has fallback text, so those default cells stay empty in the README.
    static const Table<S> table{"mechanisms", {}, {
        {.name = "forceApplier", .member = &S::forceApplier, .meaning = "when this object starts touching one with a `forceReceiver`, that receiver takes a hit"},
        {.name = "forceReceiver", .meaning = "takes hits: runs its `onForceReceive` calls, then one impulse", .type = "force receiver"},
        {.name = "gearBelt", .meaning = "whatever touches it is moved along at its speed (by position)", .type = "gear belt"},
        {.name = "randomWeight", .meaning = "a mass in that range is drawn afresh on every attempt as the level starts and shown on the object (\"1.1 kg\"); `SetRandomMass` gives a body that mass", .type = "random weight"},
        {.name = "positionConstraints", .meaning = "pieces only: `SetPositionConstraint` frees the piece's frozen x, y and rotation", .type = "position constraints"},
        {.name = "textureAnimate", .meaning = "scrolls the object's pattern (a belt's stripes run at speedX)", .type = "texture animate"},
    }};
    return table;
}

const Table<ForceReceiverData>& ForceReceiver() {
    using S = ForceReceiverData;
    // The push is the amount times the direction as it stands, so an amount of 2 with a direction
    // of length 3 gives 6 newton seconds, and a longer direction pushes harder. bodyToApplyForce
    // prints its own body as the default, since the record cannot name it.
    static const Table<S> table{"force receiver", {}, {
        {.name = "forceAmountToReceive", .member = &S::forceAmountToReceive, .meaning = "newton seconds per unit of direction: the push is their product", .write = kAlways},
        {.name = "forceReceiveDirection", .member = &S::forceReceiveDirection, .meaning = "the push's direction, not normalised", .write = kAlways},
        {.name = "isToAddForce", .member = &S::isToAddForce, .meaning = "a torque impulse `torqueAmt` to its own body instead of the push"},
        {.name = "torqueAmt", .member = &S::torqueAmt, .meaning = "that torque impulse"},
        {.name = "isToDetectMultipleForce", .member = &S::isToDetectMultipleForce, .meaning = "every hit counts; false: only the first"},
        {.name = "bodyToApplyForce", .meaning = "it takes the push instead", .type = "a piece's name", .fallback = "its own body"},
        {.name = "onForceReceive", .meaning = "run on every hit, before the impulse", .type = "list of call", .fallback = "`[]`"},
    }};
    return table;
}

const Table<EventCallData>& Call() {
    using S = EventCallData;
    // None of these keys has a member, so Read passes each to the hand callback and, if it was
    // given none, skips it without an error.
    static const Table<S> table{"call", {}, {
        {.name = "target", .meaning = "the object the call acts on", .type = "the `name` of a piece or static part, **required**"},
        {.name = "operation", .meaning = "`ApplyForce` on a target with a `forceReceiver`, `SetRandomMass` on one with a `randomWeight`, `SetPositionConstraint` on one with `positionConstraints`", .type = "`\"ApplyForce\"`, `\"SetRandomMass\"` or `\"SetPositionConstraint\"`, **required**"},
        {.name = "body", .meaning = "SetRandomMass only: the piece whose body gets the mass", .type = "a piece's name", .fallback = "the target"},
    }};
    return table;
}

const Table<GearBeltData>& GearBelt() {
    using S = GearBeltData;
    static const Table<S> table{"gear belt", {}, {
        {.name = "pushDirection", .member = &S::pushDirection, .meaning = "used normalised; `[0, 0]` moves nothing", .write = kAlways},
        {.name = "moveSpeed", .member = &S::moveSpeed, .meaning = "metres per second", .write = kAlways},
    }};
    return table;
}

const Table<RandomWeightData>& RandomWeight() {
    using S = RandomWeightData;
    // ReadKey sees one key at a time, so the bounds hold each weight to 0.001 or more but cannot
    // compare the two. Checking maxRange against minRange takes code that has both values.
    static const Table<S> table{"random weight", {}, {
        {.name = "minRange", .member = &S::minRange, .meaning = "kilograms: the lightest draw", .min = 0.001, .write = kAlways},
        {.name = "maxRange", .member = &S::maxRange, .meaning = "kilograms: the heaviest draw; not below `minRange`", .min = 0.001, .write = kAlways},
    }};
    return table;
}

const Table<PositionConstraintsData>& PositionConstraints() {
    using S = PositionConstraintsData;
    static const Table<S> table{"position constraints", {}, {
        {.name = "isToUnfreezeAll", .member = &S::isToUnfreezeAll, .meaning = "whether `SetPositionConstraint` frees anything"},
    }};
    return table;
}

const Table<TextureAnimateData>& TextureAnimate() {
    using S = TextureAnimateData;
    static const Table<S> table{"texture animate", {}, {
        {.name = "matIndex", .member = &S::matIndex, .meaning = "which material of the object", .min = 0, .max = 15},
        {.name = "speedX", .member = &S::speedX, .meaning = "texture units per second", .write = kAlways},
        {.name = "speedY", .member = &S::speedY, .meaning = "texture units per second", .write = kAlways},
    }};
    return table;
}

// ---- the README's tables ----

namespace {

std::string Code(const std::string& text) { return "`" + text + "`"; }

std::string VecText(Engine::Vec2 v) { return Code("[" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + "]"); }
std::string VecText(Engine::Vec3 v) {
    return Code("[" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + "]");
}

// Bounds of 10000 or beyond count as the general limit and may go unprinted, although reading
// still applies them. So -10000..10000 gives "number", 0..10000 gives "number ≥ 0" and 0..1 gives
// "number 0..1". A lower bound such as the mass's 0.001 reaches the last line, which prints both
// ends.
std::string RangeText(const char* what, double min, double max) {
    if (min <= -1e4 && max >= 1e4) return what;
    if (min == 0 && max >= 1e4) return std::string(what) + " ≥ 0";
    return std::string(what) + " " + FormatNumber(min) + ".." + FormatNumber(max);
}

// One table row; an empty cell stays "| |".
std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "|";
    // Each cell brings its own closing bar, so the cells a, empty and b give "| a | | b |".
    // Nothing is escaped: a bar inside a meaning would start a new column.
    for (const std::string& cell : cells) row += cell.empty() ? " |" : " " + cell + " |";
    return row + "\n";
}

// Gives a key's type and default cells. The type of the member pointer picks the wording at
// compile time, and the default is read through that pointer from the table's defaults record, so
// the README follows when the record changes. Hand keys have no pointer and use their texts.
template <class S>
std::pair<std::string, std::string> TypeAndDefault(const Table<S>& table, const Key<S>& key) {
    return std::visit(
        [&](auto member) -> std::pair<std::string, std::string> {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::monostate>) {
                return {std::string(key.type), std::string(key.fallback)};
            } else {
                const auto& value = table.defaults.*member;
                std::string type;
                std::string fallback;
                if constexpr (std::is_same_v<M, bool S::*>) {
                    type = "bool";
                    fallback = value ? "true" : "false";
                } else if constexpr (std::is_same_v<M, int S::*>) {
                    type = "*int* " + std::to_string(static_cast<int>(key.min)) + ".." + std::to_string(static_cast<int>(key.max));
                    fallback = std::to_string(value);
                } else if constexpr (std::is_same_v<M, float S::*>) {
                    type = RangeText("number", key.min, key.max);
                    fallback = FormatNumber(value);
                } else if constexpr (std::is_same_v<M, Engine::Vec2 S::*>) {
                    type = "*vec2*";
                    fallback = VecText(value);
                } else if constexpr (std::is_same_v<M, Engine::Vec3 S::*>) {
                    type = "*vec3*";
                    fallback = VecText(value);
                } else if constexpr (std::is_same_v<M, std::string S::*>) {
                    type = "string";
                    fallback = value.empty() ? "" : Code(value);
                } else {
                    // Ease is the one alternative of Member left here. A type added to Member
                    // needs its own branch before this one, or its value is handed to EaseName.
                    type = "ease name (`Linear`, `OutQuad`, `InOutBack`, …)";
                    fallback = Code(std::string(Engine::EaseName(value)));
                }
                // A required key never falls back to its default, so the cell is emptied and any
                // fallback text is dropped.
                if (key.required) return {type + ", **required**", ""};
                // Fallback text wins over the record's value. A piece's name shows the pattern the
                // loader builds from propIndex, not the string in the defaults.
                return {type, key.fallback.empty() ? fallback : std::string(key.fallback)};
            }
        },
        key.member);
}

}  // namespace

template <class S>
std::string Markdown(const Table<S>& table) {
    std::string out = "| key | type | default | meaning |\n|---|---|---|---|\n";
    for (const Key<S>& key : table.keys) {
        auto [type, fallback] = TypeAndDefault(table, key);
        // Only the position keys of pieces, static parts and fail zones have no type text, so only
        // they are skipped; a plain key gets its type from its member.
        if (type.empty()) continue;
        const std::string name(key.name);
        // A space marks a placeholder that stands for several keys, so it is shown as plain words
        // and not as code.
        const std::string shown = name.find(' ') == std::string::npos ? Code(name) : name;
        out += Row({shown, type, fallback, std::string(key.meaning)});
    }
    return out;
}

// A new table has to be added here to reach the README. The pairs, name first, come out in the
// order of the calls.
std::vector<std::pair<std::string, std::string>> AllMarkdown() {
    std::vector<std::pair<std::string, std::string>> all;
    auto add = [&all](const auto& table) { all.emplace_back(std::string(table.name), Markdown(table)); };
    add(TopLevel());
    add(Piece());
    add(Body());
    add(StaticPart());
    add(FailZone());
    add(Collider());
    add(Target());
    add(SolutionStep());
    add(TutorialStep());
    add(Bolt());
    add(Mechanisms());
    add(ForceReceiver());
    add(Call());
    add(GearBelt());
    add(RandomWeight());
    add(PositionConstraints());
    add(TextureAnimate());
    return all;
}

// ---- values ----

namespace Detail {

// Nothing is returned after Fail, so this relies on Fail not coming back when the name is unknown.
Engine::Ease ReadEase(const JsonNode& node) {
    std::string name = node.String();
    if (auto ease = Engine::ParseEase(name)) return *ease;
    node.Fail("unknown ease " + Engine::Json::ShortJson(node.Value()) +
              " (write a name such as \"Linear\" or \"OutQuad\")");
}

nlohmann::ordered_json Number(double value) { return Engine::JsonNumber(value, 1e4); }

nlohmann::ordered_json Vec(Engine::Vec2 v) { return nlohmann::ordered_json::array({Number(v.x), Number(v.y)}); }

nlohmann::ordered_json Vec(Engine::Vec3 v, bool xyz) {
    // A flat vector is written short: 1, 2, 0 becomes [1, 2] unless xyz asks for the full form.
    // The comparison is exact, so a z of 0.001 keeps three numbers, while -0.0 equals 0 and is
    // dropped.
    if (v.z == 0.0f && !xyz) return Vec(Engine::Vec2{v.x, v.y});
    return nlohmann::ordered_json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// ParseEase has to accept each name EaseName gives, or a written level could not be read back.
nlohmann::ordered_json EaseJson(Engine::Ease ease) { return std::string(Engine::EaseName(ease)); }

}  // namespace Detail

}  // namespace Zorvik::Brikolt::LevelKeys
