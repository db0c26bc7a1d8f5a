#pragma once

#include "ai/AIEngine.h"

namespace noughts::ai {

// The strongest heuristic engine: defence first, and always its strategies' move.
class AINightmare : public AIEngine {
public:
    AINightmare(int w, int h, int symbolsToWin, GameEngine& gameEngine);

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES();

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
};

}  // namespace noughts::ai
