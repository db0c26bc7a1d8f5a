/*
 * Gives a cell its hash, its log text and a field-by-field sum and difference. Both operators pass
 * a small lambda to one shared helper, so they cover exactly the same fields.
 */
#include "ai/eval/Position.h"

#include <cstdint>

#include "engine/services/Log.h"

namespace noughts::ai {

namespace {

// Starts from a clone of `a`, so a field not listed here keeps what the clone gave it; a new cost
// or expansion field must be added to take part. Totals such as costSum and expandWaysTotal are
// combined directly, not recomputed from their parts.
template <typename Op>
Position Combine(const Position& a, const Position& b, Op op) {
    Position r = a.Clone();
    r.costVertical = op(a.costVertical, b.costVertical);
    r.costHorizontal = op(a.costHorizontal, b.costHorizontal);
    r.costDiagLeft = op(a.costDiagLeft, b.costDiagLeft);
    r.costDiagRight = op(a.costDiagRight, b.costDiagRight);
    r.costDiagLeftBasic = op(a.costDiagLeftBasic, b.costDiagLeftBasic);
    r.costDiagRightBasic = op(a.costDiagRightBasic, b.costDiagRightBasic);
    r.costSum = op(a.costSum, b.costSum);
    r.expandVerticalValue = op(a.expandVerticalValue, b.expandVerticalValue);
    r.expandHorizontalValue = op(a.expandHorizontalValue, b.expandHorizontalValue);
    r.expandDiagLeftValue = op(a.expandDiagLeftValue, b.expandDiagLeftValue);
    r.expandDiagRightValue = op(a.expandDiagRightValue, b.expandDiagRightValue);
    r.expandValue = op(a.expandValue, b.expandValue);
    r.expandDiagLeftWays = op(a.expandDiagLeftWays, b.expandDiagLeftWays);
    r.expandDiagRightWays = op(a.expandDiagRightWays, b.expandDiagRightWays);
    r.expandVerticalWays = op(a.expandVerticalWays, b.expandVerticalWays);
    r.expandHorizontalWays = op(a.expandHorizontalWays, b.expandHorizontalWays);
    r.expandWaysTotal = op(a.expandWaysTotal, b.expandWaysTotal);
    r.sumExpandWaysAndCostSum = op(a.sumExpandWaysAndCostSum, b.sumExpandWaysAndCostSum);
    return r;
}

}  // namespace

// Depends only on x, y and type, so costs can change without changing the hash. For x = 1, y = 2,
// type = 1: 397 ^ 2 = 399, 399 * 397 = 158403, and 158403 ^ 1 = 158402.
int Position::GetHashCode() const {
    // 32-bit wrapping arithmetic, done unsigned so that overflow is defined.
    uint32_t h = static_cast<uint32_t>(x) * 397u;
    h ^= static_cast<uint32_t>(y);
    h *= 397u;
    h ^= static_cast<uint32_t>(type);
    return static_cast<int32_t>(h);
}

std::string Position::ToString() const {
    return engine::Str("Position x = ", x, ", y = ", y, ", type = ", type);
}

Position operator+(const Position& a, const Position& b) {
    return Combine(a, b, [](auto l, auto r) { return l + r; });
}

// Ways are subtracted like costs, so they can turn negative.
Position operator-(const Position& a, const Position& b) {
    return Combine(a, b, [](auto l, auto r) { return l - r; });
}

}  // namespace noughts::ai
