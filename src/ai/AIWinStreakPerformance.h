#pragma once

#include <map>

#include "ai/Difficulty.h"
#include "ai/LeaderboardPerformance.h"

namespace noughts::ai {

// The probability with which a difficulty engine plays a random candidate instead of its best
// one, per difficulty and win-streak number. Only Easy, Medium and Hard have a table.
class AIWinStreakPerformance {
public:
    static const std::map<Difficulty, LeaderboardPerformance>& PERFORMANCE();
    static float GetPerfromance(Difficulty dificulty, int winStreak);
};

}  // namespace noughts::ai
