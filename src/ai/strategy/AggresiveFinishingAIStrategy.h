#pragma once

#include "ai/strategy/AIStrategyBase.h"

namespace noughts::ai {

// Finishes the side's own lines: a critical cell of the player board.
class AggresiveFinishingAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

}  // namespace noughts::ai
