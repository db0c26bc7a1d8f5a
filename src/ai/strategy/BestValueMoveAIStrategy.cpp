/*
 * Takes the player board's directional-cost pick first and, only when that is null, chooses
 * between the expansion picks of both boards.
 */
#include "ai/strategy/BestValueMoveAIStrategy.h"

#include "engine/services/Random.h"

namespace noughts::ai {

Position* BestValueMoveAIStrategy::GetMove() {
    if (Position* best = m_PlayerBoard->GetPositionsByCostFiterOneWaySumRandom()) {
        return best;
    }
    Position* own = m_PlayerBoard->GetPositionsByExpansionSumRandom();
    Position* other = m_OponentBoard->GetPositionsByExpansionSumRandom();
    if (own != nullptr && other != nullptr) {
        return engine::Random::Value() < 0.5f ? own : other;
    }
    // Null when neither board has a pick.
    return own != nullptr ? own : other;
}

}  // namespace noughts::ai
