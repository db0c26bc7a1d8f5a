/*
 * Picks one side's board by a random draw, then plays its first cost-sum candidate or, with the
 * looked-up probability, a random one.
 */
#include "ai/CostSumMove.h"

#include <vector>

#include "ai/AIWinStreakPerformance.h"
#include "engine/services/Random.h"

namespace noughts::ai {

Position* CostSumMove(Board& ownBoard, Board& oponentBoard, float ownBoardThreshold,
                      Difficulty difficulty, int winStreak) {
    Board& board = engine::Random::Value() < ownBoardThreshold ? ownBoard : oponentBoard;
    const std::vector<Position*> candidates = board.GetPositionsByCostSumAdvanced(0.0f, 2);
    const float p = AIWinStreakPerformance::GetPerfromance(difficulty, winStreak);
    // Drawn before the empty test, so a call without candidates uses up this random value too.
    const bool randomPick = engine::Random::Value() < p;
    if (candidates.empty()) {
        return nullptr;
    }
    if (randomPick) {
        return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    return candidates[0];
}

}  // namespace noughts::ai
