/*
 * Builds the editor's whole scene from the level and the model: camera, grid of dots, draggable
 * parts, target ghosts, selection outline and panels. The camera comes first because the
 * empty-click handler is put on it, and the grid before the parts because they take cells in it.
 * Each draggable carries a Selection made of its kind and its index in the level's lists, and
 * reports through the hooks with it. Grid, drags and empty clicks all work on multiples of
 * kEditorCellSize, which keeps their positions in agreement.
 */
#include "app/edit/editor_scene.h"

#include <cmath>

#include "app/edit/editor_drag.h"
#include "app/edit/editor_panels.h"
#include "app/level_run/play_area.h"
#include "app/screens/widgets.h"
#include "authoring/grid_generator.h"
#include "authoring/logical_grid.h"
#include "authoring/snap_to_grid.h"
#include "core/level_builder.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"

namespace Zorvik::Brikolt::App {

namespace {

using namespace Zorvik::Brikolt;

constexpr float kTargetOpacity = 0.3f;

// Moves the grid, markers and all, so its cell (0, 0, 0) sits at `origin` once they are made.
class GridAnchor : public Engine::Component {
public:
    Engine::Vec3 origin;
    void OnStart() override { Object().SetPosition(origin); }
};

// The lattice points from `low` to `high`, and the first of them.
int CellsAcross(float low, float high) {
    // Counts only points inside the range: from -1.1 to 0.6 at a spacing of 0.25, ceil gives -4
    // and floor gives 2, so 2 + 4 + 1 = 7 points, -1.0 to 0.5.
    return static_cast<int>(std::floor(high / kEditorCellSize) - std::ceil(low / kEditorCellSize)) + 1;
}
// Rounds up, so the first point is never below `low`: -1.1 gives -1.0.
float FirstCell(float low) { return std::ceil(low / kEditorCellSize) * kEditorCellSize; }

// The lattice covers the world the play area shows (the levels' whole world).
Engine::Vec3 LatticeOrigin() {
    // Used both for the visible grid and for each drag's gridOrigin; if the two differed, a part
    // would take another cell than the one it is seen on.
    const App::PlayArea& area = App::GamePlayArea();
    return {FirstCell(area.min.x), FirstCell(area.min.y), 0};
}

void BuildCamera(Engine::Runtime& runtime) {
    Engine::ObjectRef camera = runtime.CreateObject("Main Camera");
    const App::PlayArea& area = App::GamePlayArea();
    // The camera stands at z = -10 and the scene lies near z = 0, so a smaller z is nearer to the
    // viewer.
    camera->SetPosition({area.Centre().x, area.Centre().y, -10});
    auto& view = camera->AddComponent<Engine::Camera>();
    view.backgroundColor = {0.925f, 0.902f, 0.855f};
    view.orthographicSize = area.HalfHeight();
    view.viewportOrigin = area.ViewportOrigin();
    view.viewportSize = area.ViewportSize();
}

Engine::Ref<LogicalGrid> BuildGrid(Engine::Runtime& runtime) {
    Engine::ObjectRef dot = runtime.CreateObject("Grid Dot Shape");
    dot->AddComponent<Engine::CircleCollider2D>().SetRadius(0.025f);
    dot->SetActive(false);  // only its shape is borrowed

    Engine::ObjectRef grid = runtime.CreateObject("Grid");
    auto& generator = grid->AddComponent<GridGenerator>();
    const App::PlayArea& area = App::GamePlayArea();
    generator.gridWidth = CellsAcross(area.min.x, area.max.x);
    generator.gridHeight = CellsAcross(area.min.y, area.max.y);
    generator.gridDepth = 1;
    generator.cellSize = kEditorCellSize;
    // `dot` is captured by value, since the template may run after this function has returned.
    generator.gridCellPrefab = Engine::Template([dot](Engine::Runtime& rt) {
        Engine::ObjectRef marker = rt.CreateObject("Grid Dot");
        auto& renderer = marker->AddComponent<Engine::MeshRenderer>();
        renderer.material = "GridCell";
        renderer.shapeSource = dot;
        return marker;
    });
    // Behind everything else (the markers are made after the pieces, so equal z would not do).
    grid->AddComponent<GridAnchor>().origin = LatticeOrigin() + Engine::Vec3{0, 0, 1};
    // Holds which cells are taken. Its size and spacing must equal the generator's, or dots would
    // be shown where a drop is refused.
    auto& cells = grid->AddComponent<LogicalGrid>();
    cells.gridWidth = generator.gridWidth;
    cells.gridHeight = generator.gridHeight;
    cells.gridDepth = 1;
    cells.cellSize = kEditorCellSize;
    return Engine::Ref<LogicalGrid>(&cells);
}

// Drawn only: a shape borrowed from `source`, or from its own inactive holder of colliders.
void BuildPicture(Engine::Runtime& runtime, const std::string& name, const PoseData& pose, const std::string& material,
                  Engine::ObjectRef source, float opacity) {
    Engine::ObjectRef picture = runtime.CreateObject(name);
    ApplyPose(*picture.Get(), pose);
    auto& renderer = picture->AddComponent<Engine::MeshRenderer>();
    renderer.material = material;
    renderer.shapeSource = source;
    renderer.opacity = opacity;
}


// A press on nothing in the play area, released: a click that places the armed palette entry.
class EmptyClick : public Engine::Component {
public:
    std::function<void(Engine::Vec2)> onClick;

