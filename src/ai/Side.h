#pragma once

#include <cstdint>

namespace noughts::ai {

// A side of the match, or no side (an empty cell). The numbers are the referee's piece codes,
// so its stored cells, records and the engine protocol read as sides unchanged.
enum class Side : uint8_t { None = 0, O = 1, X = 2 };

// The other side; no side stays no side.
constexpr Side Opponent(Side side) {
    return side == Side::O ? Side::X : side == Side::X ? Side::O : Side::None;
}

// The piece code the referee stores for `side`.
constexpr int PieceOf(Side side) {
    return static_cast<int>(side);
}

// The side of a stored piece code; any other number is no side.
constexpr Side SideOf(int piece) {
    return piece == PieceOf(Side::O) ? Side::O : piece == PieceOf(Side::X) ? Side::X : Side::None;
}

}  // namespace noughts::ai
