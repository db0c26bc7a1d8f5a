#pragma once

#include <cmath>
#include <string>

namespace noughts::engine {

// A 2D vector in canvas units (x to the right, y up, as view geometry is written).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }  // per component
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // "(x, y)" with one decimal, the way positions read in log lines.
    std::string ToString() const;
};

}  // namespace noughts::engine
