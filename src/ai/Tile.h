#pragma once

#include <string>

namespace noughts::ai {

// One cell of the computer's own grid, or a free-standing cell record. The AI codes swap the
// match's piece numbers (O = 1, X = 2): a circle is 2 and a cross is 1; Piece2Tile converts.
struct Tile {
    static constexpr int TYPE_NONE = 0;
    static constexpr int TYPE_CROSS = 1;
    static constexpr int TYPE_CIRCLE = 2;

    int x = 0;
    int y = 0;
    int type = TYPE_NONE;

    Tile() = default;
    Tile(int column, int row, int tileType) : x(column), y(row), type(tileType) {}

    static int Piece2Tile(int piece);
    static int ReverseSymbol(int symbol);
    std::string ToString() const;
};

}  // namespace noughts::ai
