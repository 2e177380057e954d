#pragma once
// A cell of the authoring lattice: cell (i, j, k) sits at (i, j, k) x cellSize in world units.

namespace Zorvik::Brikolt {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    friend bool operator==(Vector3Int, Vector3Int) = default;
};

}  // namespace Zorvik::Brikolt
