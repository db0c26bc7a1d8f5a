/*
 * Turns floating-point numbers into the shortest text that reads back unchanged, and parses whole
 * texts strictly. In printf_form, ShortestByPrintf gets the fewest digits from ShortestScientific,
 * rewrites them in fixed notation and keeps the shorter text. The functions at the end use
 * std::to_chars and std::from_chars where the library has them, and otherwise forward to
 * printf_form.
 */
#include "engine/services/FloatText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace noughts::engine {
namespace {

// The fewest significant digits (1 to maxDigits) whose scientific text parses back to `value`;
// that text in `sci`.
template <typename T, typename Parse>
int ShortestScientific(T value, int maxDigits, Parse parse, char (&sci)[64]) {
    // "%.*e" puts one digit before the point, hence digits - 1 decimals. For 0.25 one digit does
    // not read back, but "2.5e-01" does, so the answer is 2.
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (parse(sci) == value) {
            return digits;
        }
    }
    // The last try needs no check: 17 digits for a double and 9 for a float are enough to read
    // back exactly.
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    return digits;
}

template <typename T, typename Parse>
std::string ShortestByPrintf(T value, int maxDigits, Parse parse) {
    // NaN equals nothing, itself included, so the digit search could not match it; it is answered
    // before the search.
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // -0 compares equal to 0, so only signbit tells them apart.
    if (value == 0) {
        return std::signbit(value) ? "-0" : "0";
    }
    char sci[64];
    const int digits = ShortestScientific(value, maxDigits, parse, sci);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    // The same digits in fixed notation: as many decimals as they reach below the point.
    char fixed[400];
    // For "2.5e-01" this is 2 - 1 + 1 = 2 decimals, giving "0.25". For "1e+22" it is negative and
    // clamped to 0. The smallest double, 5e-324, needs 324 decimals, which fits in the buffer.
    const int decimals = std::max(0, digits - 1 - exponent);
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    // 1000 stays fixed, as "1e+03" is longer; 100000 becomes "1e+05", 5 characters against 6.
    return std::strlen(fixed) <= std::strlen(sci) ? std::string(fixed) : std::string(sci);
}

}  // namespace

namespace printf_form {

std::string ShortestText(double value) {
    return ShortestByPrintf(value, 17, [](const char* s) { return std::strtod(s, nullptr); });
}

std::string ShortestText(float value) {
    return ShortestByPrintf(value, 9, [](const char* s) { return std::strtof(s, nullptr); });
}

std::optional<double> ParseDouble(std::string_view text) {
    // strtod itself would skip leading blanks and accept a '+' or a hexadecimal number, so these
    // are turned away beforehand.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text[0]))) {
        return std::nullopt;
    }
    std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod does not clear errno on success, so an old ERANGE would otherwise reject a good
    // number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) {
        return std::nullopt;
    }
    return value;
}

}  // namespace printf_form

#if defined(__cpp_lib_to_chars)

namespace {
template <typename T>
std::string ToChars(T value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}
}  // namespace

std::string ShortestText(double value) {
    return ToChars(value);
}

std::string ShortestText(float value) {
    return ToChars(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5x" succeeds with end before
    // the x; comparing end rejects it.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

#else

std::string ShortestText(double value) {
    return printf_form::ShortestText(value);
}

std::string ShortestText(float value) {
    return printf_form::ShortestText(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return printf_form::ParseDouble(text);
}

#endif

}  // namespace noughts::engine
