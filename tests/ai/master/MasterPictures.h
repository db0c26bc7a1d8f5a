#pragma once

// Master engine boards drawn as rows of text: 'X' a cross, 'O' a circle, '_' an empty cell; row 0
// is the top row. The side to move is the one with fewer stones, crosses on a tie, unless given.

#include <string>
#include <vector>

#include "ai/Tile.h"
#include "ai/master/MasterBoard.h"

namespace noughts::ai::master::testing {

inline MasterBoard BoardOf(const std::vector<std::string>& rows, int link, int toMove = 0) {
    MasterRules rules;
    rules.size = static_cast<int>(rows.size());
    rules.link = link;
    MasterBoard board(rules);
    int crosses = 0;
    int circles = 0;
    for (int y = 0; y < rules.size; ++y) {
        for (int x = 0; x < rules.size; ++x) {
            const char c = rows[y][x];
            if (c == 'X' || c == 'O') {
                board.Play(y * rules.size + x, c == 'X' ? Tile::TYPE_CROSS : Tile::TYPE_CIRCLE);
                (c == 'X' ? crosses : circles) += 1;
            }
        }
    }
    board.SetToMove(toMove != 0         ? toMove
                    : circles < crosses ? Tile::TYPE_CIRCLE
                                        : Tile::TYPE_CROSS);
    return board;
}

inline int CellAt(int size, int x, int y) {
    return y * size + x;
}

}  // namespace noughts::ai::master::testing
