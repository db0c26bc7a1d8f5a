/*
 * Picks a random empty tile of the grid, then answers with the cell of m_BoardCross at the same
 * coordinates, not with the tile itself. A full grid gives null.
 */
#include "ai/RandomAi.h"

#include <vector>

#include "engine/services/Random.h"

namespace noughts::ai {

RandomAi::RandomAi(int w, int h, int symbolsToWin, GameEngine& gameEngine)
    : AIEngine(w, h, symbolsToWin, gameEngine, {}), grid_(gameEngine) {}

Position* RandomAi::GetFirstBestMove(float, float) {
    return GetBestMove();
}

Position* RandomAi::GetBestMove() {
    std::vector<Tile*> empty = grid_.GetEmptyTiles();
    if (empty.empty()) {
        return nullptr;
    }
    const Tile* pick = empty[engine::Random::Range(0, static_cast<int>(empty.size()))];
    return &m_BoardCross(pick->x, pick->y);
}

}  // namespace noughts::ai
