#pragma once

#include <vector>

#include "ai/Tile.h"

namespace noughts::ai {

// A grid indexed [x][y]: the outer vector holds the columns.
using TileGrid = std::vector<std::vector<Tile>>;
using TileRefGrid = std::vector<std::vector<Tile*>>;

// The main diagonals of a grid are the anti-diagonals of the grid turned a quarter to the left,
// so the end-of-game test scans them with its anti-diagonal walk on a rotated view.
class DiagonalIterator {
public:
    // A W x H grid becomes an H x W array of the same tiles: rotated[i][j] = grid[j][H - 1 - i].
    static TileRefGrid RotateMatrixCounterClockwise(TileGrid& grid);
};

}  // namespace noughts::ai
