/*
 * Proposes a random critical cell of the player's own board, with separate thresholds for open and
 * for blocked lines.
 */
#include "ai/strategy/AggresiveFinishingAIStrategy.h"

namespace noughts::ai {

Position* AggresiveFinishingAIStrategy::GetMove() {
    return RandomCriticalCell(*m_PlayerBoard, m_CriticalBlockedDiagonalRate,
                              m_CriticalOpenDiagonalRate, m_CriticalBlockedPerpendicularlRate,
                              m_CriticalOpenPerpendicularRate);
}

}  // namespace noughts::ai
