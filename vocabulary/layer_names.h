#pragma once
// The collision layers the game's code switches pieces between. The full list and which pairs
// collide are in settings/physics.json; these are the names the code itself needs.

#include <string_view>

namespace Zorvik::Brikolt::LayerNames {

inline constexpr std::string_view Active = "Active";        ///< an awake piece
inline constexpr std::string_view Deactive = "Deactive";    ///< a sleeping piece
inline constexpr std::string_view TempLayer = "TempLayer";  ///< a flung piece, passing through the others

}  // namespace Zorvik::Brikolt::LayerNames
