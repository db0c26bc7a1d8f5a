#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ai/GameEngine.h"

namespace noughts::ai {

// A fixed position for the move benchmarks and the behaviour signature, drawn as rows from the
// top: 'X' a cross, 'O' a circle, '.' empty. The board side is the number of rows.
struct BenchPosition {
    const char* name;
    int link;
    std::vector<std::string_view> rows;

    int Size() const { return static_cast<int>(rows.size()); }
};

// Every fixed position, one table for all the benchmarks and the signature. A board size and run
// name each position once.
std::span<const BenchPosition> BenchPositions();

// The position of that PositionName; an unknown name is a benchmark's error and aborts.
const BenchPosition& BenchPositionNamed(std::string_view name);

// Sizes `grid` for the position and places its pieces. Answers the side to move: the side with
// fewer pieces, the crosses when both have as many.
int FillGrid(GameEngine& grid, const BenchPosition& position);

// "<N>x<N>/<link>/<position>".
std::string PositionName(const BenchPosition& position);
// "BM_Move/<engine>/<N>x<N>/<link>/<position>".
std::string MoveBenchName(std::string_view engine, const BenchPosition& position);

}  // namespace noughts::ai
