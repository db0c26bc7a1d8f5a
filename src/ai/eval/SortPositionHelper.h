#pragma once

#include <vector>

#include "ai/eval/Position.h"

namespace noughts::ai {

// A candidate cell of a board with the value it is ranked by.
struct SortPositionHelper {
    Position* position = nullptr;
    float sortValue = 0.0f;

    SortPositionHelper() = default;
    SortPositionHelper(Position* of, float value) : position(of), sortValue(value) {}

    using Key = float (*)(const SortPositionHelper&);

    // Every entry whose value equals (within 0.01) the value of the first entry.
    static std::vector<SortPositionHelper> SelectItemWithBestSameValue(
        const std::vector<SortPositionHelper>& items, Key value);
    // The leading run under `sortValue`.
    static std::vector<SortPositionHelper> SelectItemWithBestSameSortValue(
        const std::vector<SortPositionHelper>& items);
    // The leading run under the cell's `sumExpandWaysAndCostSum`.
    static std::vector<SortPositionHelper> SelectItemWithBestSameCostSum(
        const std::vector<SortPositionHelper>& items);
};

}  // namespace noughts::ai
