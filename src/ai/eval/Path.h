#pragma once

#include <vector>

#include "ai/eval/Position.h"

namespace noughts::ai {

// A line of a board's own positions with the line's value.
struct Path {
    float _Value = 0.0f;
    std::vector<Position*> _Positions;
};

}  // namespace noughts::ai
