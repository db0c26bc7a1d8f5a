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
    virtual void UpdateBoards(Board& playerBoard, Board& opponentBoard) = 0;
    virtual void UpdateDiagonalCriticalRates(float criticalOpenDiagonalRate,
                                             float criticalBlockedDiagonalRate) = 0;
    virtual void UpdateVerticalCriticalRates(float criticalOpenVerticalRate,
                                             float criticalBlockedVerticalRate) = 0;
    virtual void SetDetails(int symbolsToWin, int playerSymbol) = 0;
    // A position of one of the two boards naming the cell to play, or null for no proposal.
    virtual Position* GetMove() = 0;
};

// The configuration every strategy shares. Strategies keep nothing between moves beyond these
// fields, so one instance can serve many engines as long as moves are computed one at a time.
class AIStrategyBase : public IAIStrategy {
public:
    void UpdateBoards(Board& playerBoard, Board& opponentBoard) override;
    void UpdateDiagonalCriticalRates(float criticalOpenDiagonalRate,
                                     float criticalBlockedDiagonalRate) override;
    void UpdateVerticalCriticalRates(float criticalOpenVerticalRate,
                                     float criticalBlockedVerticalRate) override;
    void SetDetails(int symbolsToWin, int playerSymbol) override;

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

// ---- the heuristic strategies; the difficulty profiles list them in their own orders ----

// Finishes the side's own lines: a critical cell of the player board.
class AggresiveFinishingAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

// Builds the side's own lines: a player-board cell whose cost reaches the one-end
// threshold, whether the line is open on one side or on both.
class OffensiveAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

// Blocks the opponent: a critical cell of the opponent board.
class DefensiveAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

// The best-valued cell by directional cost among lines open on both sides, then on one
// side; else the best expansion-and-cost cell of either side.
class BestValueMoveAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

}  // namespace noughts::ai
