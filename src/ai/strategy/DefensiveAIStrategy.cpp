/*
 * Proposes a random critical cell of the opponent's board, looking at straight lines only when no
 * diagonal cell qualifies.
 */
#include "ai/strategy/DefensiveAIStrategy.h"

namespace noughts::ai {

Position* DefensiveAIStrategy::GetMove() {
    return RandomCriticalCell(*m_OponentBoard, m_CriticalBlockedDiagonalRate,
                              m_CriticalOpenDiagonalRate, m_CriticalBlockedPerpendicularlRate,
                              m_CriticalOpenPerpendicularRate);
}

}  // namespace noughts::ai
