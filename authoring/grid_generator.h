#pragma once
// Fills the authoring lattice with visible cell markers, once, when it first runs.

#include "engine/component.h"
#include "engine/template.h"

namespace Zorvik::Brikolt {

class GridGenerator : public Engine::Component {
public:
    int gridWidth = 5;
    int gridHeight = 5;
    int gridDepth = 5;
    /// Lattice spacing in world units.
    float cellSize = 1.0f;
    /// The marker copied into each cell; when empty a cube is made, 0.9 x cellSize wide.
    Engine::Template gridCellPrefab;

    void OnStart() override { GenerateGrid(); }
    /// One marker per cell as a child of this object, x outermost and z innermost.
    void GenerateGrid();
};

}  // namespace Zorvik::Brikolt
