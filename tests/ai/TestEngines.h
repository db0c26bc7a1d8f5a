#pragma once

#include <memory>

#include "ai/DifficultyEngines.h"
#include "ai/GameEngine.h"
#include "ai/minmax/MinMaxAi.h"

namespace noughts::ai::testing {

// The game's engines by number: 0 easy, 1 medium, 2 hard, 3 nightmare (the heuristic ones),
// then 4 minmax.
constexpr int kHeuristicEngines = 4;
constexpr int kEngines = 5;

inline std::unique_ptr<AIEngine> EngineOfKind(int kind, int n, int link, GameEngine& grid) {
    switch (kind) {
        case 0:
            return std::make_unique<AIEasy>(n, n, link, grid);
        case 1:
            return std::make_unique<AIMedium>(n, n, link, grid);
        case 2:
            return std::make_unique<AIHard>(n, n, link, grid);
        case 3:
            return std::make_unique<AINightmare>(n, n, link, grid);
        default:
            return std::make_unique<MinMaxAi>(n, n, link, grid);
    }
}

}  // namespace noughts::ai::testing
