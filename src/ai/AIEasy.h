#pragma once

#include "ai/AIEngine.h"

namespace noughts::ai {

// The easy engine: it plays the top cost-sum cell of its own board (70 %) or of the
// opponent's (30 %), one time in four a random cell of the two best cost levels. The strategies
// run only to rebuild the boards.
class AIEasy : public AIEngine {
public:
    AIEasy(int w, int h, int symbolsToWin, GameEngine& gameEngine);

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES();

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
    Position* GetBestMove() override;
};

}  // namespace noughts::ai
