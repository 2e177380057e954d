#pragma once
// The inspector's rows for a selected object: which of its fields an author may set, how each
// is typed in, and the value it has now (the loader's default when the file leaves it out).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/edit/edits.h"
#include "core/level/level_loader.h"

namespace Zorvik::Brikolt::App {

enum class FieldType { Bool, Number, Vector, Layer, Material, Colour, Choice, Add, Remove };

struct InspectorRow {
    std::string path;  ///< a JSON pointer from the object ("/colliders/*/friction": every collider)
    FieldType type = FieldType::Number;
    nlohmann::ordered_json value;  ///< what it holds now (of an Add row: what it appends)
    std::string label;             ///< how it names itself; empty: from the path
    std::vector<nlohmann::ordered_json> choices;  ///< a Choice row's values, in the order clicks step through them
};

[[nodiscard]] std::vector<InspectorRow> InspectorRows(const nlohmann::ordered_json& level, Selection selection);

/// The row's value after a click: a bool flipped, a layer or material the next of `context`'s,
/// a choice the next of its row's; an Add or Remove row's own. None for a typed row.
[[nodiscard]] std::optional<nlohmann::ordered_json> NextValue(const InspectorRow& row,
                                                              const Zorvik::Brikolt::LevelContext& context);

/// Typed text as the row's value: a number, or numbers split by commas for a vector. None
/// with a one-line reason when it is neither.
[[nodiscard]] std::optional<nlohmann::ordered_json> TypedValue(const InspectorRow& row, const std::string& typed,
                                                               std::string& error);

/// The edit that gives `row` of `selection` the value `value`.
[[nodiscard]] Edit RowEdit(Selection selection, const InspectorRow& row, const nlohmann::ordered_json& value);

/// "mass 1", "sleeping true": the row as the inspector shows it.
[[nodiscard]] std::string RowText(const InspectorRow& row);

}  // namespace Zorvik::Brikolt::App
