/*
 * Looks a number up in list order, so an earlier range hides a later one that overlaps it.
 */
#include "ai/LeaderboardPerformance.h"

namespace noughts::ai {

float LeaderboardPerformance::GetPerformance(int number) const {
    for (const LeaderboardScorePerformance& range : ranges_) {
        if (range.IsInRange(number)) {
            return range.GetPerformance();
        }
    }
    return 1.0f;
}

}  // namespace noughts::ai
