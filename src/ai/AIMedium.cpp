/*
 * Chooses by cost sum between its own and the opponent's board with equal weight, after the base
 * engine has rebuilt them. The strategies' move decides only when CostSumMove returns null.
 */
#include "ai/AIMedium.h"

#include <memory>

#include "ai/CostSumMove.h"
#include "ai/strategy/AggresiveFinishingAIStrategy.h"
#include "ai/strategy/BestValueMoveAIStrategy.h"
#include "ai/strategy/DefensiveAIStrategy.h"
#include "ai/strategy/OffensiveAIStrategy.h"
#include "engine/services/Log.h"

namespace noughts::ai {

const StrategyList& AIMedium::STRATEGIES() {
    // Offence is asked before defence, so its proposal wins when both have one.
    static const StrategyList strategies = {
        std::make_shared<AggresiveFinishingAIStrategy>(),
        std::make_shared<OffensiveAIStrategy>(),
        std::make_shared<DefensiveAIStrategy>(),
        std::make_shared<BestValueMoveAIStrategy>(),
    };
    return strategies;
}

AIMedium::AIMedium(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, STRATEGIES()) {
    engine::Log::Info("START AIMedium");
}

// Ignores the caller's range and draws from the 10 % to 35 % stretch of the ranking, never from
// its top on larger boards.
Position* AIMedium::GetFirstBestMove(float /*rangeStart*/, float /*rangeEnd*/) {
    return AIEngine::GetFirstBestMove(0.1f, 0.35f);
}

Position* AIMedium::GetBestMove() {
    Position* best = AIEngine::GetBestMove();
    // Null means neither the strategies nor the boards offered a cell, so there is nothing to
    // choose by cost either.
    if (best == nullptr) {
        return nullptr;
    }
    Position* move = CostSumMove(BoardByType(m_RequestType), BoardByType(m_OponentType), 0.5f,
                                 Difficulty::Medium, 250);
    return move != nullptr ? move : best;
}

}  // namespace noughts::ai
