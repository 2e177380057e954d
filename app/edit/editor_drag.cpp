/*
 * A press on the object's own collider starts a drag, OnUpdate makes the object follow the pointer
 * while the button is held, and OnLateUpdate settles the drop. The shared LogicalGrid is kept in
 * step: the object's cell is taken at start, freed at pick-up and taken again at the drop, whether
 * it lands or goes back. The drop is judged by the position SnapToGrid has left.
 */
#include "app/edit/editor_drag.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world2d.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::Vector3Int;

// With cellSize 0.25 and an origin of -2, x = -1.4 is 0.6 / 0.25 = 2.4 steps along, so cell 2.
Vector3Int EditorDrag::CellOf(Engine::Vec3 position) const {
    auto axis = [&](float value, float origin) {
        return static_cast<int>(std::nearbyint((value - origin) / cellSize));
    };
    return {axis(position.x, gridOrigin.x), axis(position.y, gridOrigin.y), 0};
}

bool EditorDrag::PointerIsOnMe() const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return false;
    auto hit = Engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(Engine::Pointer::Position()));
    Engine::Collider2D* collider = hit ? hit->collider.Get() : nullptr;
    return collider && &collider->Object() == &Object();
}

Engine::Vec3 EditorDrag::PointerWorld() const {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->ScreenToWorldPoint(Engine::Pointer::Position()) : Engine::Vec3{};
}

void EditorDrag::OnStart() {
    if (auto* g = grid.Get()) g->OccupyCell(CellOf(Object().Position()));
}

void EditorDrag::OnUpdate() {
    if (Engine::Pointer::GetButtonDown() && PointerIsOnMe()) {
        m_dragging = true;
        m_from = Object().Position();
        m_grab = m_from - PointerWorld();
        // Frees its own cell first, or a drop back on it would be refused.
        if (auto* g = grid.Get()) g->ClearCell(CellOf(m_from));
        if (onPicked) onPicked(what);
        return;
    }
    if (!m_dragging || !Engine::Pointer::GetButton() || Engine::Pointer::GetButtonUp()) return;
    const Engine::Vec3 at = PointerWorld() + m_grab;
    Object().SetPosition({at.x, at.y, m_from.z});
}

void EditorDrag::OnLateUpdate() {
    if (!m_dragging || Engine::Pointer::GetButton()) return;
    m_dragging = false;
    Zorvik::Brikolt::LogicalGrid* g = grid.Get();
    const Engine::Vec3 to = Object().Position();
    const Vector3Int cell = CellOf(to);
    if (!g || g->IsCellAvailable(cell)) {
        if (g) g->OccupyCell(cell);
        // A release at the starting x and y is a plain pick, so no move is reported.
        if (to.x != m_from.x || to.y != m_from.y) {
            if (onMoved) onMoved(what, {to.x, to.y});
        }
        return;
    }
    Object().SetPosition(m_from);
    if (g) g->OccupyCell(CellOf(m_from));
    if (onRefused) onRefused(Object().Name() + " was put back: that cell is taken or outside the grid");
}

}  // namespace Zorvik::Brikolt::App
