#pragma once
// What a level says about a scrolling texture, held whole by the TextureAnimate component and
// the level data.

namespace Zorvik::Brikolt {

struct TextureAnimateDef {
    int matIndex = 0;     ///< which material of the object's renderer
    float speedX = 0.1f;  ///< texture units per second
    float speedY = 0.1f;  ///< texture units per second
    friend bool operator==(const TextureAnimateDef&, const TextureAnimateDef&) = default;
};

}  // namespace Zorvik::Brikolt