    // The press decides whether this is an empty click and the release carries it out, at the
    // place where the pointer is then. A press on a collider, or above or below the play area,
    // leaves m_pressed false, so picking up a part never places another.
    void OnUpdate() override {
        Engine::Camera* camera = Engine::Camera::Main();
        if (!camera || !onClick) return;
        const Engine::Vec2 at = Engine::Pointer::Position();
        if (Engine::Pointer::GetButtonDown()) {
            const App::PlayArea& area = App::GamePlayArea();
            const bool inArea =
                at.y >= area.ViewportOrigin().y && at.y < area.ViewportOrigin().y + area.ViewportSize().y;
            // Assigned on every press, not only set, so an earlier press whose release was missed
            // cannot carry over.
            m_pressed = inArea && !Engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay(at));
        }
        // Not an else branch: a press and release within the same frame still count as a click.
        if (m_pressed && Engine::Pointer::GetButtonUp()) {
            m_pressed = false;
            const Engine::Vec3 world = camera->ScreenToWorldPoint(at);
            // Rounds to multiples of the spacing from world zero: 0.6 is 2.4 steps, so 0.5.
            // LatticeOrigin is such a multiple too, so the result falls on a lattice point.
            auto snap = [](float v) { return std::nearbyint(v / kEditorCellSize) * kEditorCellSize; };
            onClick({snap(world.x), snap(world.y)});
        }
    }

private:
    bool m_pressed = false;
};

Engine::ObjectRef BuildDraggable(Engine::Runtime& runtime, const std::string& name, const PoseData& pose,
                                 const std::vector<ColliderData>& colliders, const std::string& material,
                                 Selection what, Engine::Ref<LogicalGrid> grid, const EditorHooks& hooks) {
    Engine::ObjectRef object = runtime.CreateObject(name);
    ApplyPose(*object.Get(), pose);
    AddColliders(*object.Get(), colliders, false);
    object->AddComponent<Engine::MeshRenderer>().material = material;
    auto& drag = object->AddComponent<EditorDrag>();
    // Copied into the component and handed back with each report, so it must name the same entry
    // of the level that the object was built from.
    drag.what = what;
    drag.grid = grid;
    drag.cellSize = kEditorCellSize;
    drag.gridOrigin = LatticeOrigin();
    drag.onPicked = hooks.onPicked;
    drag.onMoved = hooks.onMoved;
    drag.onRefused = hooks.onRefused;
    // At 0.6 a target's ghost can stay, as 12 steps of 0.05, where a piece goes to 0.5.
    object->AddComponent<SnapToGrid>().cellSize = what.kind == EditableKind::Target ? kTargetCellSize : kEditorCellSize;
    return object;
}

// The selected object's outline: its shape again, faint, over it.
void MarkSelected(Engine::Runtime& runtime, Engine::ObjectRef object) {
    // Empty when nothing is selected, or when the selection matches no object built from this
    // level.
    if (!object) return;
    PoseData pose{object->Position(), object->Rotation(), object->LocalScale()};
    // Towards the camera, so the faint copy is drawn in front of the object.
    pose.position.z -= 0.6f;
    BuildPicture(runtime, object->Name() + " Selected", pose, "Target", object, 0.45f);
}

}  // namespace

