#include "ai/minmax/BoardRebuilder.h"

#include <cstdint>
#include <vector>

#include "ai/Tile.h"

namespace noughts {

namespace {

constexpr float kDiagonalFactor = 1.414f;
// Padding cells around the board: a scan leaves the board when it meets one.
constexpr uint8_t kOff = 0xFF;

struct Scratch {
    std::vector<uint8_t> cells;  // padded symbols
    std::vector<int> touched;    // padded indices of the empty cells one piece's scan met
    std::vector<float> touchedWeight;
    std::vector<float> touchedBasic;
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

struct ExpandDirection {
    int dx;
    int dy;
    float Position::*value;
    int Position::*ways;
};

}  // namespace

void BoardRebuilder::Rebuild(Board& board, int side, std::span<const int> sidePieces,
                             int symbolsToWin) {
    const int w = board.W();
    const int h = board.H();
    const int L = symbolsToWin;
    const int pad = L >= 2 ? L - 1 : 0;
    const int pw = w + 2 * pad;
    const int ph = h + 2 * pad;
    Scratch& s = TheScratch();
    s.cells.assign(static_cast<std::size_t>(pw) * ph, kOff);
    auto padded = [&](int x, int y) { return (y + pad) * pw + (x + pad); };

    std::vector<Position>& states = board.States();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Position& p = states[y * w + x];
            const int type = p._Type;
            p.ClearValues();
            s.cells[padded(x, y)] = static_cast<uint8_t>(type);
        }
    }
    const uint8_t own = static_cast<uint8_t>(side);
    const uint8_t opposing = static_cast<uint8_t>(Tile::ReverseSymbol(side));
    const uint8_t none = static_cast<uint8_t>(Tile::TYPE_NONE);
    auto stateOf = [&](int paddedIndex) -> Position& {
        const int y = paddedIndex / pw - pad;
        const int x = paddedIndex % pw - pad;
        return states[y * w + x];
    };

    // Line costs: direction by direction, each over every piece in order, as SumBoard adds them.
    const CostDirection costDirections[4] = {
        {1, 0, &Position::_CostHorizontal, nullptr},
        {0, 1, &Position::_CostVertical, nullptr},
        {1, 1, &Position::_CostDiaglRight, &Position::_CostDiagRightBasic},
        {1, -1, &Position::_CostDiagLeft, &Position::_CostDiagLeftBasic},
    };
    if (L >= 2) {
        for (const CostDirection& dir : costDirections) {
            const int step = dir.dy * pw + dir.dx;
            for (int piece : sidePieces) {
                const int origin = padded(piece % w, piece / w);
                s.touched.clear();
                s.touchedWeight.clear();
                s.touchedBasic.clear();
                int ownCount = 0;
                int empty = 0;
                int room = 1;
                for (int half : {1, -1}) {
                    float weight = static_cast<float>(L - 1);
                    float scaled = static_cast<float>(L - 1) * kDiagonalFactor;
                    for (int k = 1; k <= L - 1; ++k) {
                        const uint8_t c = s.cells[origin + half * step * k];
                        if (c == kOff) {
                            break;
                        }
                        if (c == none) {
                            s.touched.push_back(origin + half * step * k);
                            s.touchedWeight.push_back(dir.basic ? scaled : weight);
                            s.touchedBasic.push_back(weight);
                            weight -= 1.0f;
                            scaled -= kDiagonalFactor;
                            ++empty;
                            ++room;
                        } else if (c == own) {
                            ++ownCount;
                            ++room;
                        } else if (c == opposing) {
                            break;
                        }
                    }
                }
                if (room < L) {
                    continue;
                }
                const float ownValue = static_cast<float>(ownCount);
                for (std::size_t i = 0; i < s.touched.size(); ++i) {
                    Position& p = stateOf(s.touched[i]);
                    const float weight = s.touchedWeight[i];
                    const float sum = p._CostSum + weight;
                    const float cost = p.*dir.cost + weight;
                    p._CostSum = sum + ownValue;
                    p.*dir.cost = cost + ownValue;
                    if (dir.basic != nullptr) {
                        const float basic = p.*dir.basic + s.touchedBasic[i];
                        p.*dir.basic = basic + ownValue;
                    }
                    p._ExpandValue += static_cast<float>(empty);
                }
            }
        }
    }

    // Expansion of every empty cell: vertical, horizontal, left diagonal, right diagonal.
    const ExpandDirection expandDirections[4] = {
        {0, 1, &Position::_ExpandVerticalValue, &Position::_ExpandVerticalWays},
        {1, 0, &Position::_ExpandHorizontalValue, &Position::_ExpandHorizontalWays},
        {1, -1, &Position::_ExpandDiagLeftValue, &Position::_ExpandDiagLeftWays},
        {1, 1, &Position::_ExpandDiagRightValue, &Position::_ExpandDiagRightWays},
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int origin = padded(x, y);
            if (s.cells[origin] != none) {
                continue;
            }
            Position& p = states[y * w + x];
            for (const ExpandDirection& dir : expandDirections) {
                const int step = dir.dy * pw + dir.dx;
                int empty = 0;
                int room = 1;
                bool open[2] = {false, false};
                if (L >= 2) {
                    for (int half = 0; half < 2; ++half) {
                        const int st = half == 0 ? step : -step;
                        for (int k = 1; k <= L - 1; ++k) {
                            const uint8_t c = s.cells[origin + st * k];
                            if (c == kOff) {
                                break;
                            }
                            if (c == none) {
                                ++empty;
                                ++room;
                                open[half] = true;
                            } else if (c == own) {
                                ++room;
                            } else if (c == opposing) {
                                break;
                            }
                        }
                    }
                }
                if (room < L) {
                    continue;
                }
                p._ExpandValue += static_cast<float>(empty);
                p.*dir.value += static_cast<float>(empty);
                const int ways = (open[0] ? 1 : 0) + (open[1] ? 1 : 0);
                p.*dir.ways = ways == 0 ? 1 : ways;
            }
        }
    }

    // Merge of ways and costs, over every cell.
    for (Position& p : states) {
        p._ExpandWaysTotal = static_cast<float>(p._ExpandDiagLeftWays + p._ExpandDiagRightWays +
                                                p._ExpandHorizontalWays + p._ExpandVerticalWays);
        float sum = p._ExpandWaysTotal + p._CostDiagLeft;
        sum += p._CostDiaglRight;
        sum += p._CostHorizontal;
        sum += p._CostVertical;
        p._SumExpandWaysAndCostSum = sum;
    }
}

}  // namespace noughts
