/*
 * Turns the selected object into inspector rows, and a click or typed text on a row back into an
 * edit. InspectorRows joins a fixed table for the object's kind with the rows its mechanisms add,
 * and fills in present values. NextValue or TypedValue then works out a new value, which RowEdit
 * wraps as an Edit for the caller to apply. A row holds copies, so it does not follow the level:
 * rows must be built again after a change.
 */
#include "app/edit/field_rows.h"

#include <algorithm>
#include <sstream>

#include "app/edit/mechanism_fields.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Json = nlohmann::ordered_json;

namespace {

// A table entry for one settable field. Adding a line to a table below is enough to show the
// field, provided its type suits the value.
struct Field {
    const char* path;
    FieldType type;
    // Used for display and as the start for a click; showing a row does not write it to the level.
    Json fallback;
};

// The loader's defaults (levels/README.md), shown for a key the file leaves out.
const std::vector<Field>& PieceFields() {
    // Built on first use and shared from then on. The order here is the order of the rows.
    static const std::vector<Field> fields{
        {"/isInSleepingState", FieldType::Bool, false},
        {"/position", FieldType::Vector, Json::array({0, 0})},  // finer than the grid's cells
        {"/layer", FieldType::Layer, "Default"},
        {"/activeMaterial", FieldType::Colour, ""},
        {"/body/mass", FieldType::Number, 1},
        {"/colliders/*/friction", FieldType::Number, 0.4},
        {"/colliders/*/bounciness", FieldType::Number, 0},
        {"/body/gravityScale", FieldType::Number, 1},
        {"/forceDirection", FieldType::Vector, Json::array({0, 0, 0})},
        {"/forceAmount", FieldType::Number, 1},
    };
    return fields;
}

const std::vector<Field>& PartFields() {
    static const std::vector<Field> fields{
        {"/material", FieldType::Material, ""},
        {"/position", FieldType::Vector, Json::array({0, 0})},
        {"/layer", FieldType::Layer, "Default"},
        {"/colliders/*/friction", FieldType::Number, 0.4},
        {"/colliders/*/bounciness", FieldType::Number, 0},
    };
    return fields;
}

const std::vector<Field>& ZoneFields() {
    static const std::vector<Field> fields{{"/layer", FieldType::Layer, "Default"}};
    return fields;
}

const std::vector<Field>& TargetFields() {
    // The path starts at the target's own entry, not at one of its places; InspectorRows and
    // FieldEdit both pick that entry.
    static const std::vector<Field> fields{{"/isToNeglectRotation", FieldType::Bool, false}};
    return fields;
}

const std::vector<Field>& LevelFields() {
    static const std::vector<Field> fields{
        {"/isToAddCheckDelay", FieldType::Bool, false}, {"/delay", FieldType::Number, 0},
        {"/positionTolerance", FieldType::Number, 0.1}, {"/rotationTolerance", FieldType::Number, 10},
        {"/timeOffset", FieldType::Number, 0.1},
    };
    return fields;
}

Json ValueAt(const Json& object, const std::string& path, const Json& fallback) {
    constexpr std::string_view kEvery = "/colliders/*/";
    if (path.starts_with(kEvery)) {
        const Json::json_pointer rest("/" + path.substr(kEvery.size()));
        const Json& colliders = object.value("colliders", Json::array());
        // The first collider speaks for all of them: with frictions 0.4 and 0.9 the row shows 0.4,
        // though an edit will set both. No colliders, or no such key on the first, gives the
        // fallback.
        return !colliders.empty() && colliders[0].contains(rest) ? colliders[0][rest] : fallback;
    }
    const Json::json_pointer pointer(path);
    // The test has to come first, because `[]` on a const document must not be given a missing
    // key.
    return object.contains(pointer) ? object[pointer] : fallback;
}

std::string Short(const std::string& path) {
    if (path == "/activeMaterial") return "colour";
    if (path == "/isInSleepingState") return "sleeping";
    if (path == "/isToNeglectRotation") return "any angle";
    if (path == "/isToAddCheckDelay") return "check later";
    // The last part of the pointer: "/body/gravityScale" gives "gravityScale". With no slash, npos
    // + 1 wraps to 0 and the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

// Cuts from the last "Active" on: "RedActive" gives "Red". A name without it comes back unchanged,
// so a bare colour can be passed through again.
std::string Colour(const std::string& material) {
    const std::size_t active = material.rfind("Active");
    return active == std::string::npos ? material : material.substr(0, active);
}

// The next name after `now` in `names`, or the first.
std::string NextName(const std::vector<std::string>& names, const std::string& now) {
    if (names.empty()) return now;
    auto at = std::find(names.begin(), names.end(), now);
    // A name not in the list and the last name both lead to the first. The order of the tests
    // matters: at + 1 may be formed only once `at` is known not to be the end.
    return at == names.end() || at + 1 == names.end() ? names.front() : *(at + 1);
}

std::string Name(const InspectorRow& row) { return row.label.empty() ? Short(row.path) : row.label; }

InspectorRow MechanismRow(const Json& holder, const FieldPath& m) {
    // An Add row carries the element it will append as its value. A Remove row has none, as its
    // path alone says what goes.
    if (m.action == FieldAction::Add) return {m.path, FieldType::Add, m.fallback, m.label};
    if (m.action == FieldAction::Remove) return {m.path, FieldType::Remove, nullptr, m.label};
    // The type is read off the fallback, so a mechanism field's fallback must have the JSON kind
    // its value has. Choices come first: a bool with choices is stepped through them, not flipped.
    // Whatever is neither bool nor array is taken as a number.
    const FieldType type = !m.choices.empty()   ? FieldType::Choice
                           : m.fallback.is_boolean() ? FieldType::Bool
                           : m.fallback.is_array()   ? FieldType::Vector
                                                     : FieldType::Number;
    return {m.path, type, ValueAt(holder, m.path, m.fallback), m.label, m.choices};
}

}  // namespace

std::vector<InspectorRow> InspectorRows(const Json& level, Selection selection) {
    const Json* object = Selected(level, selection);
    if (!object) return {};
    const Json& holder =
        selection.kind == EditableKind::Target ? level["targetPositions"][static_cast<std::size_t>(selection.index)]
                                               : *object;
    const std::vector<Field>& fields = selection.kind == EditableKind::Piece        ? PieceFields()
                                       : selection.kind == EditableKind::StaticPart ? PartFields()
                                       : selection.kind == EditableKind::FailZone   ? ZoneFields()
                                       : selection.kind == EditableKind::Level      ? LevelFields()
                                                                                    : TargetFields();
    std::vector<InspectorRow> rows;
    // No label is given here, so these rows are named from their paths by Short.
    for (const Field& f : fields) rows.push_back({f.path, f.type, ValueAt(holder, f.path, f.fallback)});
    if (selection.kind == EditableKind::Piece || selection.kind == EditableKind::StaticPart) {
        for (const FieldPath& m : MechanismFieldPaths(level, *object)) rows.push_back(MechanismRow(*object, m));
    }
    if (selection.kind == EditableKind::Level) {
        for (const FieldPath& m : LevelMechanismFieldPaths(level)) rows.push_back(MechanismRow(level, m));
    }
    return rows;
}

// Gives a value without changing anything; the caller passes it to RowEdit. Names come from
// `context`, so a click offers what the loader was given.
std::optional<Json> NextValue(const InspectorRow& row, const Zorvik::Brikolt::LevelContext& context) {
    switch (row.type) {
        case FieldType::Bool: return Json(!row.value.get<bool>());
        case FieldType::Layer: return Json(NextName(context.layers, row.value.get<std::string>()));
        case FieldType::Material: return Json(NextName(context.materials, row.value.get<std::string>()));
        case FieldType::Colour: {
            std::vector<std::string> colours;
            for (const std::string& m : context.materials) {
                // Both the list and the current value are stripped of "Active" so they can be
                // compared: "BlueActive" is offered as "Blue". The result is the bare colour,
                // which RowEdit expects and completes.
                if (m.ends_with("Active")) colours.push_back(Colour(m));
            }
            return Json(NextName(colours, Colour(row.value.get<std::string>())));
        }
        case FieldType::Choice: {
            auto at = std::find(row.choices.begin(), row.choices.end(), row.value);
            // Needs at least one choice, which MechanismRow ensures by making a Choice row just
            // when there are some. A value outside the list steps to the first.
            return at == row.choices.end() || at + 1 == row.choices.end() ? row.choices.front() : *(at + 1);
        }
        case FieldType::Add:
        // The value is passed on so that the click counts as one; for a Remove row this is a JSON
        // null inside a filled optional, not an empty optional.
        case FieldType::Remove: return row.value;
        default: return std::nullopt;
    }
}

std::optional<Json> TypedValue(const InspectorRow& row, const std::string& typed, std::string& error) {
    Json numbers = Json::array();
    std::istringstream parts(typed);
    for (std::string part; std::getline(parts, part, ',');) {
        // Read as JSON reads a number: the same everywhere, whatever the locale (and the web's
        // library has no from_chars for doubles).
        const Json value = Json::parse(part, nullptr, false);
        // The parse does not throw: bad text gives a discarded value, which is not a number and
        // ends here. JSON's rules hold, so "+1" and ".5" are refused, while the space in "1, 2" is
        // fine.
        if (!value.is_number()) {
            error = Name(row) + ": '" + typed + "' is not a number";
            return std::nullopt;
        }
        numbers.push_back(Engine::JsonNumber(value.get<double>()));
    }
    // The count decides as well as the type: "1,2" fails for a Number and "1" for a Vector. Empty
    // text yields no numbers and falls through to the error.
    if (row.type == FieldType::Number && numbers.size() == 1) return numbers[0];
    if (row.type == FieldType::Vector && numbers.size() >= 2) return numbers;
    error = Name(row) + (row.type == FieldType::Vector ? ": type numbers split by commas" : ": type one number");
    return std::nullopt;
}

Edit RowEdit(Selection selection, const InspectorRow& row, const Json& value) {
    // For these two the `value` argument is not used. The closure keeps its own copy of the row,
    // so it may outlive the inspector's list.
    if (row.type == FieldType::Add || row.type == FieldType::Remove) {
        return [selection, row](Json& level) {
            const Json* selected = Selected(level, selection);
            if (!selected) return;
            Json& object = *const_cast<Json*>(selected);
            if (row.type == FieldType::Add) {
                Json& list = object[Json::json_pointer(row.path)];
                // `[]` made a null if the object had no such list, so the first Add also starts
                // the array.
                if (!list.is_array()) list = Json::array();
                list.push_back(row.value);
                return;
            }
            // The last part of a Remove path is the element's index: a path ending in "/2" erases
            // element 2 of the list named by the part before it. Later elements move down, so
            // Remove rows built earlier no longer match.
            const std::size_t cut = row.path.rfind('/');
            object[Json::json_pointer(row.path.substr(0, cut))].erase(std::stoul(row.path.substr(cut + 1)));
        };
    }
    if (row.type != FieldType::Colour) {
        Edit set = FieldEdit(selection, row.path, value);
        return [selection, set, path = row.path](Json& level) {
            set(level);
            // Comes after `set` so that FitCall gets the level with the new value in it, and
            // within the same edit, so the loader judges both together.
            if (const Json* object = Selected(level, selection)) FitCall(level, *const_cast<Json*>(object), path);
        };
    }
    // `value` has to be a string holding the bare colour, and is read now, when the edit is built.
    // "Red" sets "RedActive" and "RedDisabled" in one edit, so the two materials change together
    // or not at all.
    const std::string colour = value.get<std::string>();
    Edit active = FieldEdit(selection, "/activeMaterial", colour + "Active");
    Edit disabled = FieldEdit(selection, "/disabledMaterial", colour + "Disabled");
    return [active, disabled](Json& level) {
        active(level);
        disabled(level);
    };
}

std::string RowText(const InspectorRow& row) {
    // Strings are shown without quotes and the rest as JSON, so a position reads [0,-1].
    std::string value = row.value.is_string() ? row.value.get<std::string>() : row.value.dump();
    if (row.type == FieldType::Colour) value = Colour(value);
    if (row.type == FieldType::Add || row.type == FieldType::Remove) return row.label;
    return Name(row) + "  " + value;
}

}  // namespace Zorvik::Brikolt::App
