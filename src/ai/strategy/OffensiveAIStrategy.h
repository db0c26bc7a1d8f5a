#pragma once

#include "ai/strategy/AIStrategyBase.h"

namespace noughts::ai {

// Builds the side's own lines: a player-board cell whose cost reaches the one-end
// threshold, whether the line is open on one side or on both.
class OffensiveAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

}  // namespace noughts::ai
