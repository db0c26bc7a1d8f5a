/*
 * Draws one of a range's stored values at random.
 */
#include "ai/LeaderboardScorePerformance.h"

#include <cassert>

#include "engine/services/Random.h"

namespace noughts::ai {

float LeaderboardScorePerformance::GetPerformance() const {
    assert(!_Performances.empty() && "a performance range needs at least one value");
    // Where assertions are compiled out, an empty list answers 1.0 instead of being indexed.
    if (_Performances.empty()) {
        return 1.0f;
    }
    return _Performances[engine::Random::Range(0, static_cast<int>(_Performances.size()))];
}

}  // namespace noughts::ai
