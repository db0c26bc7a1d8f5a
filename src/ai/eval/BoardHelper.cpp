/*
 * Scores the cells of a board for one side along the four line directions. The sum pass starts
 * from the given tiles and spreads falling weights over the empty cells around them; the expansion
 * pass starts from the given cells and counts the empty cells within their reach. Both skip a line
 * with too little room for a winning run. Types must be on the board first, and costs must be
 * summed before ExpandBoard, whose last step merges ways and costs into one total. Values are
 * added to what the board already holds.
 */
#include "ai/eval/BoardHelper.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ai/Tile.h"
#include "ai/eval/BoardLines.h"

namespace noughts::ai {

namespace {

// Member pointers choose the fields a scan writes, so one routine serves all four directions. On a
// diagonal, `cost` takes weights scaled by kDiagonalFactor and `basic` the unscaled ones.
struct Direction {
    int dx;
    int dy;
    float Position::*cost;
    float Position::*basic;  // null for the straight directions
};

// One empty cell met by a piece's scan, with the values its copy would hold before the own count
// is added.
struct Touched {
    Position* cell;
    float costSum;
    float cost;
    float basic;
};

// How many steps of (sx, sy) from (x, y) stay on a w x h board, at most `limit`.
int StepsOnBoard(int x, int y, int sx, int sy, int w, int h, int limit) {
    // The tighter axis decides: from (1, 2) on a 5 x 5 board with step (1, -1) and limit 4, x
    // allows 3 steps and y allows 2, so the answer is 2. The start must lie on the board.
    int steps = limit;
    if (sx > 0) {
        steps = std::min(steps, w - 1 - x);
    } else if (sx < 0) {
        steps = std::min(steps, x);
    }
    if (sy > 0) {
        steps = std::min(steps, h - 1 - y);
    } else if (sy < 0) {
        steps = std::min(steps, y);
    }
    return steps;
}

// Scans both ways from each tile, up to L - 1 cells, and raises the empty cells it meets. The tile
// counts as a piece of the side without a look at its type, which is why room starts at 1. For L
// below 2 nothing is scanned and nothing is written.
void SumDirection(int type, Board& board, TileView tiles, int L, const Direction& dir) {
    const int opposing = Tile::ReverseSymbol(type);
    const int w = board.W();
    const int h = board.H();
    Position* cells = board.States().data();
    // Kept between calls to reuse its memory. Its pointers lead into the board of the current
    // call, so it must be cleared before each tile.
    thread_local std::vector<Touched> touched;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const int x = tiles.X(t);
        const int y = tiles.Y(t);
        const int at = y * w + x;
        touched.clear();
        int own = 0;
        int empty = 0;
        int room = 1;
        if (L >= 2) {
            for (int half : {1, -1}) {
                // The weight restarts on each half and falls by 1 per empty cell, not per step.
                // With L = 5, the cells after the tile being empty, own, empty get 4, nothing and
                // 3.
                float weight = static_cast<float>(L - 1);
                float scaled = static_cast<float>(L - 1) * kDiagonalFactor;
                const int sx = dir.dx * half;
                const int sy = dir.dy * half;
                const int stride = sy * w + sx;
                const int steps = StepsOnBoard(x, y, sx, sy, w, h, L - 1);
                for (int k = 1, i = at + stride; k <= steps; ++k, i += stride) {
                    Position& cell = cells[i];
                    if (cell.type == Tile::TYPE_NONE) {
                        const float gain = dir.basic ? scaled : weight;
                        // Full new values are stored rather than gains. This works because the two
                        // halves share no cell, so none is listed twice for one tile.
                        touched.push_back({&cell, cell.costSum + gain, cell.*dir.cost + gain,
                                           dir.basic ? cell.*dir.basic + weight : 0.0f});
                        weight -= 1.0f;
                        scaled -= kDiagonalFactor;
                        ++empty;
                        ++room;
                    } else if (cell.type == type) {
                        ++own;
                        ++room;
                    } else if (cell.type == opposing) {
                        break;
                    }
                }
            }
        }
        // Room is known only once both halves are scanned. If a run of L cannot fit through this
        // tile, the stored values are dropped and the board stays as it was.
        if (room < L) {
            continue;
        }
        const float ownCount = static_cast<float>(own);
        for (const Touched& c : touched) {
            // Own pieces from both halves count for every touched cell, whichever half it lies in.
            // The tile itself is not among them.
            c.cell->costSum = c.costSum + ownCount;
            c.cell->*dir.cost = c.cost + ownCount;
            if (dir.basic) {
                c.cell->*dir.basic = c.basic + ownCount;
            }
            c.cell->expandValue += static_cast<float>(empty);
        }
    }
}

struct ExpandDirection {
    int dx;
    int dy;
    float Position::*value;
    int Position::*ways;
};

constexpr ExpandDirection kVertical{0, 1, &Position::expandVerticalValue,
                                    &Position::expandVerticalWays};
constexpr ExpandDirection kHorizontal{1, 0, &Position::expandHorizontalValue,
                                      &Position::expandHorizontalWays};
constexpr ExpandDirection kDiagonalLeft{1, -1, &Position::expandDiagLeftValue,
                                        &Position::expandDiagLeftWays};
constexpr ExpandDirection kDiagonalRight{1, 1, &Position::expandDiagRightValue,
                                         &Position::expandDiagRightWays};
// The expansion visits the directions in the order of the board's line table.
constexpr const ExpandDirection* kExpandDirections[4] = {&kVertical, &kHorizontal, &kDiagonalLeft,
                                                         &kDiagonalRight};
// The line pass uses one index for both the line table and these fields. If the orders differed,
// the counts of one direction would land in the fields of another.
static_assert([] {
    for (int d = 0; d < 4; ++d) {
        if (kExpandDirections[d]->dx != BoardLines::kDx[d] ||
            kExpandDirections[d]->dy != BoardLines::kDy[d]) {
            return false;
        }
    }
    return true;
}());

// The symbols of a board in row-major order, scanned far more often than they change.
const std::vector<int>& SymbolsOf(const Board& board) {
    // The next call on the same thread overwrites this list, even for another board, so a caller
    // must finish with it first. Expansion changes no types, so the copy stays true while it runs.
    thread_local std::vector<int> symbols;
    const std::vector<Position>& cells = board.States();
    symbols.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        symbols[i] = cells[i].type;
    }
    return symbols;
}

