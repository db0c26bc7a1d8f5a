/*
 * Picks moves by cost sum from the boards that the base engine rebuilds, keeping the base engine's
 * own move as a fallback. The two strategies are therefore asked on each move, but their proposal
 * is played only when CostSumMove finds nothing.
 */
#include "ai/AIEasy.h"

#include <memory>

#include "ai/CostSumMove.h"
#include "ai/strategy/AggresiveFinishingAIStrategy.h"
#include "ai/strategy/DefensiveAIStrategy.h"
#include "engine/services/Log.h"

namespace noughts::ai {

const StrategyList& AIEasy::STRATEGIES() {
    static const StrategyList strategies = {
        std::make_shared<AggresiveFinishingAIStrategy>(),
        std::make_shared<DefensiveAIStrategy>(),
    };
    return strategies;
}

AIEasy::AIEasy(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, STRATEGIES()) {
    engine::Log::Info("START AIEasy");
}

// The caller's range is ignored. With 225 ranked cells the draw covers indexes 22 to 77, which
// passes over the very best openings.
Position* AIEasy::GetFirstBestMove(float /*rangeStart*/, float /*rangeEnd*/) {
    return AIEngine::GetFirstBestMove(0.1f, 0.35f);
}

// The base call must come first: it rebuilds both boards and sets m_OponentType, which the lines
// below read.
Position* AIEasy::GetBestMove() {
    Position* best = AIEngine::GetBestMove();
    if (best == nullptr) {
        return nullptr;
    }
    Position* move = CostSumMove(BoardByType(m_RequestType), BoardByType(m_OponentType), 0.7f,
                                 Difficulty::Easy, 500);
    return move != nullptr ? move : best;
}

}  // namespace noughts::ai
