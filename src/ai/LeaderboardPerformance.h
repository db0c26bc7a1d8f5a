#pragma once

#include <utility>
#include <vector>

#include "ai/LeaderboardScorePerformance.h"

namespace noughts::ai {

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

}  // namespace noughts::ai
