#include "ai/eval/Position.h"

#include <cstdint>

#include "engine/services/Log.h"

namespace noughts::ai {

namespace {

template <typename Op>
Position Combine(const Position& a, const Position& b, Op op) {
    Position r = a.Clone();
    r._CostVertical = op(a._CostVertical, b._CostVertical);
    r._CostHorizontal = op(a._CostHorizontal, b._CostHorizontal);
    r._CostDiagLeft = op(a._CostDiagLeft, b._CostDiagLeft);
    r._CostDiaglRight = op(a._CostDiaglRight, b._CostDiaglRight);
    r._CostDiagLeftBasic = op(a._CostDiagLeftBasic, b._CostDiagLeftBasic);
    r._CostDiagRightBasic = op(a._CostDiagRightBasic, b._CostDiagRightBasic);
    r._CostSum = op(a._CostSum, b._CostSum);
    r._ExpandVerticalValue = op(a._ExpandVerticalValue, b._ExpandVerticalValue);
    r._ExpandHorizontalValue = op(a._ExpandHorizontalValue, b._ExpandHorizontalValue);
    r._ExpandDiagLeftValue = op(a._ExpandDiagLeftValue, b._ExpandDiagLeftValue);
    r._ExpandDiagRightValue = op(a._ExpandDiagRightValue, b._ExpandDiagRightValue);
    r._ExpandValue = op(a._ExpandValue, b._ExpandValue);
    r._ExpandDiagLeftWays = op(a._ExpandDiagLeftWays, b._ExpandDiagLeftWays);
    r._ExpandDiagRightWays = op(a._ExpandDiagRightWays, b._ExpandDiagRightWays);
    r._ExpandVerticalWays = op(a._ExpandVerticalWays, b._ExpandVerticalWays);
    r._ExpandHorizontalWays = op(a._ExpandHorizontalWays, b._ExpandHorizontalWays);
    r._ExpandWaysTotal = op(a._ExpandWaysTotal, b._ExpandWaysTotal);
    r._SumExpandWaysAndCostSum = op(a._SumExpandWaysAndCostSum, b._SumExpandWaysAndCostSum);
    return r;
}

}  // namespace

int Position::GetHashCode() const {
    // 32-bit wrapping arithmetic, done unsigned so that overflow is defined.
    uint32_t h = static_cast<uint32_t>(_X) * 397u;
    h ^= static_cast<uint32_t>(_Y);
    h *= 397u;
    h ^= static_cast<uint32_t>(_Type);
    return static_cast<int32_t>(h);
}

std::string Position::ToString() const {
    return engine::Str("Position x = ", _X, ", y = ", _Y, ", type = ", _Type);
}

Position operator+(const Position& a, const Position& b) {
    return Combine(a, b, [](auto l, auto r) { return l + r; });
}

Position operator-(const Position& a, const Position& b) {
    return Combine(a, b, [](auto l, auto r) { return l - r; });
}

}  // namespace noughts::ai
