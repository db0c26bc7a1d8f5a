#include "ai/eval/BoardHelper.h"

#include <vector>

#include "ai/Tile.h"

namespace noughts {

namespace {

// Diagonal costs are scaled against the straight ones.
constexpr float kDiagonalFactor = 1.414f;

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

void SumDirection(int type, Board& board, TileView tiles, int L, const Direction& dir) {
    const int opposing = Tile::ReverseSymbol(type);
    thread_local std::vector<Touched> touched;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const int x = tiles.X(t);
        const int y = tiles.Y(t);
        touched.clear();
        int own = 0;
        int empty = 0;
        int room = 1;
        if (L >= 2) {
            for (int half : {1, -1}) {
                float weight = static_cast<float>(L - 1);
                float scaled = static_cast<float>(L - 1) * kDiagonalFactor;
                const int sx = dir.dx * half;
                const int sy = dir.dy * half;
                for (int k = 1; k <= L - 1; ++k) {
                    const int cx = x + sx * k;
                    const int cy = y + sy * k;
                    if (!board.Contains(cx, cy)) {
                        break;
                    }
                    Position& cell = board(cx, cy);
                    if (cell._Type == Tile::TYPE_NONE) {
                        const float w = dir.basic ? scaled : weight;
                        touched.push_back({&cell, cell._CostSum + w, cell.*dir.cost + w,
                                           dir.basic ? cell.*dir.basic + weight : 0.0f});
                        weight -= 1.0f;
                        scaled -= kDiagonalFactor;
                        ++empty;
                        ++room;
                    } else if (cell._Type == type) {
                        ++own;
                        ++room;
                    } else if (cell._Type == opposing) {
                        break;
                    }
                }
            }
        }
        if (room < L) {
            continue;
        }
        const float ownCount = static_cast<float>(own);
        for (const Touched& c : touched) {
            c.cell->_CostSum = c.costSum + ownCount;
            c.cell->*dir.cost = c.cost + ownCount;
            if (dir.basic) {
                c.cell->*dir.basic = c.basic + ownCount;
            }
            c.cell->_ExpandValue += static_cast<float>(empty);
        }
    }
}

struct ExpandDirection {
    int dx;
    int dy;
    float Position::*value;
    int Position::*ways;
};

void ExpandDirectionOf(int type, Board& board, TileView tiles, int L, const ExpandDirection& dir) {
    const int opposing = BoardHelper::ReverseSymbol(type);
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const int x = tiles.X(t);
        const int y = tiles.Y(t);
        int empty = 0;
        int room = 1;
        bool open[2] = {false, false};
        if (L >= 2) {
            for (int h = 0; h < 2; ++h) {
                const int sx = h == 0 ? dir.dx : -dir.dx;
                const int sy = h == 0 ? dir.dy : -dir.dy;
                for (int k = 1; k <= L - 1; ++k) {
                    const int cx = x + sx * k;
                    const int cy = y + sy * k;
                    if (!board.Contains(cx, cy)) {
                        break;
                    }
                    const int cellType = board(cx, cy)._Type;
                    if (cellType == Tile::TYPE_NONE) {
                        ++empty;
                        ++room;
                        open[h] = true;
                    } else if (cellType == type) {
                        ++room;
                    } else if (cellType == opposing) {
                        break;
                    }
                }
            }
        }
        if (room < L) {
            continue;
        }
        Position& p = board(x, y);
        p._ExpandValue += static_cast<float>(empty);
        p.*dir.value += static_cast<float>(empty);
        const int ways = (open[0] ? 1 : 0) + (open[1] ? 1 : 0);
        p.*dir.ways = ways == 0 ? 1 : ways;
    }
}

}  // namespace

void BoardHelper::SetTiles(TileView tiles, Board& board) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        board(tiles.X(i), tiles.Y(i))._Type = tiles.Type(i);
    }
}

Board& BoardHelper::SetSumHorizontal(int type, Board& board, TileView positons, int symbolsToWin) {
    SumDirection(type, board, positons, symbolsToWin, {1, 0, &Position::_CostHorizontal, nullptr});
    return board;
}

