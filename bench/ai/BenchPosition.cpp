#include "bench/ai/BenchPosition.h"

#include "ai/Tile.h"

namespace noughts::ai {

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

std::string MoveBenchName(std::string_view engine, const BenchPosition& position) {
    const std::string n = std::to_string(position.Size());
    return "BM_Move/" + std::string(engine) + "/" + n + "x" + n + "/" +
           std::to_string(position.link) + "/" + position.name;
}

}  // namespace noughts::ai
