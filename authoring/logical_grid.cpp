#include "authoring/logical_grid.h"

#include <algorithm>

namespace Zorvik::Brikolt {

void LogicalGrid::InitializeGrid() {
    const auto size = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
    gridArray.assign(size(gridWidth) * size(gridHeight) * size(gridDepth), 0);
}

bool LogicalGrid::Inside(Vector3Int p) const {
    // Sizes may change on the object after the table was made: the table's own extent bounds it too.
    return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < gridWidth && p.y < gridHeight && p.z < gridDepth &&
           Index(p) < gridArray.size();
}

std::size_t LogicalGrid::Index(Vector3Int p) const {
    return (static_cast<std::size_t>(p.x) * gridHeight + p.y) * gridDepth + p.z;
}

bool LogicalGrid::IsCellAvailable(Vector3Int p) const { return Inside(p) && gridArray[Index(p)] == 0; }

void LogicalGrid::OccupyCell(Vector3Int p) {
    if (IsCellAvailable(p)) gridArray[Index(p)] = 1;
}

void LogicalGrid::ClearCell(Vector3Int p) {
    if (Inside(p)) gridArray[Index(p)] = 0;
}

}  // namespace Zorvik::Brikolt
