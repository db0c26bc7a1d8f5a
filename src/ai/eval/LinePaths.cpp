#include "ai/eval/LinePaths.h"

#include <array>
#include <cmath>
#include <vector>

#include "ai/Tile.h"

namespace noughts {

namespace {

// The four line directions as the step of their run's first half. The run of a path is ordered
// along this step, so its first end lies backwards and its last end forwards.
struct Direction {
    int dx;
    int dy;
};
constexpr Direction kHorizontal{1, 0};
constexpr Direction kVertical{0, 1};
constexpr Direction kDiagonalOne{1, -1};  // left diagonal: x up, y down
constexpr Direction kDiagonalTwo{1, 1};   // right diagonal: x and y up

// Traces the path of `symbol` through (x, y) in direction `d` and answers its value. `visit` is
// called with every cell the path holds, in the path's order: the run along the direction, then
// the pieces met by the backward extension, then those met by the forward one.
template <typename Visit>
int TracePath(const Board& board, int symbol, int x, int y, Direction d, int length,
              Visit&& visit) {
    const int opponent = Tile::ReverseSymbol(symbol);
    auto own = [&](int cx, int cy) {
        return board.Contains(cx, cy) && board(cx, cy)._Type == symbol;
    };

    // The run: the starting cell counts whatever it holds.
    int back = 0;
    while (own(x - (back + 1) * d.dx, y - (back + 1) * d.dy)) {
        ++back;
    }
    int forward = 0;
    while (own(x + (forward + 1) * d.dx, y + (forward + 1) * d.dy)) {
        ++forward;
    }
    const int firstX = x - back * d.dx;
    const int firstY = y - back * d.dy;
    const int run = back + forward + 1;
    for (int k = 0; k < run; ++k) {
        visit(firstX + k * d.dx, firstY + k * d.dy);
    }
    if (run >= length) {
        return run;
    }

    int value = run;
    int free = 0;
    // Extends from (sx, sy) by (stepX, stepY); true once the stretch holds `length` cells.
    auto extend = [&](int sx, int sy, int stepX, int stepY) {
        for (int cx = sx + stepX, cy = sy + stepY;; cx += stepX, cy += stepY) {
            if (!board.Contains(cx, cy)) {
                return false;
            }
            const int type = board(cx, cy)._Type;
            if (type == opponent) {
                return false;
            }
            if (type == symbol) {
                visit(cx, cy);
                ++value;
            } else if (type == Tile::TYPE_NONE) {
                ++free;
            }
            if (value + free >= length) {
                return true;
            }
        }
    };
    if (extend(firstX, firstY, -d.dx, -d.dy)) {
        return value;
    }
    const int lastX = firstX + (run - 1) * d.dx;
    const int lastY = firstY + (run - 1) * d.dy;
    if (extend(lastX, lastY, d.dx, d.dy)) {
        return value;
    }
    return 0;
}

Path MakePath(Board& board, int symbol, const Position& position, Direction d, int length) {
    Path path;
    int value = TracePath(board, symbol, position._X, position._Y, d, length,
                          [&](int cx, int cy) { path._Positions.push_back(&board(cx, cy)); });
    path._Value = static_cast<float>(value);
    return path;
}

// Boards of up to 9 x 9 cells keep their scratch on the stack.
constexpr int kStackCells = 81;

}  // namespace

Path LinePaths::GetHorizontal(Board& board, int playerSymbol, const Position& position,
                              int sysmbolstoWin) {
    return MakePath(board, playerSymbol, position, kHorizontal, sysmbolstoWin);
}

Path LinePaths::GetVertical(Board& board, int playerSymbol, const Position& position,
                            int sysmbolstoWin) {
    return MakePath(board, playerSymbol, position, kVertical, sysmbolstoWin);
}

Path LinePaths::GetDiagonalOne(Board& board, int playerSymbol, const Position& position,
                               int symbolsToWin) {
    return MakePath(board, playerSymbol, position, kDiagonalOne, symbolsToWin);
}

Path LinePaths::GetDiagonalTwo(Board& board, int playerSymbol, const Position& position,
                               int symbolsToWin) {
    return MakePath(board, playerSymbol, position, kDiagonalTwo, symbolsToWin);
}

float LinePaths::GetPositionValue(const Board& board, int sysmbolstoWin, int playerSymbol) {
    const int cells = board.W() * board.H();
    // Which cells a path of each direction already holds. Every cell a path holds carries the
    // side's symbol, as the pieces do, so "a path holds this piece" is "the cell is covered".
    std::array<std::array<bool, kStackCells>, 4> stackCovered{};
    std::vector<std::array<bool, 4>> heapCovered;
    if (cells > kStackCells) {
        heapCovered.assign(static_cast<std::size_t>(cells), {});
    }
    auto covered = [&](int dir, int index) -> bool& {
        return cells > kStackCells ? heapCovered[index][dir] : stackCovered[dir][index];
    };

    constexpr std::array<Direction, 4> kDirections{kHorizontal, kVertical, kDiagonalOne,
                                                   kDiagonalTwo};
    std::array<int, 4> best{};
    std::array<bool, 4> any{};
    const int w = board.W();
    for (int y = 0; y < board.H(); ++y) {
        for (int x = 0; x < w; ++x) {
            if (board(x, y)._Type != playerSymbol) {
                continue;
            }
            for (int dir = 0; dir < 4; ++dir) {
                if (covered(dir, y * w + x)) {
                    continue;
                }
                int value = TracePath(board, playerSymbol, x, y, kDirections[dir], sysmbolstoWin,
                                      [&](int cx, int cy) { covered(dir, cy * w + cx) = true; });
                if (!any[dir] || value > best[dir]) {
                    best[dir] = value;
                }
                any[dir] = true;
            }
        }
    }

    float result = 0.0f;
    bool found = false;
    for (int dir = 0; dir < 4; ++dir) {
        if (!any[dir]) {
            continue;
        }
        float value = static_cast<float>(best[dir]);
        if (dir >= 2) {
            value *= 1.141f;
        }
        if (!found || value > result) {
            result = value;
        }
        found = true;
    }
    const float length = static_cast<float>(sysmbolstoWin);
    if (result < length) {
        return result;
    }
    return std::fmod(result, length) == 0.0f ? 100.0f : 114.1f;
}

bool LinePaths::IsWinPosition(const Board& board, int sysmbolstoWin, int playerSymbol) {
    // Only a run of the win length or more gives a path that long, so the extensions never matter.
    constexpr std::array<Direction, 4> kOrder{kVertical, kHorizontal, kDiagonalOne, kDiagonalTwo};
    auto noop = [](int, int) {};
    for (int y = 0; y < board.H(); ++y) {
        for (int x = 0; x < board.W(); ++x) {
            if (board(x, y)._Type != playerSymbol) {
                continue;
            }
            for (Direction d : kOrder) {
                if (TracePath(board, playerSymbol, x, y, d, sysmbolstoWin, noop) >= sysmbolstoWin) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace noughts
