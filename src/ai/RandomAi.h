#pragma once

#include "ai/AIEngine.h"

namespace noughts::ai {

// A player of uniformly random empty cells, for measuring the engines against chance. It plays
// through the same adapter path as the real engines.
class RandomAi : public AIEngine {
public:
    RandomAi(int w, int h, int symbolsToWin, GameEngine& gameEngine);

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
    Position* GetBestMove() override;

private:
    GameEngine& grid_;
};

}  // namespace noughts::ai
