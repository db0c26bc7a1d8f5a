/*
 * Plays the base engine's strategy move by default and sometimes swaps it for a random candidate
 * from one board. The candidates come from the boards that the base call has just rebuilt, so that
 * call has to run first.
 */
#include "ai/AIHard.h"

#include <memory>
#include <vector>

#include "ai/AIWinStreakPerformance.h"
#include "ai/strategy/AggresiveFinishingAIStrategy.h"
#include "ai/strategy/BestValueMoveAIStrategy.h"
#include "ai/strategy/DefensiveAIStrategy.h"
#include "ai/strategy/OffensiveAIStrategy.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {

const StrategyList& AIHard::STRATEGIES() {
    // Built on first use and then shared. Defence stands before offence here, so its proposal wins
    // when both have one.
    static const StrategyList strategies = {
        std::make_shared<AggresiveFinishingAIStrategy>(),
        std::make_shared<DefensiveAIStrategy>(),
        std::make_shared<OffensiveAIStrategy>(),
        std::make_shared<BestValueMoveAIStrategy>(),
    };
    return strategies;
}

AIHard::AIHard(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, STRATEGIES()) {
    engine::Log::Info("START AIHard");
}

// Ignores the caller's range: with 225 ranked cells it draws from indexes 0 to 32.
Position* AIHard::GetFirstBestMove(float /*rangeStart*/, float /*rangeEnd*/) {
    return AIEngine::GetFirstBestMove(0.0f, 0.15f);
}

Position* AIHard::GetBestMove() {
    Position* best = AIEngine::GetBestMove();
    if (best == nullptr) {
        return nullptr;
    }
    // The candidates come from the engine's own board 35 % of the time and otherwise from the
    // opponent's.
    Board& board =
        engine::Random::Value() < 0.35f ? BoardByType(m_RequestType) : BoardByType(m_OponentType);
    const std::vector<Position*> candidates = board.GetSumExpandWaysAndCostSumAdvanced(0.3f, 2);
    const float p = AIWinStreakPerformance::GetPerfromance(Difficulty::Hard, 100);
    // `p` is the chance of leaving the strategies' move for a candidate; an empty list keeps that
    // move too, which also protects the draw below.
    if (!(engine::Random::Value() < p) || candidates.empty()) {
        engine::Log::Error("AIHard === GetBestMove position");
        return best;
    }
    engine::Log::Error("AIHard === GetPositionsByCostSum position Random");
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace noughts::ai
