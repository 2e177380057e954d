#pragma once
// Puts its object on the nearest lattice point when a pointer press that began on the object's
// collider is released.

#include "engine/component.h"
#include "engine/math.h"

namespace Zorvik::Brikolt {

class SnapToGrid : public Engine::Component {
public:
    /// Lattice spacing in world units.
    float cellSize = 1.0f;

    void OnUpdate() override;
    /// The nearest lattice point, per axis, ties to the even cell (2.5 -> 2, -2.5 -> -2).
    [[nodiscard]] Engine::Vec3 SnapPosition(Engine::Vec3 position) const;

private:
    [[nodiscard]] bool PointerIsOnMe() const;
    bool m_pressed = false;
};

}  // namespace Zorvik::Brikolt
