/*
 * Walks a lattice of gridWidth x gridHeight x gridDepth cells and puts one marker at each, either
 * a copy of gridCellPrefab or a cube built here. It all happens in one pass that keeps no record
 * of what it made, so calling GenerateGrid again adds another full set over the first.
 */
#include "authoring/grid_generator.h"

#include <string>

#include "engine/game_object.h"
#include "engine/physics3d/collider3d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

namespace {

// The cube stand-in: a box the pointer can pick, drawn with the grid's own material.
Engine::ObjectRef MakeCube(Engine::Runtime& runtime, const std::string& name) {
    Engine::ObjectRef cube = runtime.CreateObject(name);
    cube->AddComponent<Engine::BoxCollider3D>();
    cube->AddComponent<Engine::MeshRenderer>().SetMaterial("GridCell");
    return cube;
}

}  // namespace

void GridGenerator::GenerateGrid() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    // A size of zero or less on one axis ends its loop at once, and no marker is made.
    for (int i = 0; i < gridWidth; ++i) {
        for (int j = 0; j < gridHeight; ++j) {
            for (int k = 0; k < gridDepth; ++k) {
                const Engine::Vec3 p{cellSize * i, cellSize * j, cellSize * k};
                const std::string name =
                    "Cell " + std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k);
                if (!gridCellPrefab.IsEmpty()) {
                    Engine::ObjectRef marker = runtime.Instantiate(gridCellPrefab, ObjectHandle());
                    marker->SetPosition(p);
                    marker->SetRotation(Engine::Quat{});
                    continue;
                }
                Engine::ObjectRef cube = MakeCube(runtime, name);
                cube->SetPosition(p);
                // With cellSize 2 the scale is 1.8, which leaves a visible gap between
                // neighbouring cubes.
                const float side = 0.9f * cellSize;
                cube->SetLocalScale({side, side, side});
                cube->SetParent(ObjectHandle(), true);
            }
        }
    }
}

}  // namespace Zorvik::Brikolt
