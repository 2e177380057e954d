#pragma once
// The occupancy table of the authoring lattice: which cells already hold a piece.

#include <vector>

#include "authoring/grid_cell.h"
#include "engine/component.h"

namespace Zorvik::Brikolt {

class LogicalGrid : public Engine::Component {
public:
    int gridWidth = 5;
    int gridHeight = 5;
    int gridDepth = 5;
    /// Kept beside the sizes so the three grid components read alike; no operation here uses it.
    float cellSize = 1.0f;

    void OnStart() override { InitializeGrid(); }
    /// Every cell free (0), width x height x depth of them.
    void InitializeGrid();
    /// Inside the lattice and free.
    [[nodiscard]] bool IsCellAvailable(Vector3Int p) const;
    /// Marks the cell occupied (1) when it is available; otherwise nothing changes.
    void OccupyCell(Vector3Int p);
    /// Frees the cell when it lies inside the lattice (freeing a free cell is harmless).
    void ClearCell(Vector3Int p);

private:
    [[nodiscard]] bool Inside(Vector3Int p) const;
    [[nodiscard]] std::size_t Index(Vector3Int p) const;
    // gridArray[x, y, z], flattened with z fastest; empty until InitializeGrid.
    std::vector<int> gridArray;
};

}  // namespace Zorvik::Brikolt
