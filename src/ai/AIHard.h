#pragma once

#include "ai/AIEngine.h"

namespace noughts::ai {

// The hard engine: it plays its strategies' move, except one time in twenty a random
// cell among the best expansion-and-cost candidates of one side.
class AIHard : public AIEngine {
public:
    AIHard(int w, int h, int symbolsToWin, GameEngine& gameEngine);

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES();

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
    Position* GetBestMove() override;
};

}  // namespace noughts::ai
