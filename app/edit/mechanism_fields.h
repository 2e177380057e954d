#pragma once
// Every use the editor makes of the mechanisms' keys in a level file, in one place: the
// palette's mechanism objects and the inspector's rows for the fields they carry.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// A mechanism of the palette.
struct MechanismEntry {
    std::string label;
    bool onPiece = false;  ///< placed as a piece (else as a static part)
};

[[nodiscard]] const std::vector<MechanismEntry>& Mechanisms();

/// Mechanism `which` (an index into Mechanisms()) as a whole object at `at`. The bolts come
/// on a plank, and add two seats to the tray of `level` for it.
[[nodiscard]] nlohmann::ordered_json MechanismObject(nlohmann::ordered_json& level, int which, Engine::Vec2 at);

/// What a click on a row does: sets its value (flipped, stepped through `choices`, or typed),
/// appends `fallback` to the list at `path`, or takes the element at `path` out of its list.
enum class FieldAction { Set, Add, Remove };

/// The inspector's paths (JSON pointers from the object) of the mechanism fields `object`
/// carries, with the value each shows when the key is left out.
struct FieldPath {
    std::string path;
    nlohmann::ordered_json fallback;
    std::string label;  ///< how the row names itself; empty: from the path
    std::vector<nlohmann::ordered_json> choices;  ///< a click steps through these (none: typed or flipped)
    FieldAction action = FieldAction::Set;
};
/// Of `object` in `level`: the level gives a receiver's calls their choice of targets.
[[nodiscard]] std::vector<FieldPath> MechanismFieldPaths(const nlohmann::ordered_json& level,
                                                         const nlohmann::ordered_json& object);
/// The level's own mechanism keys: the bolt tray's seats.
[[nodiscard]] std::vector<FieldPath> LevelMechanismFieldPaths(const nlohmann::ordered_json& level);

/// After `path` of `object` was set: a call given a new target or operation gets an operation
/// the target takes when its own does not fit, and keeps a body only for SetRandomMass.
void FitCall(const nlohmann::ordered_json& level, nlohmann::ordered_json& object, const std::string& path);

}  // namespace Zorvik::Brikolt::App
