#pragma once

#include "ai/eval/Board.h"
#include "ai/eval/Position.h"

namespace noughts::ai {

// A way of choosing a move from the two evaluation boards of a position. An engine asks its
// strategies in order and plays the first proposal.
class IAIStrategy {
public:
    virtual ~IAIStrategy() = default;

    // The board of the side to move and the board of the other side; both must outlive the
    // next GetMove.
    virtual void UpdateBoards(Board& playerBoard, Board& oponentBoard) = 0;
    virtual void UpdateDiagonalCriticalRates(float criticalOpenDiagonalRate,
                                             float criticalBlockedDiagonalRate) = 0;
    virtual void UpdateVerticalCriticalRates(float criticalOpenVerticalRate,
                                             float criticalBlockedVerticalRate) = 0;
    virtual void SetDetails(int symbolstoWin, int playerSymbol) = 0;
    // A position of one of the two boards naming the cell to play, or null for no proposal.
    virtual Position* GetMove() = 0;
};

}  // namespace noughts::ai