// One direction of the expansion for the cell (x, y); `symbols` are the board's symbols.
void ExpandCell(int type, int opposing, Board& board, const int* symbols, int x, int y, int L,
                const ExpandDirection& dir) {
    // Worked example with L = 3 and type X on the row _ X . _ O, judging the dot: forward finds
    // one empty cell and then the O, backward finds the X and one empty cell. Room is 4, so the
    // cell gains 2 and has 2 ways.
    const int w = board.W();
    const int h = board.H();
    const int at = y * w + x;
    int empty = 0;
    int room = 1;
    bool open[2] = {false, false};
    // With L = 1 the scan is skipped, yet room is already 1, so the cell still gets 1 way below.
    if (L >= 2) {
        for (int half = 0; half < 2; ++half) {
            const int sx = half == 0 ? dir.dx : -dir.dx;
            const int sy = half == 0 ? dir.dy : -dir.dy;
            const int stride = sy * w + sx;
            const int steps = StepsOnBoard(x, y, sx, sy, w, h, L - 1);
            for (int k = 1, i = at + stride; k <= steps; ++k, i += stride) {
                const int cellType = symbols[i];
                if (cellType == Tile::TYPE_NONE) {
                    ++empty;
                    ++room;
                    open[half] = true;
                } else if (cellType == type) {
                    ++room;
                } else if (cellType == opposing) {
                    break;
                }
            }
        }
    }
    if (room < L) {
        return;
    }
    Position& p = board.States()[at];
    // The counts are added to earlier ones, but the ways are replaced, so expanding a cell twice
    // without clearing doubles its values and not its ways.
    p.expandValue += static_cast<float>(empty);
    p.*dir.value += static_cast<float>(empty);
    // A way is a half with at least one empty cell. A cell between two own pieces with L = 3 has
    // room but no empty neighbour, and still counts as 1 way.
    const int ways = (open[0] ? 1 : 0) + (open[1] ? 1 : 0);
    p.*dir.ways = ways == 0 ? 1 : ways;
}

void ExpandDirectionOf(int type, Board& board, TileView tiles, int L, const ExpandDirection& dir) {
    const int opposing = BoardHelper::ReverseSymbol(type);
    const int* symbols = SymbolsOf(board).data();
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        ExpandCell(type, opposing, board, symbols, tiles.X(t), tiles.Y(t), L, dir);
    }
}

// What the expansion scan finds for one cell and direction.
struct LineReach {
    int empty = 0;  // empty cells within reach on both halves
    int ways = 0;   // 0: no room for a winning run (nothing is written)
};

