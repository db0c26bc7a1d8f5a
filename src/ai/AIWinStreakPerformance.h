#pragma once

#include <map>
#include <utility>
#include <vector>

#include "ai/Difficulty.h"

namespace noughts::ai {

// One range of win-streak numbers (both bounds inclusive) with the performance values drawn for
// a number in it.
struct LeaderboardScorePerformance {
    int rangeFrom = 0;
    int rangeTo = 0;
    std::vector<float> performances;

    LeaderboardScorePerformance() { performances.reserve(10); }
    LeaderboardScorePerformance(int from, int to, std::vector<float> perMatch)
        : rangeFrom(from), rangeTo(to), performances(std::move(perMatch)) {}

    bool IsInRange(int number) const { return rangeFrom <= number && number <= rangeTo; }
    // One of the values, by a uniform random index (drawn even when there is only one).
    float GetPerformance() const;
};

// An ordered list of ranges; the first range holding a number answers for it.
class LeaderboardPerformance {
public:
    LeaderboardPerformance() = default;
    explicit LeaderboardPerformance(std::vector<LeaderboardScorePerformance> ranges)
        : ranges_(std::move(ranges)) {}

    void Add(LeaderboardScorePerformance range) { ranges_.push_back(std::move(range)); }
    const std::vector<LeaderboardScorePerformance>& Ranges() const { return ranges_; }

    // 1.0 when no range holds the number.
    float GetPerformance(int number) const;
    // The number truncated toward zero.
    float GetPerformance(float number) const { return GetPerformance(static_cast<int>(number)); }
    float GetPerformance(double number) const { return GetPerformance(static_cast<int>(number)); }

private:
    std::vector<LeaderboardScorePerformance> ranges_;
};

// The probability with which a difficulty engine plays a random candidate instead of its best
// one, per difficulty and win-streak number. Only Easy, Medium and Hard have a table.
class AIWinStreakPerformance {
public:
    static const std::map<Difficulty, LeaderboardPerformance>& PERFORMANCE();
    static float GetPerfromance(Difficulty difficulty, int winStreak);
};

}  // namespace noughts::ai
