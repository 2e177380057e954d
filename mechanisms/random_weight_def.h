#pragma once
// What a level says about a random weight, held whole by the RandomWeight component and the
// level data.

namespace Zorvik::Brikolt {

struct RandomWeightDef {
    float minRange = 0.3f;  ///< kilograms: the lightest draw
    float maxRange = 5.0f;  ///< kilograms: the heaviest draw
    friend bool operator==(const RandomWeightDef&, const RandomWeightDef&) = default;
};

}  // namespace Zorvik::Brikolt
