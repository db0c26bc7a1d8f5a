#include "ai/strategy/OffensiveAIStrategy.h"

namespace noughts::ai {

Position* OffensiveAIStrategy::GetMove() {
    // The one-end threshold serves for lines open on both sides too.
    return RandomCriticalCell(*m_PlayerBoard, m_CriticalBlockedDiagonalRate,
                              m_CriticalBlockedDiagonalRate, m_CriticalBlockedPerpendicularlRate,
                              m_CriticalBlockedPerpendicularlRate);
}

}  // namespace noughts::ai
