/*
 * Answers moves for positions held as sides through an engine that works on a grid of tiles. Each
 * move first brings the grid in line with the position, then tells the engine which tile type is
 * to play and turns the chosen cell into an index. The grid is either borrowed from the setup or
 * owned here, and the engine is built on that same grid, so the sync has to come before the
 * request.
 */
#include "ai/HeuristicEngine.h"

#include <cassert>

#include "ai/Tile.h"

namespace noughts::ai {

namespace {

// Side O is piece 1 but tile 2, and X is piece 2 but tile 1, so a side's number cannot stand in
// for a tile type.
int TileOf(Side side) {
    return Tile::Piece2Tile(PieceOf(side));
}

}  // namespace

Side SideOfTile(int type) {
    for (Side side : {Side::O, Side::X}) {
        if (type == TileOf(side)) {
            return side;
        }
    }
    return Side::None;
}

EnginePosition PositionOfGrid(const GameEngine& grid, int link, Side toMove) {
    EnginePosition position;
    position.size = grid.Width();
    position.link = link;
    position.toMove = toMove;
    // The grid lists its tiles row by row, as cells are numbered.
    for (const Tile* tile : grid.GetAllTiles()) {
        position.cells.push_back(SideOfTile(tile->type));
    }
    return position;
}

HeuristicEngine::HeuristicEngine(const EngineSetup& setup, const HeuristicMaker& make)
    : grid_(setup.grid) {
    if (grid_ == nullptr) {
        // ownGrid_ is declared before engine_, so it is destroyed after the engine that was handed
        // a reference to it.
        ownGrid_ = std::make_unique<GameEngine>();
        ownGrid_->NewGrid(setup.size, setup.size);
        grid_ = ownGrid_.get();
    }
    engine_ = make(setup.size, setup.size, setup.link, *grid_, {});
}

void HeuristicEngine::SyncGrid(const EnginePosition& position) {
    assert(position.size == grid_->Width() && "a position of the engine's board size");
    // Stones that left first, so that the history lists every stone once.
    for (int pass = 0; pass < 2; ++pass) {
        for (int cell = 0; cell < position.size * position.size; ++cell) {
            const int x = cell % position.size;
            const int y = cell / position.size;
            const int type = TileOf(position.cells[static_cast<size_t>(cell)]);
            const int now = grid_->At(x, y).type;
            // A cell that changes from O to X is cleared in the first pass and set in the second,
            // because its type is read afresh each time.
            if (now != type && (pass == 0 ? now != Tile::TYPE_NONE : type != Tile::TYPE_NONE)) {
                grid_->SetGrid(x, y, pass == 0 ? Tile::TYPE_NONE : type);
            }
        }
    }
}

int HeuristicEngine::Move(const EnginePosition& position, const EngineLimits& /*limits*/) {
    SyncGrid(position);
    engine_->m_RequestType = TileOf(position.toMove);
    const Position* move =
        position.Stones() == 0 ? engine_->GetFirstBestMove(0, 0) : engine_->GetBestMove();
    // Row-major index: x = 2, y = 1 on a board of size 3 gives 5. No move gives -1.
    return move == nullptr ? -1 : move->x + position.size * move->y;
}

}  // namespace noughts::ai
