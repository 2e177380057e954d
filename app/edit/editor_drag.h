#pragma once
// Dragging a piece or a static part in the editor: a press on its collider picks it up, it
// follows the pointer, and on release SnapToGrid (on the same object) puts it on the nearest
// lattice point. A drop on a cell that is taken or outside the grid puts it back where it was.
// A target's ghost takes no cell.

#include <functional>
#include <string>

#include "app/edit/edits.h"
#include "authoring/grid_cell.h"
#include "authoring/logical_grid.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt::App {

class EditorDrag : public Engine::Component {
public:
    Selection what;  ///< the object (or target place) it is in the file
    /// The lattice whose cells it takes; none for a target's ghost, which may sit anywhere.
    Engine::Ref<Zorvik::Brikolt::LogicalGrid> grid;
    float cellSize = 1.0f;
    /// World position of the grid's cell (0, 0, 0); a lattice point.
    Engine::Vec3 gridOrigin;
    /// Told when a press picks it up.
    std::function<void(Selection)> onPicked;
    /// Told of every drop that moved the object, with where it now stands.
    std::function<void(Selection, Engine::Vec2)> onMoved;
    /// Told why a drop was put back.
    std::function<void(const std::string&)> onRefused;

    void OnStart() override;
    void OnUpdate() override;
    /// After SnapToGrid has snapped, in the frame the press ends.
    void OnLateUpdate() override;

    /// The grid cell nearest `position`.
    [[nodiscard]] Zorvik::Brikolt::Vector3Int CellOf(Engine::Vec3 position) const;

private:
    [[nodiscard]] bool PointerIsOnMe() const;
    [[nodiscard]] Engine::Vec3 PointerWorld() const;

    bool m_dragging = false;
    Engine::Vec3 m_from;
    Engine::Vec3 m_grab;  // object position minus pointer position at the press
};

}  // namespace Zorvik::Brikolt::App
