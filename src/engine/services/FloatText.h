#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace noughts::engine {

// Floating-point numbers as text, as std::to_chars writes them and std::from_chars reads them.
// Where the standard library lacks the floating-point forms of those (the browser build's), the
// same texts come from printf and strtod.

// The shortest text that reads back as exactly `value`: fixed or scientific, whichever is
// shorter (fixed on a tie), "inf", "-inf" and "nan" for those.
std::string ShortestText(double value);
std::string ShortestText(float value);

// A whole text that is a decimal number (no leading blanks, no '+', no hexadecimal), or nothing;
// also nothing when it is out of a double's range.
std::optional<double> ParseDouble(std::string_view text);

// The printf and strtod forms themselves, compiled everywhere so that tests compare them with
// the standard library's.
namespace printf_form {
std::string ShortestText(double value);
std::string ShortestText(float value);
std::optional<double> ParseDouble(std::string_view text);
}  // namespace printf_form

}  // namespace noughts::engine
