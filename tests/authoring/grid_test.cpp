/*
 * Checks the authoring helpers on a bare runtime: a generator that fills a lattice with child
 * objects, an occupancy grid that says which cells can still be used, and a component that rounds
 * a position to the nearest lattice point. The generator does its work inside a frame, so those
 * tests create and configure objects, call RunFrame, and only then look at the children. Snapping
 * is tested twice, once as plain arithmetic on a loose component and once through camera, collider
 * and pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/grid_generator.h"
#include "authoring/logical_grid.h"
#include "authoring/snap_to_grid.h"
#include "engine/game_object.h"
#include "engine/input/pointer.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/runtime.h"
#include "engine/template.h"

using namespace Zorvik::Brikolt;
using Engine::Vec3;

namespace {

struct Grid : ::testing::Test {
    Engine::Runtime runtime;
    // Pointer state is static and outlives the runtime, so a press left over from one test would
    // reach the next. This body runs before the runtime member is destroyed.
    ~Grid() override { Engine::Pointer::Reset(); }
};

}  // namespace

TEST_F(Grid, DefaultGeneratorMakesOneCubePerCellInLatticeOrder) {
    Engine::ObjectRef root = runtime.CreateObject("grid");
    root->AddComponent<GridGenerator>();
    runtime.RunFrame();
    const auto& cells = root->Children();
    ASSERT_EQ(cells.size(), 125u);
    // x outermost, z innermost.
    EXPECT_EQ(cells[0]->Position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(cells[1]->Position(), (Vec3{0, 0, 1}));
    EXPECT_EQ(cells[5]->Position(), (Vec3{0, 1, 0}));
    EXPECT_EQ(cells[25]->Position(), (Vec3{1, 0, 0}));
    // A cell's index is x * 25 + y * 5 + z, so the last one is 4 * 25 + 4 * 5 + 4 = 124. Code that
    // looks cells up by index depends on this order.
    EXPECT_EQ(cells[124]->Position(), (Vec3{4, 4, 4}));
    EXPECT_EQ(cells[124]->LossyScale(), (Vec3{0.9f, 0.9f, 0.9f}));
}

TEST_F(Grid, PrefabCopiesSitOnTheLatticeAndEmptySizesMakeNothing) {
    Engine::ObjectRef withPrefab = runtime.CreateObject("prefab grid");
    auto& generator = withPrefab->AddComponent<GridGenerator>();
    // The sizes have to be set before the first RunFrame, which is when the children are made.
    // With 2 x 1 x 1 cells of 0.5, the second child lands at x = 1 * 0.5.
    generator.gridWidth = 2;
    generator.gridHeight = 1;
    generator.gridDepth = 1;
    generator.cellSize = 0.5f;
    generator.gridCellPrefab = Engine::Template([](Engine::Runtime& rt) { return rt.CreateObject("marker"); });
    Engine::ObjectRef empty = runtime.CreateObject("empty grid");
    // One zero dimension is enough to make the grid empty: 5 * 0 * 5 = 0 cells, and no error.
    empty->AddComponent<GridGenerator>().gridHeight = 0;
    runtime.RunFrame();
    ASSERT_EQ(withPrefab->Children().size(), 2u);
    EXPECT_EQ(withPrefab->Children()[1]->Name(), "marker");
    EXPECT_EQ(withPrefab->Children()[1]->Position(), (Vec3{0.5f, 0, 0}));
    EXPECT_TRUE(empty->Children().empty());
}

TEST_F(Grid, CellsAreAvailableOnlyInsideAndWhileFree) {
    Engine::ObjectRef root = runtime.CreateObject("occupancy");
    auto& grid = root->AddComponent<LogicalGrid>();
    runtime.RunFrame();
    const struct {
        Vector3Int cell;
        bool available;
    } bounds[] = {{{0, 0, 0}, true},  {{4, 4, 4}, true},   {{5, 0, 0}, false}, {{-1, 0, 0}, false},
                  {{0, 5, 0}, false}, {{0, 0, -1}, false}, {{0, 0, 5}, false}};
    for (const auto& c : bounds)
        EXPECT_EQ(grid.IsCellAvailable(c.cell), c.available) << c.cell.x << "," << c.cell.y << "," << c.cell.z;

    grid.OccupyCell({1, 2, 3});
    EXPECT_FALSE(grid.IsCellAvailable({1, 2, 3}));
    EXPECT_TRUE(grid.IsCellAvailable({3, 2, 1}));  // [x, y, z], not its mirror
    grid.OccupyCell({1, 2, 3});                    // occupied stays occupied
    EXPECT_FALSE(grid.IsCellAvailable({1, 2, 3}));
    grid.ClearCell({1, 2, 3});
    EXPECT_TRUE(grid.IsCellAvailable({1, 2, 3}));
    grid.ClearCell({1, 2, 3});  // clearing a free cell is harmless
    grid.ClearCell({9, 9, 9});  // and outside, nothing at all
    // An outside cell must be ignored, not clamped to the edge: clamping x from -1 to 0 would mark
    // {0, 0, 0} as occupied.
    grid.OccupyCell({-1, 0, 0});
    EXPECT_TRUE(grid.IsCellAvailable({0, 0, 0}));
}

TEST_F(Grid, SnapRoundsEachAxisToTheNearestCellTiesToEven) {
    SnapToGrid snap;
    const struct {
        float cellSize;
        Vec3 in, out;
    } cases[] = {
        {1.0f, {2.5f, 3.5f, -2.5f}, {2, 4, -2}},
        {1.0f, {0.49f, 0.51f, -0.51f}, {0, 1, -1}},
        {1.0f, {-3.5f, 1.5f, 0.5f}, {-4, 2, 0}},
        {0.5f, {0.74f, 0.76f, -0.25f}, {0.5f, 1.0f, 0.0f}},
        {0.25f, {0.375f, 0.625f, -0.125f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        // The position is divided by the cell size, rounded and scaled back, with halves going to
        // the even neighbour. At 0.25, both 0.375 (1.5 cells) and 0.625 (2.5 cells) round to 2
        // cells, which is 0.5.
        snap.cellSize = c.cellSize;
        const Vec3 got = snap.SnapPosition(c.in);
        EXPECT_EQ(got, c.out) << c.in.x << "," << c.in.y << "," << c.in.z << " at " << c.cellSize;
        // -0.25 at cell size 0.5 is -0.5 cells, which rounds to -0.0. That compares equal to 0, so
        // the check above cannot tell them apart and the sign bit is tested here.
        EXPECT_FALSE(std::signbit(got.z) && got.z == 0.0f) << "negative zero";
    }
}

TEST_F(Grid, ReleasingAPressThatBeganOnTheObjectSnapsIt) {
    Engine::ObjectRef cameraObject = runtime.CreateObject("camera");
    cameraObject->SetPosition({0, 0, -10});
    Engine::Camera& camera = cameraObject->AddComponent<Engine::Camera>();
    Engine::ObjectRef piece = runtime.CreateObject("piece");
    piece->SetPosition({0.3f, 0.2f, 0});
    piece->AddComponent<Engine::BoxCollider2D>().SetSize({1, 1});
    piece->AddComponent<SnapToGrid>();
    runtime.RunFrame();

    // A press off the piece, released over it, moves nothing.
    Engine::Pointer::Press(camera.WorldToScreenPoint({3, 3, 0}));
    // Press and release fall in separate frames, so the component gets a frame in which to see
    // where the press began.
    runtime.RunFrame();
    Engine::Pointer::Release(camera.WorldToScreenPoint({0.3f, 0.2f, 0}));
    runtime.RunFrame();
    EXPECT_EQ(piece->Position(), (Vec3{0.3f, 0.2f, 0}));

    // A press on it, dragged (the editor moves it) and released: onto the nearest point.
    Engine::Pointer::Press(camera.WorldToScreenPoint({0.3f, 0.2f, 0}));
    runtime.RunFrame();
    piece->SetPosition({1.6f, -0.7f, 0});
    Engine::Pointer::Release(camera.WorldToScreenPoint({1.6f, -0.7f, 0}));
    runtime.RunFrame();
    // 1.6 rounds to 2 and -0.7 to -1. The first gesture ended over the piece too, so what differs
    // is where the press began.
    EXPECT_EQ(piece->Position(), (Vec3{2, -1, 0}));
}