// The expansion of a side with an opposing symbol, line by line: on such a board every cell is
// empty, the side's or the opponent's, so the scan of a half reaches up to L - 1 cells short of
// the first opposing piece or the edge, and every reached cell adds to the room. Prefix counts
// of empty cells along the line give each cell's counts without rescanning. The result equals
// the cell-by-cell scan; the per-direction operations keep that scan.
void ExpandByLines(TileView tiles, Board& board, int type, int L) {
    const int opposing = Tile::ReverseSymbol(type);
    const int* symbols = SymbolsOf(board).data();
    const BoardLines& lines = LinesOf(board.W(), board.H());
    const std::size_t n = board.States().size();
    thread_local std::array<std::vector<LineReach>, 4> reach;
    thread_local std::vector<int> emptyBefore;  // per line position: empties before it
    thread_local std::vector<int> blockAfter;   // distance to the next opposing piece or edge
    const int maxSteps = L - 1;
    for (int d = 0; d < 4; ++d) {
        // Resetting matters because cells without room are skipped below and must read as 0 ways,
        // not as a result left by an earlier call.
        reach[d].assign(n, LineReach{});
        const std::vector<int>& cells = lines.cells[d];
        const std::vector<int>& starts = lines.starts[d];
        for (std::size_t line = 0; line + 1 < starts.size(); ++line) {
            const int* idx = cells.data() + starts[line];
            // Two neighbouring offsets in `starts` bound one line, and `idx` maps a place on that
            // line to a cell of the board.
            const int len = starts[line + 1] - starts[line];
            emptyBefore.resize(len + 1);
            blockAfter.resize(len);
            emptyBefore[0] = 0;
            for (int i = 0; i < len; ++i) {
                emptyBefore[i + 1] = emptyBefore[i] + (symbols[idx[i]] == Tile::TYPE_NONE);
            }
            int next = len;
            for (int i = len - 1; i >= 0; --i) {
                // The distance is taken before the cell itself is tested, so an opposing piece
                // does not block its own scan. For _ X _ O with X to play, the distances are 3, 2,
                // 1, 1.
                blockAfter[i] = next - i;
                if (symbols[idx[i]] == opposing) {
                    next = i;
                }
            }
            // The left edge acts as a blocker just before the line, so the first cell has distance
            // 1 and no backward steps.
            int previous = -1;
            for (int i = 0; i < len; ++i) {
                const int blockBefore = i - previous;
                if (symbols[idx[i]] == opposing) {
                    previous = i;
                }
                // A blocker at distance n leaves n - 1 cells to reach, capped at L - 1 as in the
                // scan.
                const int forward = std::min(maxSteps, blockAfter[i] - 1);
                const int backward = std::min(maxSteps, blockBefore - 1);
                if (1 + forward + backward < L) {
                    continue;
                }
                // Differences of the prefix counts leave out cell i itself. In _ X _ O the counts
                // are 0, 1, 1, 2, 2; with L = 3 the X reaches one cell each way, giving 2 - 1 = 1
                // forward and 1 - 0 = 1 backward, so 2 empties and 2 ways.
                const int emptyForward = emptyBefore[i + 1 + forward] - emptyBefore[i + 1];
                const int emptyBackward = emptyBefore[i] - emptyBefore[i - backward];
                const int ways = (emptyForward > 0 ? 1 : 0) + (emptyBackward > 0 ? 1 : 0);
                reach[d][idx[i]] = {emptyForward + emptyBackward, ways == 0 ? 1 : ways};
            }
        }
    }
    Position* out = board.States().data();
    const int w = board.W();
    // Reach was worked out for the whole board, but only the requested cells receive it. A cell
    // listed twice gains its counts twice.
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const int at = tiles.Y(t) * w + tiles.X(t);
        Position& p = out[at];
        for (int d = 0; d < 4; ++d) {
            const LineReach r = reach[d][at];
            if (r.ways == 0) {
                continue;
            }
            p.expandValue += static_cast<float>(r.empty);
            p.*kExpandDirections[d]->value += static_cast<float>(r.empty);
            p.*kExpandDirections[d]->ways = r.ways;
        }
    }
}

}  // namespace

// Changes types only, and only for the listed cells; others keep theirs. Coordinates are not
// checked, so they must lie on the board.
void BoardHelper::SetTiles(TileView tiles, Board& board) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        board(tiles.X(i), tiles.Y(i)).type = tiles.Type(i);
    }
}

Board& BoardHelper::SetSumHorizontal(int type, Board& board, TileView positions, int symbolsToWin) {
    // With no basic field, the straight directions add the unscaled weights to their cost.
    SumDirection(type, board, positions, symbolsToWin, {1, 0, &Position::costHorizontal, nullptr});
    return board;
}

Board& BoardHelper::SetSumVertical(int type, Board& board, TileView positions, int symbolsToWin) {
    SumDirection(type, board, positions, symbolsToWin, {0, 1, &Position::costVertical, nullptr});
    return board;
}

