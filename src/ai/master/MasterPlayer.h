#pragma once

#include <optional>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterLimits.h"
#include "ai/master/MasterSearch.h"

namespace noughts::ai::master {

// The master engine's choice of a move: the solver's proved best move where it covers the
// setting, the search's best within the budget everywhere else.
class MasterPlayer {
public:
    explicit MasterPlayer(const MasterRules& rules);

    // A move for the side to move on `board` (which must have an empty cell), with what was
    // found about it. The board is left as it was given.
    MasterThought Think(MasterBoard& board, const MasterLimits& limits);

private:
    MasterRules rules_;
    // Only for the settings the solver leaves; its table is large.
    std::optional<MasterSearch> search_;
};

}  // namespace noughts::ai::master
