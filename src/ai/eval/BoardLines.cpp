/*
 * Lays out every line of a board as flat cell indices and keeps the tables per thread, so asking
 * again for the same size costs one comparison. A new size refills the same tables in place.
 */
#include "ai/eval/BoardLines.h"

namespace noughts::ai {

const BoardLines& LinesOf(int w, int h) {
    thread_local BoardLines lines;
    if (lines.w == w && lines.h == h) {
        return lines;
    }
    lines.w = w;
    lines.h = h;
    auto on = [&](int x, int y) { return x >= 0 && x < w && y >= 0 && y < h; };
    for (int d = 0; d < 4; ++d) {
        const int dx = BoardLines::kDx[d];
        const int dy = BoardLines::kDy[d];
        lines.cells[d].clear();
        lines.starts[d].clear();
        for (int y0 = 0; y0 < h; ++y0) {
            for (int x0 = 0; x0 < w; ++x0) {
                // For the step (1, -1) on a 3 x 3 board, lines begin at (0,0), (0,1), (0,2), (1,2)
                // and (2,2).
                if (on(x0 - dx, y0 - dy)) {
                    continue;  // not the first cell of its line
                }
                lines.starts[d].push_back(static_cast<int>(lines.cells[d].size()));
                for (int x = x0, y = y0; on(x, y); x += dx, y += dy) {
                    lines.cells[d].push_back(y * w + x);
                }
            }
        }
        lines.starts[d].push_back(static_cast<int>(lines.cells[d].size()));
    }
    return lines;
}

}  // namespace noughts::ai