Board& BoardHelper::SetSumDiagonalRight(int type, Board& board, TileView positions,
                                        int symbolsToWin) {
    SumDirection(type, board, positions, symbolsToWin,
                 {1, 1, &Position::costDiagRight, &Position::costDiagRightBasic});
    return board;
}

Board& BoardHelper::SetSumDiagonalLeft(int type, Board& board, TileView positions,
                                       int symbolsToWin) {
    SumDirection(type, board, positions, symbolsToWin,
                 {1, -1, &Position::costDiagLeft, &Position::costDiagLeftBasic});
    return board;
}

// Runs all four directions into the shared costSum and expandValue. Nothing is zeroed first, and
// float addition depends on its order, so swapping the calls may change the last digits of a sum.
void BoardHelper::SumBoard(int type, Board& resultBoard, TileView positions, int symbolsToWin) {
    SetSumHorizontal(type, resultBoard, positions, symbolsToWin);
    SetSumVertical(type, resultBoard, positions, symbolsToWin);
    SetSumDiagonalRight(type, resultBoard, positions, symbolsToWin);
    SetSumDiagonalLeft(type, resultBoard, positions, symbolsToWin);
}

int BoardHelper::ReverseSymbol(int symbol) {
    return Tile::ReverseSymbol(symbol);
}

// The one-direction expansions do not refresh the merged totals; MergeExpanedWaysAndCost has to
// run after them for that.
Board& BoardHelper::ExpandVertical(int type, Board& board, TileView positions, int symbolsToWin) {
    ExpandDirectionOf(type, board, positions, symbolsToWin, kVertical);
    return board;
}

Board& BoardHelper::ExpandHorizontal(int type, Board& board, TileView positions, int symbolsToWin) {
    ExpandDirectionOf(type, board, positions, symbolsToWin, kHorizontal);
    return board;
}

Board& BoardHelper::ExpandDiagonalLeft(int type, Board& board, TileView positions,
                                       int symbolsToWin) {
    ExpandDirectionOf(type, board, positions, symbolsToWin, kDiagonalLeft);
    return board;
}

Board& BoardHelper::ExpandDiagonalRight(int type, Board& board, TileView positions,
                                        int symbolsToWin) {
    ExpandDirectionOf(type, board, positions, symbolsToWin, kDiagonalRight);
    return board;
}

// Rebuilds both totals from the direction fields for every cell of the board, so it can be
// repeated without adding up. Ways of 2, 2, 1 and 2 with costs of 3, 0, 4 and 1 give 7 + 8 = 15.
void BoardHelper::MergeExpanedWaysAndCost(Board& resultBoard) {
    for (Position& p : resultBoard.States()) {
        p.expandWaysTotal = static_cast<float>(p.expandDiagLeftWays + p.expandDiagRightWays +
                                               p.expandHorizontalWays + p.expandVerticalWays);
        float sum = p.expandWaysTotal + p.costDiagLeft;
        sum += p.costDiagRight;
        sum += p.costHorizontal;
        sum += p.costVertical;
        p.sumExpandWaysAndCostSum = sum;
    }
}

void BoardHelper::ExpandBoard(TileView requestTiles, Board& resultBoard, int tileType,
                              int symbolsToWin) {
    // The line pass relies on an opposing symbol that differs from both the side's and the empty
    // one. For an empty type the reverse is empty too, so that pass would treat empty cells as
    // blockers, while the cell scan counts them as empty before it tests for an opponent.
    if ((tileType == Tile::TYPE_CROSS || tileType == Tile::TYPE_CIRCLE) && symbolsToWin >= 2) {
        ExpandByLines(requestTiles, resultBoard, tileType, symbolsToWin);
    } else {
        // Each direction writes its own fields of the judged cell only, and the cell's
        // expandValue still gains vertical, horizontal, left, right in that order, so one pass
        // per cell gives the same board as the four passes one after the other.
        const int opposing = ReverseSymbol(tileType);
        const int* symbols = SymbolsOf(resultBoard).data();
        for (std::size_t t = 0; t < requestTiles.size(); ++t) {
            const int x = requestTiles.X(t);
            const int y = requestTiles.Y(t);
            for (const ExpandDirection* dir : kExpandDirections) {
                ExpandCell(tileType, opposing, resultBoard, symbols, x, y, symbolsToWin, *dir);
            }
        }
    }
    // Comes last because it reads the ways just written, along with costs that must already be on
    // the board.
    MergeExpanedWaysAndCost(resultBoard);
}

}  // namespace noughts::ai
