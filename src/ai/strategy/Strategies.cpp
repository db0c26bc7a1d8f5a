/*
 * Turns two evaluated boards into one proposed cell, or null. The Update methods fill the shared
 * fields and GetMove reads them, so UpdateBoards has to run before the first GetMove, as the board
 * pointers start out null. Three strategies differ only in the board and thresholds they hand to
 * RandomCriticalCell, while the fourth asks the boards for their ranked picks.
 */
#include "ai/strategy/Strategies.h"

#include <vector>

#include "engine/services/Random.h"

namespace noughts::ai {

// ---- AIStrategyBase ----

void AIStrategyBase::UpdateBoards(Board& playerBoard, Board& opponentBoard) {
    m_PlayerBoard = &playerBoard;
    m_OponentBoard = &opponentBoard;
}

void AIStrategyBase::UpdateDiagonalCriticalRates(float criticalOpenDiagonalRate,
                                                 float criticalBlockedDiagonalRate) {
    m_CriticalOpenDiagonalRate = criticalOpenDiagonalRate;
    m_CriticalBlockedDiagonalRate = criticalBlockedDiagonalRate;
}

void AIStrategyBase::UpdateVerticalCriticalRates(float criticalOpenVerticalRate,
                                                 float criticalBlockedVerticalRate) {
    // These feed the straight-line thresholds of RandomCriticalCell.
    m_CriticalOpenPerpendicularRate = criticalOpenVerticalRate;
    m_CriticalBlockedPerpendicularlRate = criticalBlockedVerticalRate;
}

void AIStrategyBase::SetDetails(int symbolsToWin, int playerSymbol) {
    m_symbolsToWin = symbolsToWin;
    m_playerSymbol = playerSymbol;
}

Position* AIStrategyBase::RandomCriticalCell(Board& board, float diagonalBlock, float diagonalOpen,
                                             float straightBlock, float straightOpen) {
    // The blocked threshold goes first here, while the Update methods take the open one first. All
    // are floats, so a swapped pair would still compile.
    const std::vector<Position*> diagonal =
        board.GetCriticalDiagPosition(diagonalBlock, diagonalOpen);
    const std::vector<Position*> straight =
        board.GetCriticalVHPosition(straightBlock, straightOpen);
    // Diagonals win outright: with one diagonal cell and five straight ones, the diagonal cell is
    // returned.
    if (!diagonal.empty()) {
        // The index is valid only as long as Range excludes its upper bound.
        return diagonal[engine::Random::Range(0, static_cast<int>(diagonal.size()))];
    }
    if (!straight.empty()) {
        return straight[engine::Random::Range(0, static_cast<int>(straight.size()))];
    }
    return nullptr;
}

// ---- the heuristic strategies ----

Position* AggresiveFinishingAIStrategy::GetMove() {
    return RandomCriticalCell(*m_PlayerBoard, m_CriticalBlockedDiagonalRate,
                              m_CriticalOpenDiagonalRate, m_CriticalBlockedPerpendicularlRate,
                              m_CriticalOpenPerpendicularRate);
}

Position* OffensiveAIStrategy::GetMove() {
    // The one-end threshold serves for lines open on both sides too.
    return RandomCriticalCell(*m_PlayerBoard, m_CriticalBlockedDiagonalRate,
                              m_CriticalBlockedDiagonalRate, m_CriticalBlockedPerpendicularlRate,
                              m_CriticalBlockedPerpendicularlRate);
}

Position* DefensiveAIStrategy::GetMove() {
    return RandomCriticalCell(*m_OponentBoard, m_CriticalBlockedDiagonalRate,
                              m_CriticalOpenDiagonalRate, m_CriticalBlockedPerpendicularlRate,
                              m_CriticalOpenPerpendicularRate);
}

Position* BestValueMoveAIStrategy::GetMove() {
    if (Position* best = m_PlayerBoard->GetPositionsByCostFiterOneWaySumRandom()) {
        return best;
    }
    Position* own = m_PlayerBoard->GetPositionsByExpansionSumRandom();
    Position* other = m_OponentBoard->GetPositionsByExpansionSumRandom();
    if (own != nullptr && other != nullptr) {
        // Both sides have a pick, so a draw below 0.5 takes the player's and any other draw the
        // opponent's.
        return engine::Random::Value() < 0.5f ? own : other;
    }
    // At most one pick is left here, and if both are null so is the result.
    return own != nullptr ? own : other;
}

}  // namespace noughts::ai
