/*
 * Keeps a grid of tiles with its placement history and tests it for a finished game. NewGrid has
 * to run first: it creates the tiles, and the lists of all, used and per-symbol tiles then hold
 * pointers into that grid. SetGrid and Undo change tiles and history. GetResault ignores the
 * history, feeds rows, columns and both diagonal directions through one RunScan and stops at the
 * first winning run.
 */
#include "ai/GameEngine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/services/Log.h"

namespace noughts::ai {

namespace {

// Erasing shifts the later entries down, so the list stays in placement order; a tile not in the
// list changes nothing.
void RemoveFirst(std::vector<Tile*>& list, const Tile* tile) {
    auto it = std::find(list.begin(), list.end(), tile);
    if (it != list.end()) {
        list.erase(it);
    }
}

// The run counter shared by every line of the end-of-game test.
class RunScan {
public:
    RunScan(TurnResault& result, int symbolsToWin) : result_(result), toWin_(symbolsToWin) {}

    // Forgets the symbol too, so a run cannot carry on from the end of one line into the next.
    void StartLine() {
        current_ = Tile::TYPE_NONE;
        length_ = 0;
    }

    // Feeds the next tile of the line; true once a run of the winning length is complete.
    bool Feed(const Tile& tile) {
        if (tile.type == current_) {
            if (tile.type == Tile::TYPE_NONE) {
                current_ = Tile::TYPE_NONE;
                return false;
            }
            // The scan stops at a full run, so length_ is still below toWin_ here and the index
            // fits the list. For a win of 3, X X O fills slots 0 and 1, and O then starts again at
            // slot 0.
            result_.tiles[length_] = Tile(tile.x, tile.y, tile.type);
            ++length_;
            if (length_ == toWin_) {
                result_.completed = true;
                return true;
            }
            return false;
        }
        length_ = 0;
        current_ = tile.type;
        if (tile.type != Tile::TYPE_NONE) {
            result_.tiles[0] = Tile(tile.x, tile.y, tile.type);
            length_ = 1;
        }
        return false;
    }

private:
    TurnResault& result_;
    int toWin_;
    int current_ = Tile::TYPE_NONE;
    int length_ = 0;
};

}  // namespace

GameEngine::GameEngine() = default;

void GameEngine::NewGrid(int width, int height) {
    assert(width > 0 && height > 0 && "a grid needs at least one cell");
    m_Width = width;
    m_Height = height;
    m_Grid.assign(width, std::vector<Tile>(height));
    m_usedTiles = {};
    // Creates both entries, which Moves expects to find even before a stone is placed.
    m_Moves[Tile::TYPE_CIRCLE] = {};
    m_Moves[Tile::TYPE_CROSS] = {};
    m_allTiles = {};
    m_allTiles.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            m_Grid[x][y] = Tile(x, y, Tile::TYPE_NONE);
            // The columns have their final size by now, so these addresses hold until the grid is
            // built again.
            m_allTiles.push_back(&m_Grid[x][y]);
        }
    }
}

void GameEngine::SetGrid(int x, int y, int type) {
    assert(x >= 0 && x < m_Width && y >= 0 && y < m_Height && "SetGrid outside the grid");
    Tile& tile = m_Grid[x][y];
    if (engine::Log::Enabled()) {
        engine::Log::Info(engine::Str("SetGrid x = ", x, ", y = ", y, ", type = ", type));
        engine::Log::Info(engine::Str("SetGrid ", tile.ToString()));
    }
    const bool tileEmpty = tile.type == Tile::TYPE_NONE;
    const bool typeIsSymbol = type != Tile::TYPE_NONE;
    if (tileEmpty && typeIsSymbol) {
        tile.type = type;
        m_Moves[type].push_back(&tile);
        m_usedTiles.push_back(&tile);
    } else if (!tileEmpty && typeIsSymbol) {
        tile.type = type;
    } else if (!tileEmpty && !typeIsSymbol) {
        // The list is chosen by the old symbol, so the type is cleared last.
        RemoveFirst(m_Moves[tile.type], &tile);
        RemoveFirst(m_usedTiles, &tile);
        tile.type = Tile::TYPE_NONE;
    }
}

