/*
 * Keeps a running total for each ready candidate, so that one draw and one backward walk over the
 * records settle the pick.
 */
#include "promo/WeightedWalk.h"

#include <algorithm>
#include <limits>

#include "engine/services/Utils.h"

namespace noughts::inline promo {

int WeightedWalk::Add(std::size_t index, bool ready, int weight) {
    if (ready) {
        const int room = std::numeric_limits<int>::max() - total_;
        total_ += std::clamp(weight, 0, room);
        records_.push_back({total_, index});
    }
    return total_;
}

std::optional<std::size_t> WeightedWalk::Pick() const {
    if (records_.empty()) {
        return std::nullopt;
    }
    const int r = engine::Utils::GetRandomInt(total_);
    std::optional<std::size_t> pick;
    // Weights 2, 0, 3 record totals 2, 2, 5: r = 3 stops with the third, r = 1 walks back to the
    // first.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->total <= r) {
            break;
        }
        pick = it->index;
    }
    return pick;
}

}  // namespace noughts::promo
