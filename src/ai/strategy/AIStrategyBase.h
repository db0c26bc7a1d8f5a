#pragma once

#include "ai/strategy/IAIStrategy.h"

namespace noughts::ai {

// The configuration every strategy shares. Strategies keep nothing between moves beyond these
// fields, so one instance can serve many engines as long as moves are computed one at a time.
class AIStrategyBase : public IAIStrategy {
public:
    void UpdateBoards(Board& playerBoard, Board& oponentBoard) override;
    void UpdateDiagonalCriticalRates(float criticalOpenDiagonalRate,
                                     float criticalBlockedDiagonalRate) override;
    void UpdateVerticalCriticalRates(float criticalOpenVerticalRate,
                                     float criticalBlockedVerticalRate) override;
    void SetDetails(int symbolstoWin, int playerSymbol) override;

protected:
    // A random critical diagonal cell of `board`, else a random critical straight cell, else
    // null. Both lists are built before the choice.
    static Position* RandomCriticalCell(Board& board, float diagonalBlock, float diagonalOpen,
                                        float straightBlock, float straightOpen);

    Board* m_PlayerBoard = nullptr;
    Board* m_OponentBoard = nullptr;
    float m_CriticalOpenDiagonalRate = 0.0f;
    float m_CriticalBlockedDiagonalRate = 0.0f;
    float m_CriticalOpenPerpendicularRate = 0.0f;
    float m_CriticalBlockedPerpendicularlRate = 0.0f;
    int m_symbolsToWin = 0;
    int m_playerSymbol = 0;
};

}  // namespace noughts::ai
