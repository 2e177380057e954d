#pragma once
// What a level says about one bolt: its creation parameters, held whole by the Bolt component
// and by the level data.

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace Zorvik::Brikolt {

struct BoltDef {
    Engine::Vec3 position{};                       ///< metres: home, in the pinned piece's own space
    Engine::Ease easeType = Engine::kDefaultEase;  ///< every move tween of the bolt
    /// Leaves for the tray as soon as the level starts (the piece is awake from the start).
    bool isPropActiveByDefault = false;
    Engine::Vec3 xOpenRotation{-30, 0, -360};  ///< degrees, relative spin of the unscrewing
    Engine::Vec3 xCloseRotation{30, 0, 360};   ///< degrees, relative spin of the screwing in
    Engine::Vec3 zOpenMove{0, 0, 1.5f};        ///< metres: the screw's local position when fully out
    Engine::Vec3 zRotationMove{0, 0, 0.5f};    ///< metres: while unscrewing; also the landing height
    friend bool operator==(const BoltDef&, const BoltDef&) = default;
};

}  // namespace Zorvik::Brikolt
