#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <string>

// Checks of command-line values shared by every subcommand. A value the game cannot use is
// refused while the command line is read, with one line and exit status 2, never taken in a
// changed form or noticed later in the run.
namespace noughts::app {

// The exit status of a refused command line.
inline constexpr int kExitBadCommandLine = 2;

// A whole number from `min` to `max` in decimal digits (a sign, leading zeros), rewritten to its
// plain form so that the conversion after it reads exactly that number (CLI11's own would read
// "010" as octal): give it to an option's transform(), which may rewrite, not to check().
CLI::Validator WholeNumber(int64_t min, uint64_t max);
template <typename T>
CLI::Validator WholeNumberOf(T min = std::numeric_limits<T>::min()) {
    return WholeNumber(static_cast<int64_t>(min),
                       static_cast<uint64_t>(std::numeric_limits<T>::max()));
}

// Any text but the empty one.
CLI::Validator NotEmpty();

// WIDTHxHEIGHT, each side from 1 to kMaxWindowSide.
inline constexpr int kMaxWindowSide = 16384;
CLI::Validator WindowSize();

// An http or https address with a host that can be read (a name, an IPv4 or a bracketed IPv6
// address, an optional port), or a file:/// address: what the downloads will fetch.
CLI::Validator ServerAddress();

// Why `value` is no such address, or an empty text.
std::string ServerAddressProblem(const std::string& value);

// The exit status for a command line that did not parse, with its one line said on stderr; help
// and a subcommand's own failure end as CLI11 ends them.
int ExitForParseError(const CLI::App& app, const CLI::ParseError& error);

}  // namespace noughts::app
