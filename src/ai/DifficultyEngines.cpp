/*
 * Plays the heuristic levels from one table of profiles, so a level is a row of data. An engine
 * keeps a reference to its row and reads from it the strategies, the opening share and the final
 * choice. For a move, the base class first lets the strategies propose one; the profile then
 * decides whether that move stands or a candidate from one side's board may replace it. The base
 * call has to come first, since the final choice reads the boards it rebuilds.
 */
#include "ai/DifficultyEngines.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

#include "ai/AIWinStreakPerformance.h"
#include "ai/strategy/Strategies.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {

namespace {

// The order of the type arguments is the order in which the strategies are asked.
template <typename... S>
StrategyList ListOf() {
    return {std::make_shared<S>()...};
}

}  // namespace

const DifficultyProfile& ProfileOf(Difficulty difficulty) {
    // Indexed by the difficulty's value. Columns: level, start line, strategies, opening share,
    // final choice, own-board chance, win streak.
    static const std::array<DifficultyProfile, 4> profiles = {{
        {Difficulty::Easy, "START AIEasy",
         ListOf<AggresiveFinishingAIStrategy, DefensiveAIStrategy>(), 0.1f, 0.35f,
         FinalChoice::CostSum, 0.7f, 500},
        {Difficulty::Medium, "START AIMedium",
         ListOf<AggresiveFinishingAIStrategy, OffensiveAIStrategy, DefensiveAIStrategy,
                BestValueMoveAIStrategy>(),
         0.1f, 0.35f, FinalChoice::CostSum, 0.5f, 250},
        {Difficulty::Hard, "START AIHard",
         ListOf<AggresiveFinishingAIStrategy, DefensiveAIStrategy, OffensiveAIStrategy,
                BestValueMoveAIStrategy>(),
         0.0f, 0.15f, FinalChoice::ExpansionCandidate, 0.35f, 100},
        {Difficulty::Nightmare, "",
         ListOf<DefensiveAIStrategy, OffensiveAIStrategy, AggresiveFinishingAIStrategy,
                BestValueMoveAIStrategy>(),
         0.0f, 0.2f, FinalChoice::Strategies, 0.0f, 0},
    }};
    // MinMaxAI has the value 4, one past the last row, so it must not be asked for; the assert
    // tests the index before it reads the row.
    const auto i = static_cast<std::size_t>(difficulty);
    assert(i < profiles.size() && profiles[i].difficulty == difficulty &&
           "only Easy, Medium, Hard and Nightmare have a profile, each at its own index");
    return profiles[i];
}

DifficultyEngine::DifficultyEngine(const DifficultyProfile& profile, int w, int h, int symbolsToWin,
                                   GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, profile.strategies), profile_(profile) {
    if (!profile_.startLine.empty()) {
        engine::Log::Info(profile_.startLine);
    }
}

Position* DifficultyEngine::GetFirstBestMove(float /*rangeStart*/, float /*rangeEnd*/) {
    return AIEngine::GetFirstBestMove(profile_.openingFrom, profile_.openingTo);
}

Position* DifficultyEngine::GetBestMove() {
    Position* best = AIEngine::GetBestMove();
    // Without a proposal the move ends here, before any random value of the final choice is drawn.
    if (best == nullptr) {
        return nullptr;
    }
    switch (profile_.finalChoice) {
        case FinalChoice::Strategies:
            return best;
        case FinalChoice::CostSum:
            return CostSumMove(best);
        case FinalChoice::ExpansionCandidate:
            return ExpansionCandidateMove(best);
    }
    return best;
}

// The board coin, the two starting values of the advanced cut, the performance index and the
// random-pick coin are drawn whether or not there are candidates; the candidate index only for
// a random pick.
Position* DifficultyEngine::CostSumMove(Position* best) {
    Board& board = engine::Random::Value() < profile_.ownBoardChance ? BoardByType(m_RequestType)
                                                                     : BoardByType(m_OponentType);
    const std::vector<Position*> candidates = board.GetPositionsByCostSumAdvanced(0.0f, 2);
    // Easy looks up streak 500, which falls in the open-ended last range and gives 0.25; Medium's
    // 250 gives 0.2.
    const float p = AIWinStreakPerformance::GetPerfromance(profile_.difficulty, profile_.winStreak);
    const bool randomPick = engine::Random::Value() < p;
    if (candidates.empty()) {
        // Unlike the free function of the same name, which returns null here, this falls back on
        // the strategies' move.
        return best;
    }
    if (randomPick) {
        return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    return candidates[0];
}

// The same draws as CostSumMove, in the same order.
Position* DifficultyEngine::ExpansionCandidateMove(Position* best) {
    Board& board = engine::Random::Value() < profile_.ownBoardChance ? BoardByType(m_RequestType)
                                                                     : BoardByType(m_OponentType);
    const std::vector<Position*> candidates = board.GetSumExpandWaysAndCostSumAdvanced(0.3f, 2);
    // Hard's streak of 100 gives 0.05. The coin stands first in the condition below, so it is
    // drawn even when the candidate list is empty.
    const float p = AIWinStreakPerformance::GetPerfromance(profile_.difficulty, profile_.winStreak);
    // Both are ordinary moves: information, not errors.
    if (!(engine::Random::Value() < p) || candidates.empty()) {
        engine::Log::Info("AIHard === GetBestMove position");
        return best;
    }
    engine::Log::Info("AIHard === GetPositionsByCostSum position Random");
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace noughts::ai
