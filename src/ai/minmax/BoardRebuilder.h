#pragma once

#include <span>

#include "ai/eval/Board.h"

namespace noughts::ai {

// Recomputes every value of an evaluation board from the symbols it shows, with the same
// result, bit for bit, as the engines' rebuild: Clear, SetTiles with every piece, SumBoard with
// the side's pieces in the given order, then ExpandBoard over the empty cells in row-major
// order. It works on a compact copy of the symbols with a border around the board, so a search
// node costs a few microseconds instead of the general routines' cost.
class BoardRebuilder {
public:
    // `board` shows every piece; `sidePieces` are the cells (index y * W + x) of `side`'s
    // pieces in the order their line costs are added. The order matters: costs are float sums.
    static void Rebuild(Board& board, int side, std::span<const int> sidePieces, int symbolsToWin);

    // The same result when `board` holds the values of that full rebuild for the position
    // before one move and now shows the move, at `moveCell`, as well: only what the move can
    // change is computed again.
    static void RebuildAfterMove(Board& board, int side, std::span<const int> sidePieces,
                                 int symbolsToWin, int moveCell);
};

}  // namespace noughts::ai
