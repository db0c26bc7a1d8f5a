#pragma once

#include <array>
#include <vector>

namespace noughts::ai {

// The lines of a W x H board in the four directions the expansion visits, in its order:
// vertical, horizontal, left diagonal, right diagonal. A direction's lines list their cells
// (index y * W + x) in walking order, one line after the other.
struct BoardLines {
    // The forward step of each direction.
    static constexpr int kDx[4] = {0, 1, 1, 1};
    static constexpr int kDy[4] = {1, 0, -1, 1};

    int w = -1;
    int h = -1;
    std::array<std::vector<int>, 4> cells;
    // Where each line starts in `cells`, then one entry for the end.
    std::array<std::vector<int>, 4> starts;
};

// The lines of a w x h board, kept per thread for the size last asked: the reference stays valid
// until the same thread asks for another size.
const BoardLines& LinesOf(int w, int h);

}  // namespace noughts::ai
