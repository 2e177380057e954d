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

/// The inspector's paths (JSON pointers from the object) of the mechanism fields `object`
/// carries, with the value each shows when the key is left out.
struct FieldPath {
    std::string path;
    nlohmann::ordered_json fallback;
};
[[nodiscard]] std::vector<FieldPath> MechanismFieldPaths(const nlohmann::ordered_json& object);

}  // namespace Zorvik::Brikolt::App
