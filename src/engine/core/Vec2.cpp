/*
 * Writes a vector as text, so {1.5, -3} reads "(1.5, -3.0)".
 */
#include "engine/core/Vec2.h"

#include <cstdio>

namespace noughts::engine {

std::string Vec2::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(x), static_cast<double>(y));
    return buf;
}

}  // namespace noughts::engine
