#pragma once

#include "ai/strategy/AIStrategyBase.h"

namespace noughts::ai {

// Blocks the opponent: a critical cell of the opponent board.
class DefensiveAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

}  // namespace noughts::ai
