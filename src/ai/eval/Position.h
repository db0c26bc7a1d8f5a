#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace noughts::ai {

// One cell of an evaluation board: the cell, its symbol, and the numbers the evaluation routines
// compute for one side. A position's identity is its cell and symbol; the eighteen numbers after
// `_Type` are its values.
struct Position {
    int _X = 0;
    int _Y = 0;
    int _Type = 0;
    float _CostVertical = 0.0f;
    float _CostHorizontal = 0.0f;
    float _CostDiagLeft = 0.0f;
    float _CostDiaglRight = 0.0f;
    float _CostDiagLeftBasic = 0.0f;
    float _CostDiagRightBasic = 0.0f;
    float _CostSum = 0.0f;
    float _ExpandVerticalValue = 0.0f;
    float _ExpandHorizontalValue = 0.0f;
    float _ExpandDiagLeftValue = 0.0f;
    float _ExpandDiagRightValue = 0.0f;
    float _ExpandValue = 0.0f;
    int _ExpandDiagLeftWays = 0;
    int _ExpandDiagRightWays = 0;
    int _ExpandVerticalWays = 0;
    int _ExpandHorizontalWays = 0;
    float _ExpandWaysTotal = 0.0f;
    float _SumExpandWaysAndCostSum = 0.0f;

    Position Clone() const { return *this; }
    // Same cell and symbol; the values are not compared.
    bool Equals(const Position& other) const {
        return _X == other._X && _Y == other._Y && _Type == other._Type;
    }
    bool operator==(const Position& other) const { return Equals(other); }
    int GetHashCode() const;
    // Sets the eighteen values to zero; cell and symbol stay.
    void ClearValues() {
        const Position cell{_X, _Y, _Type};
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
