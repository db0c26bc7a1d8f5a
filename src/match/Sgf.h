#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace noughts::inline match {

// A match as an SGF game record (FF[4], GM[4]): SZ the board, PB and PW the players, RE the
// result, and RL, a property of our own, the run that wins (a record without it is five in a
// row, as gomoku records are). X plays black (B), O white (W); the moves are in the order played.
struct SgfGame {
    int32_t size = 15;
    int32_t link = 5;
    std::vector<int32_t> moves;  // cells, row by row from the top-left
    int32_t opener = 2;          // Define::Pieces of the first move
    std::string playerO = "O";
    std::string playerX = "X";
    // The winner by the referee: 1 O, 2 X, 0 a draw or not finished.
    int32_t winSide = 0;
    bool finished = false;
};

// The longest record ReadSgf reads; a longer text is refused unread.
inline constexpr size_t kMaxSgfBytes = size_t{1} << 20;

std::string WriteSgf(const SgfGame& game);

// The main line of the first game in `text`, refereed move by move by the game's own rules. A
// text that is not an SGF record of five in a row on a board and run we play, whose moves are
// not legal in turn, or that goes on after the end, gives one line saying why.
std::variant<SgfGame, std::string> ReadSgf(std::string_view text);

}  // namespace noughts::match