Board& BoardHelper::SetSumVertical(int type, Board& board, TileView positons, int symbolsToWin) {
    SumDirection(type, board, positons, symbolsToWin, {0, 1, &Position::_CostVertical, nullptr});
    return board;
}

Board& BoardHelper::SetSumDiagonalRight(int type, Board& board, TileView positons,
                                        int symbolsToWin) {
    SumDirection(type, board, positons, symbolsToWin,
                 {1, 1, &Position::_CostDiaglRight, &Position::_CostDiagRightBasic});
    return board;
}

Board& BoardHelper::SetSumDiagonalLeft(int type, Board& board, TileView positons,
                                       int symbolsToWin) {
    SumDirection(type, board, positons, symbolsToWin,
                 {1, -1, &Position::_CostDiagLeft, &Position::_CostDiagLeftBasic});
    return board;
}

void BoardHelper::SumBoard(int type, Board& resaultBoard, TileView positons, int symbolToWin) {
    SetSumHorizontal(type, resaultBoard, positons, symbolToWin);
    SetSumVertical(type, resaultBoard, positons, symbolToWin);
    SetSumDiagonalRight(type, resaultBoard, positons, symbolToWin);
    SetSumDiagonalLeft(type, resaultBoard, positons, symbolToWin);
}

int BoardHelper::ReverseSymbol(int symbol) {
    return Tile::ReverseSymbol(symbol);
}

Board& BoardHelper::ExpandVertical(int type, Board& board, TileView positons, int m_SymbolsToWin) {
    ExpandDirectionOf(type, board, positons, m_SymbolsToWin,
                      {0, 1, &Position::_ExpandVerticalValue, &Position::_ExpandVerticalWays});
    return board;
}

Board& BoardHelper::ExpandHorizontal(int type, Board& board, TileView positons,
                                     int m_SymbolsToWin) {
    ExpandDirectionOf(type, board, positons, m_SymbolsToWin,
                      {1, 0, &Position::_ExpandHorizontalValue, &Position::_ExpandHorizontalWays});
    return board;
}

Board& BoardHelper::ExpandDiagonalLeft(int type, Board& board, TileView positons,
                                       int m_SymbolsToWin) {
    ExpandDirectionOf(type, board, positons, m_SymbolsToWin,
                      {1, -1, &Position::_ExpandDiagLeftValue, &Position::_ExpandDiagLeftWays});
    return board;
}

Board& BoardHelper::ExpandDiagonalRight(int type, Board& board, TileView positons,
                                        int m_SymbolsToWin) {
    ExpandDirectionOf(type, board, positons, m_SymbolsToWin,
                      {1, 1, &Position::_ExpandDiagRightValue, &Position::_ExpandDiagRightWays});
    return board;
}

void BoardHelper::MergeExpanedWaysAndCost(Board& resaultBoard) {
    for (Position& p : resaultBoard.States()) {
        p._ExpandWaysTotal = static_cast<float>(p._ExpandDiagLeftWays + p._ExpandDiagRightWays +
                                                p._ExpandHorizontalWays + p._ExpandVerticalWays);
        float sum = p._ExpandWaysTotal + p._CostDiagLeft;
        sum += p._CostDiaglRight;
        sum += p._CostHorizontal;
        sum += p._CostVertical;
        p._SumExpandWaysAndCostSum = sum;
    }
}

void BoardHelper::ExpandBoard(TileView requestTiles, Board& resaultBoard, int tileType,
                              int symbolToWin) {
    ExpandVertical(tileType, resaultBoard, requestTiles, symbolToWin);
    ExpandHorizontal(tileType, resaultBoard, requestTiles, symbolToWin);
    ExpandDiagonalLeft(tileType, resaultBoard, requestTiles, symbolToWin);
    ExpandDiagonalRight(tileType, resaultBoard, requestTiles, symbolToWin);
    MergeExpanedWaysAndCost(resaultBoard);
}

}  // namespace noughts
