#include "ai/minmax/BoardRebuilder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "ai/Tile.h"
#include "ai/eval/BoardHelper.h"
#include "ai/eval/BoardLines.h"

namespace noughts::ai {

namespace {

// Clearing zeroes everything from costVertical on: the eighteen values, nothing else.
static_assert(std::is_standard_layout_v<Position>);
static_assert(sizeof(Position) - offsetof(Position, costVertical) == 18 * sizeof(float));

constexpr int kMaxLine = 64;
// Padding cells around the board: a scan leaves the board when it meets one.
constexpr uint8_t kBorder = 0xFF;

struct Scratch {
    std::vector<uint8_t> padded;  // symbols with a border of kBorder cells
    std::vector<uint8_t> flat;    // symbols, y * W + x
};

Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

struct CostDirection {
    int dx;
    int dy;
    float Position::*cost;
    float Position::*basic;  // null for the straight directions
};

constexpr float Position::*kExpandValue[4] = {
    &Position::expandVerticalValue, &Position::expandHorizontalValue,
    &Position::expandDiagLeftValue, &Position::expandDiagRightValue};
constexpr int Position::*kExpandWays[4] = {
    &Position::expandVerticalWays, &Position::expandHorizontalWays, &Position::expandDiagLeftWays,
    &Position::expandDiagRightWays};

}  // namespace

namespace {

struct Frame {
    int w;
    int h;
    int L;
    int reach;
    int pad;
    int pw;
    uint8_t own;
    uint8_t opposing;
    uint8_t none;
};

// The symbols into the scratch grids; the values stay as they are.
Frame Load(Board& board, int side, int symbolsToWin) {
    Frame f;
    f.w = board.W();
    f.h = board.H();
    assert(f.w <= kMaxLine && f.h <= kMaxLine && "boards are at most 64 cells wide and high");
    f.L = symbolsToWin;
    f.reach = f.L >= 2 ? f.L - 1 : 0;
    f.pad = f.reach;
    f.pw = f.w + 2 * f.pad;
    f.own = static_cast<uint8_t>(side);
    f.opposing = static_cast<uint8_t>(Tile::ReverseSymbol(side));
    f.none = static_cast<uint8_t>(Tile::TYPE_NONE);
    Scratch& s = TheScratch();
    s.padded.assign(static_cast<std::size_t>(f.pw) * (f.h + 2 * f.pad), kBorder);
    s.flat.resize(static_cast<std::size_t>(f.w) * f.h);
    const std::vector<Position>& states = board.States();
    for (int y = 0; y < f.h; ++y) {
        for (int x = 0; x < f.w; ++x) {
            const auto type = static_cast<uint8_t>(states[y * f.w + x].type);
            s.padded[(y + f.pad) * f.pw + (x + f.pad)] = type;
            s.flat[y * f.w + x] = type;
        }
    }
    return f;
}

void ClearValues(Position& p) {
    std::memset(&p.costVertical, 0, sizeof(Position) - offsetof(Position, costVertical));
}

// Line costs: direction by direction, each over every piece in order, as SumBoard adds them:
// every empty cell of a stretch long enough for a run gains its weight plus the side's pieces in
// the stretch, and the stretch's empty count in expandValue.
void AddLineCosts(Board& board, const Frame& f, std::span<const int> sidePieces) {
    if (f.L < 2) {
        return;
    }
    const Scratch& s = TheScratch();
    std::vector<Position>& states = board.States();
    const CostDirection costDirections[4] = {
        {1, 0, &Position::costHorizontal, nullptr},
        {0, 1, &Position::costVertical, nullptr},
        {1, 1, &Position::costDiagRight, &Position::costDiagRightBasic},
        {1, -1, &Position::costDiagLeft, &Position::costDiagLeftBasic},
    };
    // Weights of the first, second, ... empty cell of a half.
    std::array<float, kMaxLine> weight{};
    std::array<float, kMaxLine> scaled{};
    float wv = static_cast<float>(f.L - 1);
    float sv = static_cast<float>(f.L - 1) * kDiagonalFactor;
    for (int k = 0; k < f.reach; ++k) {
        weight[k] = wv;
        scaled[k] = sv;
        wv -= 1.0f;
        sv -= kDiagonalFactor;
    }
    struct Touched {
        int cell;
        float weight;
        float basic;
    };
    std::array<Touched, 2 * kMaxLine> touched;
    for (const CostDirection& dir : costDirections) {
        const int step = dir.dy * f.pw + dir.dx;
        const int boardStep = dir.dy * f.w + dir.dx;
        for (int piece : sidePieces) {
            const int origin = (piece / f.w + f.pad) * f.pw + (piece % f.w + f.pad);
            int count = 0;
            int ownCount = 0;
            int empty = 0;
            int room = 1;
            for (int half : {1, -1}) {
                int emptyInHalf = 0;
                for (int k = 1; k <= f.reach; ++k) {
                    const uint8_t c = s.padded[origin + half * step * k];
                    if (c == kBorder) {
                        break;
                    }
                    if (c == f.none) {
                        touched[count++] = {piece + half * boardStep * k,
                                            dir.basic ? scaled[emptyInHalf] : weight[emptyInHalf],
                                            weight[emptyInHalf]};
                        ++emptyInHalf;
                        ++empty;
                        ++room;
                    } else if (c == f.own) {
                        ++ownCount;
                        ++room;
                    } else if (c == f.opposing) {
                        break;
                    }
                }
            }
            if (room < f.L) {
                continue;
            }
            const float ownValue = static_cast<float>(ownCount);
            for (int i = 0; i < count; ++i) {
                Position& p = states[touched[i].cell];
                const float sum = p.costSum + touched[i].weight;
                const float cost = p.*dir.cost + touched[i].weight;
                p.costSum = sum + ownValue;
                p.*dir.cost = cost + ownValue;
                if (dir.basic != nullptr) {
                    const float basic = p.*dir.basic + touched[i].basic;
                    p.*dir.basic = basic + ownValue;
                }
                p.expandValue += static_cast<float>(empty);
            }
        }
    }
}

// The expansion of the empty cell at padded index `origin` along direction d, written as
// ExpandBoard writes it (nothing when the line has no room for a run through the cell).
void ExpandCell(Position& p, const Frame& f, int origin, int d) {
    const Scratch& s = TheScratch();
    const int step = BoardLines::kDy[d] * f.pw + BoardLines::kDx[d];
    int empty = 0;
    int room = 1;
    bool open[2] = {false, false};
    for (int half = 0; half < 2; ++half) {
        const int st = half == 0 ? step : -step;
        for (int k = 1; k <= f.reach; ++k) {
            const uint8_t c = s.padded[origin + st * k];
            if (c == kBorder) {
                break;
            }
            if (c == f.none) {
                ++empty;
                ++room;
                open[half] = true;
            } else if (c == f.own) {
                ++room;
            } else if (c == f.opposing) {
                break;
            }
        }
    }
    if (room < f.L) {
        return;
    }
    p.expandValue += static_cast<float>(empty);
    p.*kExpandValue[d] += static_cast<float>(empty);
    const int ways = (open[0] ? 1 : 0) + (open[1] ? 1 : 0);
    p.*kExpandWays[d] = ways == 0 ? 1 : ways;
}

// The expansion of every empty cell: vertical, horizontal, left diagonal, right diagonal. Each
// line is read once; prefix counts give every cell's reach within L - 1 cells on each half,
// stopped by the edge or an opposing piece, exactly as the cell-by-cell scan finds it. Pieces of
// a third kind (only when judging for TYPE_NONE) neither count nor stop a scan.
void ExpandAll(Board& board, const Frame& f) {
    const Scratch& s = TheScratch();
    std::vector<Position>& states = board.States();
    const BoardLines& g = LinesOf(f.w, f.h);
    std::array<int, kMaxLine + 1> emptyBefore;  // empty cells among the first k of the line
    std::array<int, kMaxLine + 1> ownBefore;
    std::array<int, kMaxLine> blockBefore;  // last opposing piece before k, or -1
    std::array<int, kMaxLine> blockAfter;   // first opposing piece after k, or the line's length
    for (int d = 0; d < 4; ++d) {
        const std::vector<int>& cells = g.cells[d];
        const std::vector<int>& starts = g.starts[d];
        for (std::size_t l = 0; l + 1 < starts.size(); ++l) {
            const int* line = cells.data() + starts[l];
            const int n = starts[l + 1] - starts[l];
            emptyBefore[0] = 0;
            ownBefore[0] = 0;
            int lastBlock = -1;
            for (int k = 0; k < n; ++k) {
                const uint8_t c = s.flat[line[k]];
                const bool isEmpty = c == f.none;
                emptyBefore[k + 1] = emptyBefore[k] + (isEmpty ? 1 : 0);
                ownBefore[k + 1] = ownBefore[k] + (!isEmpty && c == f.own ? 1 : 0);
                blockBefore[k] = lastBlock;
                if (!isEmpty && c == f.opposing) {
                    lastBlock = k;
                }
            }
            int nextBlock = n;
            for (int k = n - 1; k >= 0; --k) {
                blockAfter[k] = nextBlock;
                const uint8_t c = s.flat[line[k]];
                if (c != f.none && c == f.opposing) {
                    nextBlock = k;
                }
            }
            for (int k = 0; k < n; ++k) {
                if (s.flat[line[k]] != f.none) {
                    continue;
                }
                const int last = std::min(k + f.reach, blockAfter[k] - 1);
                const int first = std::max(k - f.reach, blockBefore[k] + 1);
                const int emptyForward = emptyBefore[last + 1] - emptyBefore[k + 1];
                const int emptyBackward = emptyBefore[k] - emptyBefore[first];
                const int room = 1 + emptyForward + emptyBackward +
                                 (ownBefore[last + 1] - ownBefore[k + 1]) +
                                 (ownBefore[k] - ownBefore[first]);
                if (room < f.L) {
                    continue;
                }
                Position& p = states[line[k]];
                const int empty = emptyForward + emptyBackward;
                p.expandValue += static_cast<float>(empty);
                p.*kExpandValue[d] += static_cast<float>(empty);
                const int ways = (emptyForward > 0 ? 1 : 0) + (emptyBackward > 0 ? 1 : 0);
                p.*kExpandWays[d] = ways == 0 ? 1 : ways;
            }
        }
    }
}

}  // namespace

void BoardRebuilder::Rebuild(Board& board, int side, std::span<const int> sidePieces,
                             int symbolsToWin) {
    const Frame f = Load(board, side, symbolsToWin);
    for (Position& p : board.States()) {
        ClearValues(p);
    }
    AddLineCosts(board, f, sidePieces);
    ExpandAll(board, f);
    BoardHelper::MergeExpanedWaysAndCost(board);
}

void BoardRebuilder::RebuildAfterMove(Board& board, int side, std::span<const int> sidePieces,
                                      int symbolsToWin, int moveCell) {
    const Frame f = Load(board, side, symbolsToWin);
    // Expansions are whole numbers and depend only on cells within L - 1 along their line, so
    // only the cells on the move's four lines change. Costs are float sums whose order is the
    // pieces' order, so they are added again from zero.
    for (Position& p : board.States()) {
        p.costVertical = 0.0f;
        p.costHorizontal = 0.0f;
        p.costDiagLeft = 0.0f;
        p.costDiagRight = 0.0f;
        p.costDiagLeftBasic = 0.0f;
        p.costDiagRightBasic = 0.0f;
        p.costSum = 0.0f;
        p.expandValue = p.expandVerticalValue + p.expandHorizontalValue + p.expandDiagLeftValue +
                        p.expandDiagRightValue;
    }
    std::vector<Position>& states = board.States();
    ClearValues(states[moveCell]);
    const int mx = moveCell % f.w;
    const int my = moveCell / f.w;
    for (int d = 0; d < 4; ++d) {
        for (int k = -f.reach; k <= f.reach; ++k) {
            const int x = mx + k * BoardLines::kDx[d];
            const int y = my + k * BoardLines::kDy[d];
            if (k == 0 || !board.Contains(x, y)) {
                continue;
            }
            Position& p = states[y * f.w + x];
            if (p.type != Tile::TYPE_NONE) {
                continue;
            }
            p.expandValue -= p.*kExpandValue[d];
            p.*kExpandValue[d] = 0.0f;
            p.*kExpandWays[d] = 0;
            ExpandCell(p, f, (y + f.pad) * f.pw + (x + f.pad), d);
        }
    }
    AddLineCosts(board, f, sidePieces);
    BoardHelper::MergeExpanedWaysAndCost(board);
}

}  // namespace noughts::ai
