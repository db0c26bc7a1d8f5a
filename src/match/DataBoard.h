#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Singleton.h"
#include "match/DataLevel.h"

namespace noughts::inline match {

// The referee of a match: the cells of the square board, each move, the winning run and the end
// of the match (a win, a full board, or an early draw once neither side can complete a run).
//
// Cells are numbered row by row from the top-left: row r, column c is r * rowNum + c. Contents
// are Define::Pieces values. In play the board takes its size from the level in play
// (GameContrl::gGameCtrl->GetPresentLevel()); tools without a controller start it from a level
// of their own and referee with exactly the same rules.
class DataBoard : public engine::Singleton<DataBoard> {
    // The cells, handed out only as a copy (GetChessBoard), and the run length that wins.
    std::vector<int32_t> chessBoard;
    int32_t linkNum = 0;

public:
    int32_t rowNum = 0;
    int32_t cellNum = 0;
    int32_t stepNum = 0;
    bool isEnd = false;
    int32_t winCell = -1;
    std::vector<int32_t> winList;
    int32_t winSide = 0;
    int32_t lastCell = -1;

    // A new match on the level in play.
    void StartGame();
    // A new match on `level`, for tools that have no controller (perft, arena, brain).
    void StartGame(const DataLevel& level);
    // A match on `level` continued from `cells` (rowNum² Define::Pieces values, no run and not
    // over): stepNum counts the pieces, lastCell is -1. For tools that walk positions.
    void StartFromPosition(const DataLevel& level, const std::vector<int32_t>& cells);

    // Plays `side` on `cell`, which must be an empty cell of the board, and updates the end.
    void PlayStep(int32_t side, int32_t cell);
    // Takes back the latest move of a match still in play, leaving the referee exactly as it was
    // before that move. Answers the freed cell, or -1 when there is nothing to take back (no
    // move since the start, or the match is over).
    int32_t UndoStep();
    // The cells played since the start, in order (a position set up with StartFromPosition
    // starts with none).
    const std::vector<int32_t>& Moves() const { return moves_; }
    // The match ended drawn by the early-draw rule, with cells still empty.
    bool IsEarlyDraw() const { return isEnd && winSide == 0 && stepNum < cellNum; }
    bool CheckWinLink(int32_t side, int32_t cell);
    // The first `goal` cells of `side` in a row found on the lines through `cell` of `board`:
    // the row, the column, the falling diagonal, then the rising diagonal from its lower-left
    // end. Empty when no line holds such a run.
    std::vector<int32_t> CheckAble2Win(const std::vector<int32_t>& board, int32_t side,
                                       int32_t cell, int32_t goal) const;
    bool HaveWinLink(const std::vector<int32_t>& board, int32_t side,
                     const std::vector<int32_t>& emptyList, int32_t runLength) const;
    // The early draw: at most 30 % of the board empty and neither side could complete a run
    // even with every empty cell.
    bool CheckDraw() const;

    bool IsCellInBoard(int32_t cell) const;
    bool IsCellEmpty(int32_t cell) const;
    std::vector<int32_t> GetAllAvailableCell() const;
    // Empty neighbours: right, left, up, down, up-right, down-right, up-left, down-left.
    std::vector<int32_t> GetAvailableCellAround(int32_t cell) const;
    std::vector<int32_t> GetChessBoard() const { return chessBoard; }
    // The piece on `cell` (a cell of the board), without copying the board.
    int32_t PieceAt(int32_t cell) const { return chessBoard[static_cast<size_t>(cell)]; }

private:
    void Reset(const DataLevel& level);
    // The run length CheckWinLink asks for: the level in play's, or the tool's level.
    int32_t GoalLinkNum() const;
    // CheckAble2Win into `run` (emptied first); true when a run of `goal` was found.
    bool FindRun(const std::vector<int32_t>& board, int32_t side, int32_t cell, int32_t goal,
                 std::vector<int32_t>& run) const;

    bool fromPresentLevel_ = false;
    std::vector<int32_t> moves_;
    // Reused by the scans that only need to know whether a run exists.
    mutable std::vector<int32_t> scratchRun_;
    mutable std::vector<int32_t> scratchEmpty_;
    mutable std::vector<int32_t> scratchBoard_;
};

}  // namespace noughts::match
