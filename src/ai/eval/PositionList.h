#pragma once

#include <cstddef>
#include <vector>

#include "ai/eval/Position.h"

namespace noughts::ai {

// A list of positions in which adding a second position for a cell already listed sums the two
// into that entry (the entry keeps its cell, symbol and place) instead of appending.
class PositionList {
public:
    void Add(const Position& item);

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Position& operator[](std::size_t i) const { return items_[i]; }
    Position& operator[](std::size_t i) { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void clear() { items_.clear(); }

private:
    std::vector<Position> items_;
};

}  // namespace noughts::ai
