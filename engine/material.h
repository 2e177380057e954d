#pragma once
// A named look for pieces and static parts: fill colour, outline colour and float properties
// ("_OutlineMinWidth", view pixels). The table comes from settings/materials.json.

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Engine {

struct Material {
    std::string name;                            ///< as MeshRenderer::material spells it
    std::array<std::uint8_t, 3> color{};         ///< fill: red, green, blue, 0..255
    std::array<std::uint8_t, 3> outlineColor{};  ///< outline: red, green, blue, 0..255
    std::map<std::string, float> floats;         ///< properties by name
    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace Engine
