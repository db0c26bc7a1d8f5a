#pragma once

#include "ai/eval/Board.h"
#include "ai/eval/LinePaths.h"
#include "ai/eval/TileView.h"

namespace noughts::ai {

// The routines that fill an evaluation board for one side. Before every evaluation a caller
// clears the board, marks both sides' pieces with SetTiles, adds the line cost sums of the side's
// pieces with SumBoard, then the expansion values and ways of the empty cells with ExpandBoard.
// Every routine only adds to the board's values (ways are assigned); none checks its input.
// The line paths and the board value (GetHorizontal ... IsWinPosition) are BoardHelper's
// operations too; they are written apart, in LinePaths, beside the search that uses them.
class BoardHelper : public LinePaths {
public:
    static void SetTiles(TileView tiles, Board& board);

    // ---- line cost sums: for each piece of side `type`, weights on the empty cells of the
    // stretch the side could still fill along one direction ----
    static Board& SetSumHorizontal(int type, Board& board, TileView positions, int symbolsToWin);
    static Board& SetSumVertical(int type, Board& board, TileView positions, int symbolsToWin);
    static Board& SetSumDiagonalRight(int type, Board& board, TileView positions, int symbolsToWin);
    static Board& SetSumDiagonalLeft(int type, Board& board, TileView positions, int symbolsToWin);
    // Horizontal, vertical, right diagonal, left diagonal.
    static void SumBoard(int type, Board& resultBoard, TileView positions, int symbolsToWin);

    // ---- expansion: for each judged cell, the room for a winning run of side `type` along one
    // direction and whether the line is open on one or both sides ----
    static int ReverseSymbol(int symbol);
    static Board& ExpandVertical(int type, Board& board, TileView positions, int symbolsToWin);
    static Board& ExpandHorizontal(int type, Board& board, TileView positions, int symbolsToWin);
    static Board& ExpandDiagonalLeft(int type, Board& board, TileView positions, int symbolsToWin);
    static Board& ExpandDiagonalRight(int type, Board& board, TileView positions, int symbolsToWin);
    static void MergeExpanedWaysAndCost(Board& resultBoard);
    // Vertical, horizontal, left diagonal, right diagonal, then the merge.
    static void ExpandBoard(TileView requestTiles, Board& resultBoard, int tileType,
                            int symbolsToWin);
};

}  // namespace noughts::ai
