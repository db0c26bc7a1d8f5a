#pragma once

#include <functional>
#include <memory>

#include "ai/AIEngine.h"
#include "ai/Engine.h"
#include "ai/GameEngine.h"

namespace noughts::ai {

// Builds one of the engines on the AIEngine base for a grid of w x h cells and a run of `link`.
// The settings are for engines that read them; these engines ignore them.
using HeuristicMaker = std::function<std::unique_ptr<AIEngine>(
    int w, int h, int link, GameEngine& grid, const SettingsSource& settings)>;

// The side on a tile of the grid, by the one crossing between tiles and pieces (Tile::Piece2Tile).
Side SideOfTile(int type);
// The position a tile grid holds (a square one), with `toMove` to move and the plain rules.
EnginePosition PositionOfGrid(const GameEngine& grid, int link, Side toMove);

// An engine on the AIEngine base behind the engines' face. Before each move it brings the tile
// grid it reads in line with the position (nothing to do on a grid its lender keeps in step:
// the stones there keep the order they were played in, which the evaluation sums follow), sets
// the side to move and asks the engine as the adapter always has: the first-move routine on an
// empty board, the best move otherwise. Limits and the exact-run rule are not read: these
// engines answer within the call and win by a run of the length or longer.
class HeuristicEngine : public Engine {
public:
    HeuristicEngine(const EngineSetup& setup, const HeuristicMaker& make);

    int Move(const EnginePosition& position, const EngineLimits& limits) override;

    // The engine itself, for the tests and benchmarks that look inside it.
    AIEngine& Inner() { return *engine_; }
    const AIEngine& Inner() const { return *engine_; }

private:
    void SyncGrid(const EnginePosition& position);

    std::unique_ptr<GameEngine> ownGrid_;
    GameEngine* grid_;
    std::unique_ptr<AIEngine> engine_;
};

}  // namespace noughts::ai
