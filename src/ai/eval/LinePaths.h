#pragma once

#include "ai/eval/Board.h"
#include "ai/eval/Path.h"

namespace noughts::ai {

// Line paths of one side through a piece and the static value of a whole board built from them.
// A path takes the unbroken run of the side's pieces through a cell and reaches out along the
// line over empty cells and further pieces until the stretch could hold a winning run; its value
// counts the side's pieces in that stretch (0 when the line is too short between the board edge
// and opposing pieces). These operations only read the cells' symbols.
struct LinePaths {
    static Path GetHorizontal(Board& board, int playerSymbol, const Position& position,
                              int symbolsToWin);
    static Path GetVertical(Board& board, int playerSymbol, const Position& position,
                            int symbolsToWin);
    static Path GetDiagonalOne(Board& board, int playerSymbol, const Position& position,
                               int symbolsToWin);
    static Path GetDiagonalTwo(Board& board, int playerSymbol, const Position& position,
                               int symbolsToWin);

    // The best straight path value, or the best diagonal one weighted by 1.141, whichever is
    // larger; 100 for a straight winning run and 114.1 for a diagonal one (or a straight run
    // longer than the win length that is no multiple of it).
    static float GetPositionValue(const Board& board, int symbolsToWin, int playerSymbol);
    // GetPositionValue of `board` with one more piece of `type` at (x, y), without a copy.
    static float GetPositionValueWithMove(const Board& board, int x, int y, int type,
                                          int symbolsToWin, int playerSymbol);
    // Whether the side owns a run of at least `symbolsToWin` pieces in any direction.
    static bool IsWinPosition(const Board& board, int symbolsToWin, int playerSymbol);
};

}  // namespace noughts::ai
