/*
 * Stores the boards, rates and game details a strategy works from, and offers a random pick among
 * critical cells. The boards are kept as plain pointers, so they must outlive their use, and
 * changes made to them are seen without another UpdateBoards. MinMaxStrategy needs UpdateBoards
 * and SetDetails called before GetMove.
 */
#include "ai/strategy/AIStrategyBase.h"

#include <vector>

#include "engine/services/Random.h"

namespace noughts::ai {

void AIStrategyBase::UpdateBoards(Board& playerBoard, Board& oponentBoard) {
    m_PlayerBoard = &playerBoard;
    m_OponentBoard = &oponentBoard;
}

void AIStrategyBase::UpdateDiagonalCriticalRates(float criticalOpenDiagonalRate,
                                                 float criticalBlockedDiagonalRate) {
    m_CriticalOpenDiagonalRate = criticalOpenDiagonalRate;
    m_CriticalBlockedDiagonalRate = criticalBlockedDiagonalRate;
}

void AIStrategyBase::UpdateVerticalCriticalRates(float criticalOpenVerticalRate,
                                                 float criticalBlockedVerticalRate) {
    m_CriticalOpenPerpendicularRate = criticalOpenVerticalRate;
    m_CriticalBlockedPerpendicularlRate = criticalBlockedVerticalRate;
}

void AIStrategyBase::SetDetails(int symbolstoWin, int playerSymbol) {
    m_symbolsToWin = symbolstoWin;
    m_playerSymbol = playerSymbol;
}

// Diagonal cells take precedence: a straight one is drawn only when no diagonal one is found, and
// null means both lists are empty.
Position* AIStrategyBase::RandomCriticalCell(Board& board, float diagonalBlock, float diagonalOpen,
                                             float straightBlock, float straightOpen) {
    const std::vector<Position*> diagonal =
        board.GetCriticalDiagPosition(diagonalBlock, diagonalOpen);
    const std::vector<Position*> straight =
        board.GetCriticalVHPosition(straightBlock, straightOpen);
    if (!diagonal.empty()) {
        // The size is the upper bound, so the index relies on Range leaving that bound out: three
        // cells need 0 to 2.
        return diagonal[engine::Random::Range(0, static_cast<int>(diagonal.size()))];
    }
    if (!straight.empty()) {
        return straight[engine::Random::Range(0, static_cast<int>(straight.size()))];
    }
    return nullptr;
}

}  // namespace noughts::ai
