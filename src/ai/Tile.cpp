/*
 * Converts piece numbers to tile types and swaps the two symbols. Piece 1 becomes tile 2, and
 * piece 2 becomes tile 1.
 */
#include "ai/Tile.h"

#include "engine/services/Log.h"

namespace noughts::ai {

int Tile::Piece2Tile(int piece) {
    switch (piece) {
        case 1:
            return TYPE_CIRCLE;
        case 2:
            return TYPE_CROSS;
        default:
            return TYPE_NONE;
    }
}

int Tile::ReverseSymbol(int symbol) {
    if (symbol == TYPE_CROSS) {
        return TYPE_CIRCLE;
    }
    if (symbol == TYPE_CIRCLE) {
        return TYPE_CROSS;
    }
    // An empty or unknown symbol comes back unchanged, so it has no distinct opponent.
    return symbol;
}

std::string Tile::ToString() const {
    return engine::Str("Tile x = ", x, ", Y = ", y, ", Type = ", type);
}

}  // namespace noughts::ai
