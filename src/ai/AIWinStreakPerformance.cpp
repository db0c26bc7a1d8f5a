/*
 * Turns a difficulty and a win-streak number into the probability of a random move. GetPerfromance
 * finds the difficulty's table, the table finds the first range holding the number, and that range
 * draws one of its values. Where a lookup finds nothing, the answer is 1.0.
 */
#include "ai/AIWinStreakPerformance.h"

#include <cassert>
#include <climits>

#include "engine/services/Random.h"

namespace noughts::ai {

// ---- one range and a list of ranges ----

float LeaderboardScorePerformance::GetPerformance() const {
    assert(!performances.empty() && "a performance range needs at least one value");
    if (performances.empty()) {
        return 1.0f;
    }
    return performances[engine::Random::Range(0, static_cast<int>(performances.size()))];
}

float LeaderboardPerformance::GetPerformance(int number) const {
    for (const LeaderboardScorePerformance& range : ranges_) {
        if (range.IsInRange(number)) {
            return range.GetPerformance();
        }
    }
    return 1.0f;
}

// ---- the tables per difficulty ----

namespace {

// Neighbouring ranges share their boundaries; the earlier range answers for them.
LeaderboardPerformance Table(float below0, float upTo4, float upTo6, float upTo10, float above) {
    // With Hard's values, a streak of 4 lies in both the second and the third range and gets 0.2
    // from the second; a number below -10 lies in none and gets 1.0.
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
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::map<Difficulty, LeaderboardPerformance> tables = {
        {Difficulty::Easy, Table(0.7f, 0.5f, 0.4f, 0.3f, 0.25f)},
        {Difficulty::Medium, Table(0.5f, 0.45f, 0.35f, 0.3f, 0.2f)},
        {Difficulty::Hard, Table(0.35f, 0.2f, 0.14f, 0.1f, 0.05f)},
    };
    return tables;
}

float AIWinStreakPerformance::GetPerfromance(Difficulty difficulty, int winStreak) {
    const auto& tables = PERFORMANCE();
    auto it = tables.find(difficulty);
    assert(it != tables.end() && "only Easy, Medium and Hard have a win-streak table");
    if (it == tables.end()) {
        return 1.0f;
    }
    return it->second.GetPerformance(winStreak);
}

}  // namespace noughts::ai
