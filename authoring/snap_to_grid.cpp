/*
 * Follows a pointer press across frames and rounds the object's position to the lattice at the
 * release. OnUpdate drives it: PointerIsOnMe decides at the press, m_pressed carries the answer,
 * and SnapPosition does the rounding.
 */
#include "authoring/snap_to_grid.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world2d.h"

namespace Zorvik::Brikolt {

namespace {

float SnapAxis(float value, float cellSize) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even; + 0.0 turns -0 into 0.
    const double cells = std::nearbyint(static_cast<double>(value) / cellSize);
    return static_cast<float>(cells * cellSize + 0.0);
}

}  // namespace

Engine::Vec3 SnapToGrid::SnapPosition(Engine::Vec3 position) const {
    // Written as a negated test so that a NaN cellSize is turned away along with zero and negative
    // ones, before SnapAxis divides by it.
    if (!(cellSize > 0.0f)) return position;
    return {SnapAxis(position.x, cellSize), SnapAxis(position.y, cellSize), SnapAxis(position.z, cellSize)};
}

bool SnapToGrid::PointerIsOnMe() const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    auto hit = Engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(Engine::Pointer::Position()));
    Engine::Collider2D* collider = hit ? hit->collider.Get() : nullptr;
    return collider && &collider->Object() == &Object();
}

void SnapToGrid::OnUpdate() {
    // Checked before the release, so a press and release in the same frame still snap.
    if (Engine::Pointer::GetButtonDown()) m_pressed = PointerIsOnMe();
    if (!Engine::Pointer::GetButtonUp()) return;
    if (m_pressed) Object().SetPosition(SnapPosition(Object().Position()));
    m_pressed = false;
}

}  // namespace Zorvik::Brikolt
