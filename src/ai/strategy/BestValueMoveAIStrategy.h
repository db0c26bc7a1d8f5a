#pragma once

#include "ai/strategy/AIStrategyBase.h"

namespace noughts::ai {

// The best-valued cell by directional cost among lines open on both sides, then on one
// side; else the best expansion-and-cost cell of either side.
class BestValueMoveAIStrategy : public AIStrategyBase {
public:
    Position* GetMove() override;
};

}  // namespace noughts::ai
