#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace noughts::inline promo {

// The weighted choice of the promotions: candidates are added in list order; each ready one
// records the running total of the weights after it. The pick draws r from 0 to total - 1
// (Utils::GetRandomInt) and walks the records from the last to the first, stopping at the first
// whose total is not greater than r; the candidate of the last record visited before the stop is
// the pick. So each ready candidate is picked with probability weight / total, and one of weight
// 0 never. No draw is made when no candidate is ready.
//
// A negative weight counts as 0, and the total saturates at the largest int, so that no
// catalogue can make the walk overflow.
class WeightedWalk {
public:
    // Adds the next candidate; answers the running total after it.
    int Add(std::size_t index, bool ready, int weight);
    // The index of the picked candidate, or none.
    std::optional<std::size_t> Pick() const;

private:
    struct Record {
        int total;
        std::size_t index;
    };
    std::vector<Record> records_;
    int total_ = 0;
};

}  // namespace noughts::promo
