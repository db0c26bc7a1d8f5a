#pragma once

#include <vector>

#include "ai/Tile.h"

namespace noughts::ai {

// Answer of the grid's own end-of-game test. When `completed`, `tiles` holds the run: exactly
// the winning length of free-standing copies, in line order. Otherwise `tiles` is scratch.
struct TurnResault {
    bool completed = false;
    bool draw = false;
    std::vector<Tile> tiles;
};

}  // namespace noughts::ai
