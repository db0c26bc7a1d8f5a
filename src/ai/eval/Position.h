#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace noughts::ai {

// How much a diagonal line cost weighs against a straight one: the cost sums scale the diagonal
// weights by it, and the critical thresholds and the selection of diagonal cells follow.
inline constexpr float kDiagonalFactor = 1.414f;

// One cell of an evaluation board: the cell, its symbol, and the numbers the evaluation routines
// compute for one side. A position's identity is its cell and symbol; the eighteen numbers after
// `type` are its values.
struct Position {
    int x = 0;
    int y = 0;
    int type = 0;
    float costVertical = 0.0f;
    float costHorizontal = 0.0f;
    float costDiagLeft = 0.0f;
    float costDiagRight = 0.0f;
    float costDiagLeftBasic = 0.0f;
    float costDiagRightBasic = 0.0f;
    float costSum = 0.0f;
    float expandVerticalValue = 0.0f;
    float expandHorizontalValue = 0.0f;
    float expandDiagLeftValue = 0.0f;
    float expandDiagRightValue = 0.0f;
    float expandValue = 0.0f;
    int expandDiagLeftWays = 0;
    int expandDiagRightWays = 0;
    int expandVerticalWays = 0;
    int expandHorizontalWays = 0;
    float expandWaysTotal = 0.0f;
    float sumExpandWaysAndCostSum = 0.0f;

    Position Clone() const { return *this; }
    // Same cell and symbol; the values are not compared.
    bool Equals(const Position& other) const {
        return x == other.x && y == other.y && type == other.type;
    }
    bool operator==(const Position& other) const { return Equals(other); }
    int GetHashCode() const;
    // Sets the eighteen values to zero; cell and symbol stay.
    void ClearValues() {
        const Position cell{x, y, type};
        *this = cell;
    }
    std::string ToString() const;

    // Cell and symbol of `a`, values of `a` plus (minus) those of `b`.
    friend Position operator+(const Position& a, const Position& b);
    friend Position operator-(const Position& a, const Position& b);
};

// A key of a position by which selections order and compare cells.
using PositionKey = float Position::*;

}  // namespace noughts::ai

template <>
struct std::hash<noughts::ai::Position> {
    std::size_t operator()(const noughts::ai::Position& p) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned>(p.GetHashCode()));
    }
};
