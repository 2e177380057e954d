#include "app/edit/editor_scene.h"

#include <cmath>

#include "app/edit/editor_drag.h"
#include "app/level_run/play_area.h"
#include "app/screens/widgets.h"
#include "authoring/grid_generator.h"
#include "authoring/logical_grid.h"
#include "authoring/snap_to_grid.h"
#include "core/level_builder.h"
#include "engine/game_object.h"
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
    return static_cast<int>(std::floor(high / kEditorCellSize) - std::ceil(low / kEditorCellSize)) + 1;
}
float FirstCell(float low) { return std::ceil(low / kEditorCellSize) * kEditorCellSize; }

// The lattice covers the world the play area shows (the levels' whole world).
Engine::Vec3 LatticeOrigin() {
    const App::PlayArea& area = App::GamePlayArea();
    return {FirstCell(area.min.x), FirstCell(area.min.y), 0};
}

void BuildCamera(Engine::Runtime& runtime) {
    Engine::ObjectRef camera = runtime.CreateObject("Main Camera");
    const App::PlayArea& area = App::GamePlayArea();
    camera->SetPosition({area.Centre().x, area.Centre().y, -10});
    auto& view = camera->AddComponent<Engine::Camera>();
    view.backgroundColor = {0.925f, 0.902f, 0.855f};
    view.orthographicSize = area.HalfHeight();
    view.viewportOrigin = area.ViewportOrigin();
    view.viewportSize = area.ViewportSize();
}

Engine::Ref<LogicalGrid> BuildGrid(Engine::Runtime& runtime) {
    Engine::ObjectRef dot = runtime.CreateObject("Grid Dot Shape");
    dot->AddComponent<Engine::CircleCollider2D>().radius = 0.025f;
    dot->SetActive(false);  // only its shape is borrowed

    Engine::ObjectRef grid = runtime.CreateObject("Grid");
    auto& generator = grid->AddComponent<GridGenerator>();
    const App::PlayArea& area = App::GamePlayArea();
    generator.gridWidth = CellsAcross(area.min.x, area.max.x);
    generator.gridHeight = CellsAcross(area.min.y, area.max.y);
    generator.gridDepth = 1;
    generator.cellSize = kEditorCellSize;
    generator.gridCellPrefab = Engine::Template([dot](Engine::Runtime& rt) {
        Engine::ObjectRef marker = rt.CreateObject("Grid Dot");
        auto& renderer = marker->AddComponent<Engine::MeshRenderer>();
        renderer.material = "GridCell";
        renderer.shapeSource = dot;
        return marker;
    });
    // Behind everything else (the markers are made after the pieces, so equal z would not do).
    grid->AddComponent<GridAnchor>().origin = LatticeOrigin() + Engine::Vec3{0, 0, 1};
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

Engine::ObjectRef BuildDraggable(Engine::Runtime& runtime, const std::string& name, const PoseData& pose,
                                 const std::vector<ColliderData>& colliders, const std::string& material,
                                 EditableKind kind, int index, Engine::Ref<LogicalGrid> grid,
                                 const EditorHooks& hooks) {
    Engine::ObjectRef object = runtime.CreateObject(name);
    ApplyPose(*object.Get(), pose);
    AddColliders(*object.Get(), colliders, false);
    object->AddComponent<Engine::MeshRenderer>().material = material;
    auto& drag = object->AddComponent<EditorDrag>();
    drag.kind = kind;
    drag.index = index;
    drag.grid = grid;
    drag.cellSize = kEditorCellSize;
    drag.gridOrigin = LatticeOrigin();
    drag.onMoved = hooks.onMoved;
    drag.onRefused = hooks.onRefused;
    object->AddComponent<SnapToGrid>().cellSize = kEditorCellSize;
    return object;
}

Engine::Ref<Engine::Text> BuildStrips(Engine::Runtime& runtime, const std::string& title) {
    Engine::ObjectRef canvas = runtime.CreateObject("EditorCanvas");
    canvas->AddComponent<Engine::Canvas>();
    using Screens::Place;
    Screens::AddText(runtime, canvas, "EditorTitle", "Editing " + title, 30, Screens::kDarkInk,
                     {{0.5f, 0}, {0, 36}, {520, 44}}, true);
    Engine::Text& status =
        Screens::AddText(runtime, canvas, "EditorStatus", "Drag a piece or a part: it snaps to the grid", 18,
                         Screens::kDarkInk, {{0.5f, 0}, {0, 86}, {530, 56}});
    Screens::AddText(runtime, canvas, "EditorKeys", "S  prove and save     P  test-play     Esc  back", 20,
                     Screens::kDarkInk, {{0.5f, 1}, {0, -80}, {530, 40}});
    return Engine::Ref<Engine::Text>(&status);
}

}  // namespace

EditorView BuildEditor(Engine::Runtime& runtime, const LevelData& level, const std::string& title,
                       const EditorHooks& hooks) {
    BuildCamera(runtime);
    Engine::Ref<LogicalGrid> grid = BuildGrid(runtime);

    // Shapes come first so that drawing them first puts them under the pieces (equal z).
    for (std::size_t i = 0; i < level.failZones.size(); ++i) {
        const FailZoneData& zone = level.failZones[i];
        Engine::ObjectRef shape = runtime.CreateObject(zone.name + " Shape");
        AddColliders(*shape.Get(), zone.colliders, true);
        shape->SetActive(false);
        BuildPicture(runtime, zone.name, zone.pose, "FailZone", shape, 1.0f);
    }
    for (std::size_t i = 0; i < level.staticParts.size(); ++i) {
        const StaticPartData& part = level.staticParts[i];
        BuildDraggable(runtime, part.name, part.pose, part.colliders, part.material, EditableKind::StaticPart,
                       static_cast<int>(i), grid, hooks);
    }
    std::vector<Engine::ObjectRef> pieces;
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const PieceData& piece = level.pieces[i];
        pieces.push_back(BuildDraggable(runtime, piece.name, piece.pose, piece.colliders,
                                        piece.isInSleepingState ? piece.disabledMaterial : piece.activeMaterial,
                                        EditableKind::Piece, static_cast<int>(i), grid, hooks));
    }
    // Each target: a faint copy of its piece in every place it may end.
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        for (std::size_t p = 0; p < level.pieces.size(); ++p) {
            if (level.pieces[p].propIndex != level.targetProps[t]) continue;
            for (PoseData place : level.targetPositions[t].positionList) {
                place.position.z = 0.5f;  // behind the pieces
                BuildPicture(runtime, level.pieces[p].name + " Target", place, level.pieces[p].activeMaterial,
                             pieces[p], kTargetOpacity);
            }
        }
    }
    return {BuildStrips(runtime, title)};
}

}  // namespace Zorvik::Brikolt::App
