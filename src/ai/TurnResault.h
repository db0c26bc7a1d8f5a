#pragma once

#include <vector>

#include "ai/Tile.h"

namespace noughts::ai {

// Answer of the grid's own end-of-game test. When `_Completed`, `_Tiles` holds the run: exactly
// the winning length of free-standing copies, in line order. Otherwise `_Tiles` is scratch.
struct TurnResault {
    bool _Completed = false;
    bool _Draw = false;
    std::vector<Tile> _Tiles;
};

}  // namespace noughts::ai
