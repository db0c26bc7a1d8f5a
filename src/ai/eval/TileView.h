#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ai/Tile.h"
#include "ai/eval/Position.h"

namespace noughts::ai {

// A read-only list of cells handed to the board routines, which read only the cells' coordinates
// and symbols. It spans tile values, pointers to grid tiles, or pointers to board positions, so
// callers pass what they hold without building a tile list per move.
class TileView {
public:
    TileView() = default;
    TileView(std::span<const Tile> tiles) : data_(tiles.data()), size_(tiles.size()) {}
    TileView(const std::vector<Tile>& tiles) : TileView(std::span<const Tile>(tiles)) {}
    TileView(std::span<Tile* const> tiles)
        : data_(tiles.data()), size_(tiles.size()), kind_(Kind::TilePointers) {}
    TileView(const std::vector<Tile*>& tiles) : TileView(std::span<Tile* const>(tiles)) {}
    TileView(std::span<Position* const> positions)
        : data_(positions.data()), size_(positions.size()), kind_(Kind::PositionPointers) {}
    TileView(const std::vector<Position*>& positions)
        : TileView(std::span<Position* const>(positions)) {}

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int X(std::size_t i) const { return Get(i, &Tile::x, &Position::x); }
    int Y(std::size_t i) const { return Get(i, &Tile::y, &Position::y); }
    int Type(std::size_t i) const { return Get(i, &Tile::type, &Position::type); }

private:
    enum class Kind { Tiles, TilePointers, PositionPointers };

    int Get(std::size_t i, int Tile::*tileField, int Position::*positionField) const {
        switch (kind_) {
            case Kind::Tiles:
                return static_cast<const Tile*>(data_)[i].*tileField;
            case Kind::TilePointers:
                return static_cast<Tile* const*>(data_)[i]->*tileField;
            case Kind::PositionPointers:
                return static_cast<Position* const*>(data_)[i]->*positionField;
        }
        return 0;
    }

    const void* data_ = nullptr;
    std::size_t size_ = 0;
    Kind kind_ = Kind::Tiles;
};

}  // namespace noughts::ai
