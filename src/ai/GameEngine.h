#pragma once

#include <map>
#include <optional>
#include <vector>

#include "ai/DiagonalIterator.h"
#include "ai/Tile.h"
#include "ai/TurnResault.h"

namespace noughts::ai {

// The computer's own copy of the board: a grid of tiles addressed by column x and row y, with the
// tiles placed per symbol and in placement order. Every list holds pointers to the grid's own
// tiles, so a change of a tile is seen through all of them; the grid is never resized between
// NewGrid calls, so those pointers stay valid until the next NewGrid or Reset.
class GameEngine {
public:
    GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    void NewGrid(int width, int height);
    // Places, overwrites or clears the symbol of one cell; coordinates must lie on the grid.
    void SetGrid(int x, int y, int type);
    // Every grid tile, row by row.
    const std::vector<Tile*>& GetAllTiles() const { return m_allTiles; }
    std::vector<Tile*> GetEmptyTiles() const;
    // The same into a caller's buffer, so a move can reuse one list.
    void GetEmptyTiles(std::vector<Tile*>& out) const;
    void Reset();
    std::optional<Tile> Undo();
    std::optional<Tile> UndoPreview() const;
    int UndoableTiles() const { return static_cast<int>(m_usedTiles.size()); }
    bool IsGridEmpty(int x, int y) const { return m_Grid[x][y].type == Tile::TYPE_NONE; }
    TurnResault GetResault(int symbolsToWin);

    // The tiles holding `symbol` in the order they were set (TYPE_CROSS or TYPE_CIRCLE).
    const std::vector<Tile*>& Moves(int symbol) const;
    const Tile& At(int x, int y) const { return m_Grid[x][y]; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    std::map<int, std::vector<Tile*>> m_Moves;
    TileGrid m_Grid;
    std::vector<Tile*> m_usedTiles;
    std::vector<Tile*> m_allTiles;
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace noughts::ai
