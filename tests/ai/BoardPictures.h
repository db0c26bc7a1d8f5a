#pragma once

// Boards and grids drawn as rows of text for the computer opponent's tests: 'X' a cross,
// 'O' a circle, '_' an empty cell; row 0 is the top row.

#include <string>
#include <utility>
#include <vector>

#include "ai/GameEngine.h"
#include "ai/Tile.h"
#include "ai/eval/Board.h"
#include "ai/eval/BoardHelper.h"
#include "engine/services/Log.h"

namespace noughts::ai::testing {

// The two pieces by the letters the pictures draw them with.
inline constexpr int X = Tile::TYPE_CROSS;
inline constexpr int O = Tile::TYPE_CIRCLE;

using Picture = std::vector<std::string>;
using Cell = std::pair<int, int>;

inline int TypeOf(char c) {
    return c == 'X' ? Tile::TYPE_CROSS : c == 'O' ? Tile::TYPE_CIRCLE : Tile::TYPE_NONE;
}

inline std::vector<Tile> TilesOf(const Picture& rows, int type) {
    std::vector<Tile> out;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            if (TypeOf(rows[y][x]) == type) {
                out.emplace_back(x, y, type);
            }
        }
    }
    return out;
}

// A board showing the picture's pieces, no values.
inline Board BoardOf(const Picture& rows) {
    Board board(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    BoardHelper::SetTiles(TilesOf(rows, Tile::TYPE_CROSS), board);
    BoardHelper::SetTiles(TilesOf(rows, Tile::TYPE_CIRCLE), board);
    return board;
}

// The board an engine builds for `side` before a move: pieces, line costs, expansion.
inline Board EvaluatedBoard(const Picture& rows, int side, int symbolsToWin) {
    Board board = BoardOf(rows);
    BoardHelper::SumBoard(side, board, TilesOf(rows, side), symbolsToWin);
    BoardHelper::ExpandBoard(TilesOf(rows, Tile::TYPE_NONE), board, side, symbolsToWin);
    return board;
}

// Fills a sized grid with the picture's pieces, crosses first, with the log muted.
inline void FillGrid(GameEngine& grid, const Picture& rows) {
    const bool logOn = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    grid.NewGrid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int type : {Tile::TYPE_CROSS, Tile::TYPE_CIRCLE}) {
        for (const Tile& t : TilesOf(rows, type)) {
            grid.SetGrid(t.x, t.y, t.type);
        }
    }
    engine::Log::SetEnabled(logOn);
}

inline std::vector<Cell> CellsOf(const std::vector<Position*>& list) {
    std::vector<Cell> out;
    for (const Position* p : list) {
        out.emplace_back(p->x, p->y);
    }
    return out;
}

inline Cell CellOf(const Position* p) {
    return p == nullptr ? Cell{-1, -1} : Cell{p->x, p->y};
}

}  // namespace noughts::ai::testing
