#pragma once

#include <memory>

#include "ai/EngineRegistry.h"
#include "ai/GameEngine.h"

namespace noughts::ai::testing {

// The game's engines by number: 0 easy, 1 medium, 2 hard, 3 nightmare (the heuristic ones),
// then 4 minmax.
constexpr int kHeuristicEngines = 4;
constexpr int kEngines = 5;

inline std::unique_ptr<AIEngine> EngineOfKind(int kind, int n, int link, GameEngine& grid) {
    // The registry lists these five first, in this order.
    return Engines()[static_cast<size_t>(kind)].make(n, n, link, grid, {});
}

}  // namespace noughts::ai::testing
