#include "ai/eval/LinePaths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ai/Tile.h"

namespace noughts::ai {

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
        return board.Contains(cx, cy) && board(cx, cy).type == symbol;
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
            const int type = board(cx, cy).type;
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
    int value = TracePath(board, symbol, position.x, position.y, d, length,
                          [&](int cx, int cy) { path.positions.push_back(&board(cx, cy)); });
    path.value = static_cast<float>(value);
    return path;
}

}  // namespace

Path LinePaths::GetHorizontal(Board& board, int playerSymbol, const Position& position,
                              int symbolsToWin) {
    return MakePath(board, playerSymbol, position, kHorizontal, symbolsToWin);
}

Path LinePaths::GetVertical(Board& board, int playerSymbol, const Position& position,
                            int symbolsToWin) {
    return MakePath(board, playerSymbol, position, kVertical, symbolsToWin);
}

Path LinePaths::GetDiagonalOne(Board& board, int playerSymbol, const Position& position,
                               int symbolsToWin) {
    return MakePath(board, playerSymbol, position, kDiagonalOne, symbolsToWin);
}

Path LinePaths::GetDiagonalTwo(Board& board, int playerSymbol, const Position& position,
                               int symbolsToWin) {
    return MakePath(board, playerSymbol, position, kDiagonalTwo, symbolsToWin);
}

namespace {

// The symbols of a board with a border of kOff cells, so walks need no bounds checks.
constexpr uint8_t kOff = 0xFF;

struct PaddedSymbols {
    int pw = 0;  // padded width
    std::vector<uint8_t> cells;

    void Load(const Board& board) {
        pw = board.W() + 2;
        cells.assign(static_cast<std::size_t>(pw) * (board.H() + 2), kOff);
        const Position* state = board.States().data();
        for (int y = 0; y < board.H(); ++y) {
            uint8_t* row = cells.data() + (y + 1) * pw + 1;
            for (int x = 0; x < board.W(); ++x, ++state) {
                row[x] = static_cast<uint8_t>(state->type);
            }
        }
    }
    int Index(int x, int y) const { return (y + 1) * pw + x + 1; }
};

PaddedSymbols& Symbols() {
    thread_local PaddedSymbols symbols;
    return symbols;
}

// TracePath on padded symbols: `origin` is a padded index, `step` the padded step of the
// direction; `visit` gets padded indices.
template <typename Visit>
int TracePadded(const PaddedSymbols& b, uint8_t symbol, int origin, int step, int length,
                Visit&& visit) {
    const auto opponent = static_cast<uint8_t>(Tile::ReverseSymbol(symbol));
    const uint8_t* c = b.cells.data();
    int back = 0;
    while (c[origin - (back + 1) * step] == symbol) {
        ++back;
    }
    int forward = 0;
    while (c[origin + (forward + 1) * step] == symbol) {
        ++forward;
    }
    const int first = origin - back * step;
    const int run = back + forward + 1;
    for (int k = 0; k < run; ++k) {
        visit(first + k * step);
    }
    if (run >= length) {
        return run;
    }
    int value = run;
    int free = 0;
    auto extend = [&](int from, int st) {
        for (int i = from + st;; i += st) {
            const uint8_t type = c[i];
            if (type == kOff || type == opponent) {
                return false;
            }
            if (type == symbol) {
                visit(i);
                ++value;
            } else if (type == Tile::TYPE_NONE) {
                ++free;
            }
            if (value + free >= length) {
                return true;
            }
        }
    };
    if (extend(first, -step)) {
        return value;
    }
    if (extend(first + (run - 1) * step, step)) {
        return value;
    }
    return 0;
}

}  // namespace

namespace {

// The board value of the symbols last loaded into Symbols().
float ValueOfLoaded(int w, int h, int symbolsToWin, int playerSymbol) {
    PaddedSymbols& b = Symbols();
    const auto symbol = static_cast<uint8_t>(playerSymbol);
    // The side's pieces in row-major order, as padded indices.
    thread_local std::vector<int> pieces;
    pieces.clear();
    for (int y = 0; y < h; ++y) {
        const int row = b.Index(0, y);
        for (int x = 0; x < w; ++x) {
            if (b.cells[row + x] == symbol) {
                pieces.push_back(row + x);
            }
        }
    }
    if (pieces.empty()) {
        return 0.0f;
    }
    // Which pieces a path of each direction already holds (one bit per direction). Every cell a
    // path holds carries the side's symbol, so only the pieces' own entries are ever set, and
    // they are cleared again before returning.
    thread_local std::vector<uint8_t> covered;
    if (covered.size() < b.cells.size()) {
        covered.assign(b.cells.size(), 0);
    }
    const int steps[4] = {
        kHorizontal.dy * b.pw + kHorizontal.dx, kVertical.dy * b.pw + kVertical.dx,
        kDiagonalOne.dy * b.pw + kDiagonalOne.dx, kDiagonalTwo.dy * b.pw + kDiagonalTwo.dx};
    std::array<int, 4> best{};
    for (int origin : pieces) {
        for (int dir = 0; dir < 4; ++dir) {
            const auto bit = static_cast<uint8_t>(1u << dir);
            if (covered[origin] & bit) {
                continue;
            }
            uint8_t* marks = covered.data();
            const int value = TracePadded(b, symbol, origin, steps[dir], symbolsToWin,
                                          [marks, bit](int i) { marks[i] |= bit; });
            best[dir] = std::max(best[dir], value);
        }
    }
    for (int origin : pieces) {
        covered[origin] = 0;
    }
    float result = 0.0f;
    for (int dir = 0; dir < 4; ++dir) {
        float value = static_cast<float>(best[dir]);
        if (dir >= 2) {
            value *= 1.141f;
        }
        result = std::max(result, value);
    }
    const float length = static_cast<float>(symbolsToWin);
    if (result < length) {
        return result;
    }
    return std::fmod(result, length) == 0.0f ? 100.0f : 114.1f;
}

}  // namespace

float LinePaths::GetPositionValue(const Board& board, int symbolsToWin, int playerSymbol) {
    Symbols().Load(board);
    return ValueOfLoaded(board.W(), board.H(), symbolsToWin, playerSymbol);
}

float LinePaths::GetPositionValueWithMove(const Board& board, int x, int y, int type,
                                          int symbolsToWin, int playerSymbol) {
    PaddedSymbols& b = Symbols();
    b.Load(board);
    b.cells[b.Index(x, y)] = static_cast<uint8_t>(type);
    return ValueOfLoaded(board.W(), board.H(), symbolsToWin, playerSymbol);
}

bool LinePaths::IsWinPosition(const Board& board, int symbolsToWin, int playerSymbol) {
    // Only a run of the win length or more gives a path that long, so the extensions never matter.
    PaddedSymbols& b = Symbols();
    b.Load(board);
    const auto symbol = static_cast<uint8_t>(playerSymbol);
    const int steps[4] = {
        kVertical.dy * b.pw + kVertical.dx, kHorizontal.dy * b.pw + kHorizontal.dx,
        kDiagonalOne.dy * b.pw + kDiagonalOne.dx, kDiagonalTwo.dy * b.pw + kDiagonalTwo.dx};
    auto noop = [](int) {};
    for (int y = 0; y < board.H(); ++y) {
        for (int x = 0; x < board.W(); ++x) {
            const int origin = b.Index(x, y);
            if (b.cells[origin] != symbol) {
                continue;
            }
            for (int step : steps) {
                if (TracePadded(b, symbol, origin, step, symbolsToWin, noop) >= symbolsToWin) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace noughts::ai
