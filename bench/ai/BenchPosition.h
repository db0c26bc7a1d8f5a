#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ai/GameEngine.h"

namespace noughts::ai {

// A fixed position for the move benchmarks, drawn as rows from the top: 'X' a cross, 'O' a
// circle, '.' empty. The board side is the number of rows.
struct BenchPosition {
    const char* name;
    int link;
    std::vector<std::string_view> rows;

    int Size() const { return static_cast<int>(rows.size()); }
};

// Sizes `grid` for the position and places its pieces. Answers the side to move: the side with
// fewer pieces, the crosses when both have as many.
int FillGrid(GameEngine& grid, const BenchPosition& position);

// "BM_Move/<engine>/<N>x<N>/<link>/<position>".
std::string MoveBenchName(std::string_view engine, const BenchPosition& position);

}  // namespace noughts::ai
