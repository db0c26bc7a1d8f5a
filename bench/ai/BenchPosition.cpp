#include "bench/ai/BenchPosition.h"

#include <cstdio>
#include <cstdlib>

#include "ai/Tile.h"

namespace noughts::ai {

std::span<const BenchPosition> BenchPositions() {
    static const std::vector<BenchPosition> positions = {
        {"mid1", 3, {"X.O", ".X.", "O.."}},
        {"mid2", 3, {"XO.", ".O.", "..X"}},
        {"mid1", 4, {".....", ".XO..", ".OX..", "...X.", "..O.."}},
        {"mid2", 4, {"..O..", ".XOX.", ".OXO.", "..X..", "O...."}},
        {"mid3", 4, {".....", ".OX..", "..OX.", ".XO..", "....."}},
        {"mid1", 4, {".......", "..O....", "..XOX..", "...XO..", "..O.X..", ".......", "......."}},
        {"mid2", 4, {".......", "...X...", "..OOX..", ".XXO...", "..OX...", "...O...", "......."}},
        {"mid1",
         5,
         {"........", "........", "...OX...", "..XOO...", "...XO...", "...X....", "........",
          "........"}},
        {"mid2",
         5,
         {"........", "..O.....", "..XOX...", "..XOO...", ".OXXO...", "...XO...", "..X.....",
          "........"}},
        {"mid1",
         5,
         {".........", ".........", ".........", "...OX....", "...XO....", "....XO...", ".........",
          ".........", "........."}},
        {"mid2",
         5,
         {".........", ".........", "....O....", "...XOX...", "..OXXO...", "...OXO...", "....X....",
          ".........", "........."}},
        // The circles have already made five in the fifth column (rows 4 to 8): the game is over,
        // and the engines are timed on what they do with a board no move can change.
        {"mid3",
         5,
         {".........", "...O.....", "..XOX....", "..XOOX...", ".OXXOX...", "..OXOO...", "...XO.X..",
          "....O....", "........."}},
        // The circles hold four of the fifth column; the crosses must block at its foot.
        {"mid4",
         5,
         {".........", "...O.....", "..XOX....", "..XOOX...", ".OXXOX...", "..OXOO...", "...XO.X..",
          ".....O...", "........."}},
        // The crosses make an open four on the fifth row and win with the next move.
        {"win2",
         5,
         {".........", ".........", "...O.....", "....O....", "..XXX....", "...O.....", ".....O...",
          ".........", "........."}},
    };
    return positions;
}

const BenchPosition& BenchPositionNamed(std::string_view name) {
    for (const BenchPosition& position : BenchPositions()) {
        if (PositionName(position) == name) {
            return position;
        }
    }
    std::fprintf(stderr, "no bench position is named %.*s\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

int FillGrid(GameEngine& grid, const BenchPosition& position) {
    const int n = position.Size();
    grid.NewGrid(n, n);
    int crosses = 0;
    int circles = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const char c = position.rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (c == 'X') {
                grid.SetGrid(x, y, Tile::TYPE_CROSS);
                ++crosses;
            } else if (c == 'O') {
                grid.SetGrid(x, y, Tile::TYPE_CIRCLE);
                ++circles;
            }
        }
    }
    return circles < crosses ? Tile::TYPE_CIRCLE : Tile::TYPE_CROSS;
}

std::string PositionName(const BenchPosition& position) {
    const std::string n = std::to_string(position.Size());
    return n + "x" + n + "/" + std::to_string(position.link) + "/" + position.name;
}

std::string MoveBenchName(std::string_view engine, const BenchPosition& position) {
    return "BM_Move/" + std::string(engine) + "/" + PositionName(position);
}

}  // namespace noughts::ai
