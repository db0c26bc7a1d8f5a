#pragma once

#include <utility>
#include <vector>

namespace noughts::ai {

// One range of win-streak numbers (both bounds inclusive) with the performance values drawn for
// a number in it.
struct LeaderboardScorePerformance {
    int _RangeFrom = 0;
    int _RangeTo = 0;
    std::vector<float> _Performances;

    LeaderboardScorePerformance() { _Performances.reserve(10); }
    LeaderboardScorePerformance(int from, int to, std::vector<float> performances)
        : _RangeFrom(from), _RangeTo(to), _Performances(std::move(performances)) {}

    bool IsInRange(int number) const { return _RangeFrom <= number && number <= _RangeTo; }
    // One of the values, by a uniform random index (drawn even when there is only one).
    float GetPerformance() const;
};

}  // namespace noughts::ai
