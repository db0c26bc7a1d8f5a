/*
 * Parses a decimal integer strictly, trimming the blanks, taking one sign and then accepting
 * nothing but digits.
 */
#include "engine/services/Utils.h"

#include <algorithm>
#include <cstdint>

namespace noughts::engine {

int Utils::ParserInt(std::string_view text, int defVal) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return defVal;
    }
    // Any number of digits (leading zeros too); the value stops growing once it is out of range.
    constexpr int64_t kBeyond = int64_t{INT32_MAX} + 2;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return defVal;
        }
        // The cap, 2147483649, is out of range with either sign, yet leaves 2147483648 intact so
        // that "-2147483648" parses. Once reached it holds for all further digits, so the 64-bit
        // product cannot overflow.
        value = std::min(value * 10 + (c - '0'), kBeyond);
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return defVal;
    }
    return static_cast<int>(value);
}

}  // namespace noughts::engine
