#include "ai/AIWinStreakPerformance.h"

#include <cassert>
#include <climits>

namespace noughts::ai {

namespace {

// Neighbouring ranges share their boundaries; the earlier range answers for them.
LeaderboardPerformance Table(float below0, float upTo4, float upTo6, float upTo10, float above) {
    return LeaderboardPerformance({
        {-10, -1, {below0}},
        {-1, 4, {upTo4}},
        {4, 6, {upTo6}},
        {6, 10, {upTo10}},
        {10, INT_MAX, {above}},
    });
}

}  // namespace

const std::map<Difficulty, LeaderboardPerformance>& AIWinStreakPerformance::PERFORMANCE() {
    static const std::map<Difficulty, LeaderboardPerformance> tables = {
        {Difficulty::Easy, Table(0.7f, 0.5f, 0.4f, 0.3f, 0.25f)},
        {Difficulty::Medium, Table(0.5f, 0.45f, 0.35f, 0.3f, 0.2f)},
        {Difficulty::Hard, Table(0.35f, 0.2f, 0.14f, 0.1f, 0.05f)},
    };
    return tables;
}

float AIWinStreakPerformance::GetPerfromance(Difficulty dificulty, int winStreak) {
    const auto& tables = PERFORMANCE();
    auto it = tables.find(dificulty);
    assert(it != tables.end() && "only Easy, Medium and Hard have a win-streak table");
    if (it == tables.end()) {
        return 1.0f;
    }
    return it->second.GetPerformance(winStreak);
}

}  // namespace noughts::ai