// Words are added greedily. With width 7, "one two three" fills the first line exactly (3 + 1 +
// 3), and "three" goes to the next. A word longer than the width is not split but gets a line to
// itself, and newlines already in the text are kept.
std::string Wrap(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    // Runs once more when start equals the size, so empty text or a trailing break ends with an
    // empty word; the last pass sets start past the size and stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. A line that is still empty never breaks, or an
        // overlong word would leave a blank line above it.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
        if (end < text.size() && text[end] == '\n') {
            wrapped += '\n';
            lineLength = 0;
        }
        start = end + 1;
    }
    return wrapped;
}

void BuildEditor(Engine::Runtime& runtime, const LevelData& level, const EditorModel& model,
                 const EditorHooks& hooks) {
    BuildCamera(runtime);
    // Main() finds the camera only once BuildCamera has made it.
    if (Engine::Camera* camera = Engine::Camera::Main())
        camera->Object().AddComponent<EmptyClick>().onClick = hooks.onEmptyClick;
    Engine::Ref<LogicalGrid> grid = BuildGrid(runtime);
    Engine::ObjectRef selected;
    // Makes one draggable and remembers it if it is the model's selection; an empty selection
    // equals nothing, so `selected` then stays empty.
    auto build = [&](const std::string& name, const PoseData& pose, const std::vector<ColliderData>& colliders,
                     const std::string& material, Selection what, Engine::Ref<LogicalGrid> cells) {
        Engine::ObjectRef object = BuildDraggable(runtime, name, pose, colliders, material, what, cells, hooks);
        if (model.selection == what) selected = object;
        return object;
    };
    for (std::size_t i = 0; i < level.failZones.size(); ++i) {
        const FailZoneData& zone = level.failZones[i];
        build(zone.name, zone.pose, zone.colliders, "FailZone", {EditableKind::FailZone, static_cast<int>(i)}, grid);
    }
    for (std::size_t i = 0; i < level.staticParts.size(); ++i) {
        const StaticPartData& part = level.staticParts[i];
        build(part.name, part.pose, part.colliders, part.material, {EditableKind::StaticPart, static_cast<int>(i)},
              grid);
    }
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const PieceData& piece = level.pieces[i];
        build(piece.name, piece.pose, piece.colliders,
              piece.isInSleepingState ? piece.disabledMaterial : piece.activeMaterial,
              {EditableKind::Piece, static_cast<int>(i)}, grid);
    }
    // Each target: a faint copy of its piece in every place it may end, dragged on its own.
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        for (const PieceData& piece : level.pieces) {
            // Target and piece are matched by propIndex, not by position in their lists; a target
            // whose index no piece has gets no ghosts.
            if (piece.propIndex != level.targetProps[t]) continue;
            const auto& places = level.targetPositions[t].positionList;
            for (std::size_t k = 0; k < places.size(); ++k) {
                PoseData place = places[k];
                // The ghost takes the piece's present scale, so it shows the piece at the size it
                // will arrive in.
                place.scale = piece.pose.scale;
                place.position.z = 0.5f;  // behind the pieces
                // The Selection needs both indices, target and place, to tell the ghosts of one
                // target apart. The empty grid reference lets them overlap parts and each other.
                Engine::ObjectRef ghost =
                    build(piece.name + " Target", place, piece.colliders, piece.activeMaterial,
                          {EditableKind::Target, static_cast<int>(t), static_cast<int>(k)}, {});
                if (auto* renderer = ghost->GetComponent<Engine::MeshRenderer>()) renderer->opacity = kTargetOpacity;
            }
        }
    }
    // Comes after all the parts, because the outline borrows the shape of an object that has to
    // exist already.
    MarkSelected(runtime, selected);
    BuildPanels(runtime, model, hooks);
}

}  // namespace Zorvik::Brikolt::App
