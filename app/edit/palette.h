#pragma once
// What the editor can add to a level: pieces of a few shapes and sizes, static parts, fail
// zones and the mechanisms, each as the JSON entry a level file would hold.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/edit/level_document.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// One button of the palette.
struct PaletteEntry {
    std::string label;  ///< short, for its button
    EditableKind kind = EditableKind::Piece;
};

/// Every palette entry, in button order.
[[nodiscard]] const std::vector<PaletteEntry>& Palette();

/// Sizes a piece can be placed in: 0 small, 1 medium, 2 large.
inline constexpr int kPaletteSizes = 3;

/// The entry `entry` (an index into Palette()) places at `at` in `level` at size `size`: a fresh
/// propIndex and name for a piece, and a bolt's seat added when it is the first bolt of its
/// kind. The edit adds it to the document it is given.
void PlaceEntry(nlohmann::ordered_json& level, int entry, int size, Engine::Vec2 at);

}  // namespace Zorvik::Brikolt::App
