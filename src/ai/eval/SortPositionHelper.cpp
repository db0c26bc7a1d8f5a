/*
 * Narrows a candidate list to the entries tied with its first one. Nothing here searches for a
 * maximum, so the caller must put the best entry first. An empty list gives an empty result.
 */
#include "ai/eval/SortPositionHelper.h"

#include "ai/eval/Board.h"

namespace noughts::ai {

namespace {

template <typename KeyFn>
std::vector<SortPositionHelper> LeadingRun(const std::vector<SortPositionHelper>& items,
                                           KeyFn key) {
    std::vector<SortPositionHelper> out;
    if (items.empty()) {
        return out;
    }
    const float first = key(items[0]);
    for (const SortPositionHelper& item : items) {
        // Comparing with the first entry, not the previous one, stops small steps from adding up:
        // 5.0, 4.995, 4.985 keeps only two.
        if (!Board::IsEq(key(item), first)) {
            break;
        }
        out.push_back(item);
    }
    return out;
}

}  // namespace

std::vector<SortPositionHelper> SortPositionHelper::SelectItemWithBestSameValue(
    const std::vector<SortPositionHelper>& items, Key value) {
    std::vector<SortPositionHelper> out;
    if (items.empty()) {
        return out;
    }
    const float first = value(items[0]);
    // Runs to the end, so keys 3, 2, 3 give two entries where LeadingRun gives one.
    for (const SortPositionHelper& item : items) {
        if (Board::IsEq(value(item), first)) {
            out.push_back(item);
        }
    }
    return out;
}

std::vector<SortPositionHelper> SortPositionHelper::SelectItemWithBestSameSortValue(
    const std::vector<SortPositionHelper>& items) {
    return LeadingRun(items, [](const SortPositionHelper& h) { return h.sortValue; });
}

// Reads through `position`, so no entry examined may hold a null pointer.
std::vector<SortPositionHelper> SortPositionHelper::SelectItemWithBestSameCostSum(
    const std::vector<SortPositionHelper>& items) {
    return LeadingRun(
        items, [](const SortPositionHelper& h) { return h.position->sumExpandWaysAndCostSum; });
}

}  // namespace noughts::ai
