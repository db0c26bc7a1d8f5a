/*
 * Both constructors only forward to AIEngine: one supplies a list holding a new MinMaxStrategy,
 * the other hands on the caller's list instead.
 */
#include "ai/minmax/MinMaxAi.h"

#include <memory>
#include <utility>

#include "ai/minmax/MinMaxStrategy.h"

namespace noughts::ai {

MinMaxAi::MinMaxAi(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, StrategyList{std::make_shared<MinMaxStrategy>()}) {}

MinMaxAi::MinMaxAi(int w, int h, int symbolsToWin, GameEngine& gameEngine, StrategyList strategies)
    : AIEngine(w, h, symbolsToWin, gameEngine, std::move(strategies)) {}

}  // namespace noughts::ai
