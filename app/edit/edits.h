#pragma once
// The edits an author makes, each a change to a level's JSON document that LevelDocument::Apply
// hands to the loader before keeping it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/edit/level_document.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// What is selected: object `index` of its list, or (a Target) place `place` of target `index`.
struct Selection {
    EditableKind kind = EditableKind::Piece;
    int index = 0;
    int place = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
};

using Edit = std::function<void(nlohmann::ordered_json&)>;

/// One tap of a test-play: the piece and when, in seconds from the level's start.
struct RecordedTap {
    int propIndex = 0;
    double seconds = 0;
};

[[nodiscard]] Edit PlaceEdit(int entry, int size, Engine::Vec2 at);
[[nodiscard]] Edit MoveEdit(Selection selection, Engine::Vec2 to);
/// Turns by `degrees` about z, as a file writes it (within −180..180).
[[nodiscard]] Edit RotateEdit(Selection selection, double degrees);
/// Multiplies the object's scale by `factor`; targets have no scale of their own.
[[nodiscard]] Edit ScaleEdit(Selection selection, double factor);
/// A copy half a metre up and right; of a target, another allowed place.
[[nodiscard]] Edit DuplicateEdit(Selection selection);
/// A piece goes with its target, its solution taps and its tutorial steps; a target's last
/// place with the target.
[[nodiscard]] Edit DeleteEdit(Selection selection);
/// Piece `piece` gets a target a metre below it, or its target another place there.
[[nodiscard]] Edit AddTargetEdit(int piece);
/// Sets the value at `path` (a JSON pointer from the selected object) to `value`; a path with
/// "/colliders/*/" sets it on every collider.
[[nodiscard]] Edit FieldEdit(Selection selection, const std::string& path, nlohmann::ordered_json value);
[[nodiscard]] Edit BudgetEdit(int moves);
/// The taps as the level's solution: a tap within `joinWithin` seconds of the previous one
/// joins its step (each later tap of a step waits at least the level's timeOffset, as the
/// loader asks); the budget becomes `moves`.
[[nodiscard]] Edit SolutionEdit(const std::vector<RecordedTap>& taps, int moves, double joinWithin = 0.1);
/// The tutorial points at solution step `step` (its first piece), or stops pointing at it; the
/// pieces it points at are locked until their step comes.
[[nodiscard]] Edit TutorialEdit(int step);

/// The JSON object `selection` names in `level`, or null when there is none.
[[nodiscard]] const nlohmann::ordered_json* Selected(const nlohmann::ordered_json& level, Selection selection);
/// The index in targetProps of the target of the piece at `piece`, if it has one.
[[nodiscard]] std::optional<int> TargetOfPiece(const nlohmann::ordered_json& level, int piece);

}  // namespace Zorvik::Brikolt::App
