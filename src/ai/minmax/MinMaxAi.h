#pragma once

#include "ai/AIEngine.h"

namespace noughts::ai {

// The search engine: an engine whose only strategy is its own MinMaxStrategy. It keeps the
// engine core's opening and its fallback when the search proposes nothing.
class MinMaxAi : public AIEngine {
public:
    MinMaxAi(int w, int h, int symbolsToWin, GameEngine& gameEngine);
    MinMaxAi(int w, int h, int symbolsToWin, GameEngine& gameEngine, StrategyList strategies);
};

}  // namespace noughts::ai
