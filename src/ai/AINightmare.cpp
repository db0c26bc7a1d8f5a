/*
 * Plays the base engine's move unchanged: GetBestMove is not overridden, so the strategies' order
 * alone decides whenever one of them has a proposal.
 */
#include "ai/AINightmare.h"

#include <memory>

#include "ai/strategy/AggresiveFinishingAIStrategy.h"
#include "ai/strategy/BestValueMoveAIStrategy.h"
#include "ai/strategy/DefensiveAIStrategy.h"
#include "ai/strategy/OffensiveAIStrategy.h"

namespace noughts::ai {

const StrategyList& AINightmare::STRATEGIES() {
    // The defensive strategy is asked first, ahead of both attacking ones; reordering the list
    // changes the play directly.
    static const StrategyList strategies = {
        std::make_shared<DefensiveAIStrategy>(),
        std::make_shared<OffensiveAIStrategy>(),
        std::make_shared<AggresiveFinishingAIStrategy>(),
        std::make_shared<BestValueMoveAIStrategy>(),
    };
    return strategies;
}

AINightmare::AINightmare(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, STRATEGIES()) {}

// Ignores the caller's range: 64 ranked cells give indexes 0 to 11.
Position* AINightmare::GetFirstBestMove(float /*rangeStart*/, float /*rangeEnd*/) {
    return AIEngine::GetFirstBestMove(0.0f, 0.2f);
}

}  // namespace noughts::ai
