#pragma once

#include <cstdint>

namespace noughts::ai::master {

// Values of positions for the side to move. A decided game is worth kWin less the number of
// stones on the board when it ends, so a quicker win and a later loss are worth more, and the
// value depends on the position only, not on the path to it (which lets the tables share it).
constexpr int kWin = 10000;
// Values beyond this are decided games; the evaluation stays well inside it.
constexpr int kDecided = kWin - 100;
constexpr int kInfinity = kWin + 1;

constexpr int WinAt(int stonesAtEnd) {
    return kWin - stonesAtEnd;
}
constexpr int LossAt(int stonesAtEnd) {
    return -(kWin - stonesAtEnd);
}

// What a value kept in a search's table is: the position's value, or a bound of it.
constexpr uint8_t kExact = 1;
constexpr uint8_t kLower = 2;
constexpr uint8_t kUpper = 3;

}  // namespace noughts::ai::master
