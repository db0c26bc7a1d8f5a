#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace noughts::inline match {

// Cells written as game records write them: the column as a letter from the left (a, b, ...),
// the row as a number from the bottom (1, 2, ...). On 9x9 the centre, cell 40, is "e5"; the
// top-left cell of a 3x3 board, cell 0, is "a3".
std::string CellName(int32_t cell, int32_t rowNum);
// The cell a name gives on a board of `rowNum`; nothing for a name off the board.
std::optional<int32_t> ParseCellName(std::string_view name, int32_t rowNum);

// The side of each move of a match opened by `opener`: the sides alternate.
int32_t SideOfMove(size_t moveIndex, int32_t opener);

// "1. X e5  2. O d4  3. X f6": the moves numbered from 1, each with its side.
std::string MoveListText(const std::vector<int32_t>& moves, int32_t rowNum, int32_t opener);

}  // namespace noughts::match
