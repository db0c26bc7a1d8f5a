#pragma once

#include <vector>

#include "ai/eval/Position.h"

namespace noughts::ai {

// A line of a board's own positions with the line's value.
struct Path {
    float value = 0.0f;
    std::vector<Position*> positions;
};

}  // namespace noughts::ai
