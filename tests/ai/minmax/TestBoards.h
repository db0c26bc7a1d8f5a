#pragma once

#include <string_view>
#include <vector>

#include "ai/Tile.h"
#include "ai/eval/Board.h"
#include "ai/eval/BoardHelper.h"

namespace noughts::ai::testing {

// The two pieces by the letters the pictures draw them with.
inline constexpr int X = Tile::TYPE_CROSS;
inline constexpr int O = Tile::TYPE_CIRCLE;

// A board drawn row by row: rows separated by '/', 'X' a cross, 'O' a circle, anything else
// empty. "X.O/.../..." is 3 x 3 with a cross at (0, 0) and a circle at (2, 0).
inline Board Picture(std::string_view rows) {
    std::vector<std::string_view> lines;
    while (true) {
        auto slash = rows.find('/');
        lines.push_back(rows.substr(0, slash));
        if (slash == std::string_view::npos) {
            break;
        }
        rows.remove_prefix(slash + 1);
    }
    const int h = static_cast<int>(lines.size());
    const int w = static_cast<int>(lines.front().size());
    Board board(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = lines[y][x];
            board(x, y).type = c == 'X'   ? Tile::TYPE_CROSS
                               : c == 'O' ? Tile::TYPE_CIRCLE
                                          : Tile::TYPE_NONE;
        }
    }
    return board;
}

// The evaluation board of `side` for the pieces of `rows`, built as the engines build theirs.
inline Board Evaluated(std::string_view rows, int side, int symbolsToWin) {
    Board pieces = Picture(rows);
    Board board(pieces.W(), pieces.H());
    std::vector<Position*> all;
    for (int type : {Tile::TYPE_CROSS, Tile::TYPE_CIRCLE}) {
        for (Position* p : pieces.GetPlayerPositions(type)) {
            all.push_back(p);
        }
    }
    BoardHelper::SetTiles(all, board);
    BoardHelper::SumBoard(side, board, pieces.GetPlayerPositions(side), symbolsToWin);
    BoardHelper::ExpandBoard(board.GetEmptyPositions(), board, side, symbolsToWin);
    return board;
}

}  // namespace noughts::ai::testing
