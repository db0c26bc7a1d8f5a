#pragma once

#include <vector>

#include "ai/eval/Position.h"

namespace noughts::ai {

// A candidate cell of a board with the value it is ranked by.
struct SortPositionHelper {
    Position* _Position = nullptr;
    float _SortValue = 0.0f;

    SortPositionHelper() = default;
    SortPositionHelper(Position* position, float sortValue)
        : _Position(position), _SortValue(sortValue) {}

    using Key = float (*)(const SortPositionHelper&);

    // Every entry whose value equals (within 0.01) the value of the first entry.
    static std::vector<SortPositionHelper> SelectItemWithBestSameValue(
        const std::vector<SortPositionHelper>& items, Key value);
    // The leading run under `_SortValue`.
    static std::vector<SortPositionHelper> SelectItemWithBestSameSortValue(
        const std::vector<SortPositionHelper>& items);
    // The leading run under the cell's `_SumExpandWaysAndCostSum`.
    static std::vector<SortPositionHelper> SelectItemWithBestSameCostSum(
        const std::vector<SortPositionHelper>& items);
};

}  // namespace noughts::ai