std::vector<Tile*> GameEngine::GetEmptyTiles() const {
    std::vector<Tile*> out;
    GetEmptyTiles(out);
    return out;
}

void GameEngine::GetEmptyTiles(std::vector<Tile*>& out) const {
    out.clear();
    for (Tile* tile : m_allTiles) {
        if (tile->type == Tile::TYPE_NONE) {
            out.push_back(tile);
        }
    }
}

void GameEngine::Reset() {
    NewGrid(m_Width, m_Height);
}

std::optional<Tile> GameEngine::Undo() {
    if (m_usedTiles.empty()) {
        return std::nullopt;
    }
    Tile* tile = m_usedTiles.back();
    RemoveFirst(m_Moves[tile->type], tile);
    m_usedTiles.pop_back();
    // Copied before the tile is cleared, so the caller still learns which symbol was taken back.
    Tile copy(tile->x, tile->y, tile->type);
    tile->type = Tile::TYPE_NONE;
    return copy;
}

std::optional<Tile> GameEngine::UndoPreview() const {
    if (m_usedTiles.empty()) {
        return std::nullopt;
    }
    const Tile* tile = m_usedTiles.back();
    return Tile(tile->x, tile->y, tile->type);
}

const std::vector<Tile*>& GameEngine::Moves(int symbol) const {
    auto it = m_Moves.find(symbol);
    assert(it != m_Moves.end() && "Moves: ask for TYPE_CROSS or TYPE_CIRCLE after NewGrid");
    return it->second;
}

TurnResault GameEngine::GetResault(int symbolsToWin) {
    assert(symbolsToWin >= 2 && "a winning run has at least two tiles");
    TurnResault result;
    // Feed writes by index, so the list gets its full length now. Without a win it may hold
    // leftovers of shorter runs.
    result.tiles.assign(symbolsToWin, Tile(0, 0, 0));
    RunScan scan(result, symbolsToWin);
    const int w = m_Width;
    const int h = m_Height;

    for (int y = 0; y < h; ++y) {
        scan.StartLine();
        for (int x = 0; x < w; ++x) {
            if (scan.Feed(m_Grid[x][y])) {
                return result;
            }
        }
    }
    for (int x = 0; x < w; ++x) {
        scan.StartLine();
        for (int y = 0; y < h; ++y) {
            if (scan.Feed(m_Grid[x][y])) {
                return result;
            }
        }
    }
    // Here s is x + y. On a 3 x 3 grid, s = 3 takes y from 2 down to 1, the cells (1, 2) and (2,
    // 1).
    for (int s = 0; s <= w + h - 2; ++s) {
        scan.StartLine();
        for (int y = std::min(s, h - 1); y >= std::max(0, s - w + 1); --y) {
            if (scan.Feed(m_Grid[s - y][y])) {
                return result;
            }
        }
    }
    // Main diagonals: the same walk over the grid turned a quarter left, whose width is h.
    TileRefGrid rotated = DiagonalIterator::RotateMatrixCounterClockwise(m_Grid);
    for (int s = 0; s <= w + h - 2; ++s) {
        scan.StartLine();
        for (int j = std::min(s, w - 1); j >= std::max(0, s - h + 1); --j) {
            if (scan.Feed(*rotated[s - j][j])) {
                // The turned walk runs up from the bottom right, (2, 2), (1, 1), (0, 0) on a 3 x 3
                // grid; reversing lists the run from the top left.
                std::reverse(result.tiles.begin(), result.tiles.end());
                return result;
            }
        }
    }
    // Reached only without a winning run, so a last stone that both wins and fills the grid is no
    // draw.
    result.draw = std::none_of(m_allTiles.begin(), m_allTiles.end(),
                               [](const Tile* t) { return t->type == Tile::TYPE_NONE; });
    return result;
}

}  // namespace noughts::ai
