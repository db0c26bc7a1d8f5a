#pragma once

#include "ai/AIEngine.h"

namespace noughts::ai {

// The medium engine: the easy engine's way of playing with its own board half of the time
// and a random pick one time in five; its strategy list adds offence and best value.
class AIMedium : public AIEngine {
public:
    AIMedium(int w, int h, int symbolsToWin, GameEngine& gameEngine);

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES();

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
    Position* GetBestMove() override;
};

}  // namespace noughts::ai
