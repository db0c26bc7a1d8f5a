/*
 * Builds a turned view of pointers into the caller's grid, so it copies no tile and holds only
 * while that grid keeps its storage.
 */
#include "ai/DiagonalIterator.h"

#include <cstddef>

namespace noughts::ai {

TileRefGrid DiagonalIterator::RotateMatrixCounterClockwise(TileGrid& grid) {
    const std::size_t w = grid.size();
    // An empty grid has no first column to measure.
    const std::size_t h = w == 0 ? 0 : grid[0].size();
    TileRefGrid rotated(h, std::vector<Tile*>(w, nullptr));
    for (std::size_t i = 0; i < h; ++i) {
        for (std::size_t j = 0; j < w; ++j) {
            rotated[i][j] = &grid[j][h - 1 - i];
        }
    }
    return rotated;
}

}  // namespace noughts::ai
