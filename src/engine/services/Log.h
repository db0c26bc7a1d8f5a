#pragma once

#include <deque>

#include <charconv>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/services/FloatText.h"

namespace noughts::engine {

enum class LogLevel { Info, Warning, Error };
std::string_view ToString(LogLevel level);

// The engine's log. A line is one line: control characters in it are written as escapes
// (\r, \n, \t, \0, \xNN). Lines go to stderr, to a file in the data directory once one is set, and
// to every capture attached (tests read those). Benchmarks turn all sinks off with
// SetEnabled(false).
class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // The size at which the log file is moved aside.
    static constexpr std::uintmax_t kFileCap = 1024 * 1024;

    // Appends every later line to `path` (created when missing); an empty path ends the file
    // sink. An unwritable file is reported once on stderr and the log carries on without it.
    //
    // The file is capped at `cap` bytes, its size when opened included: a line that would take
    // it past the cap first renames it to "<path>.1", replacing the older file, and a new file
    // takes that line. Lines are never split, so only a single line longer than the cap makes a
    // file larger. A rename that fails is reported on stderr and the lines go on into the same
    // file; the rename is tried again once another cap's worth has been written.
    static void SetFile(const std::filesystem::path& path, std::uintmax_t cap = kFileCap);
    static void SetStderr(bool on);
    // false: nothing is formatted onwards from this call; every sink, captures included, is muted.
    static void SetEnabled(bool on);
    static bool Enabled();
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Records the lines written while it lives. Captures nest; each sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines kept: the newest kMaxLines (a long run drops the oldest, counted in dropped()).
    static constexpr size_t kMaxLines = 200000;
    const std::deque<LogLine>& Lines() const { return lines_; }
    size_t dropped() const { return dropped_; }
    bool Contains(std::string_view text) const;  // some line holds `text`
    size_t Count(std::string_view text) const;   // lines holding `text`
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    void Add(LogLine line);
    std::deque<LogLine> lines_;
    size_t dropped_ = 0;
};

// Text that came from outside (a server's names, addresses, bodies), cut for a log line: at most
// `maxBytes` of it, and when it was longer, how long it was. Control characters need no care
// here: Log::Write shows every one as an escape, so no text can forge or break a line.
std::string OutsideText(std::string_view text, std::size_t maxBytes = 200);

// Text of one value in a log line: integers in decimal, booleans as True/False, enumerations by
// the name their `ToString` (found by argument-dependent lookup) gives, floats in their shortest
// round-trip form.
template <typename T>
void AppendLogValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        out += ToString(value);
    } else if constexpr (std::is_integral_v<T>) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, end);
    } else if constexpr (std::is_floating_point_v<T>) {
        out += ShortestText(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else {
        out += value.ToString();
    }
}

// Concatenates literal texts and values the way log lines are built:
// Log::Info(Str("PlayStep winCell = ", cell, ", winSide = ", side)).
template <typename... Parts>
std::string Str(const Parts&... parts) {
    std::string out;
    (AppendLogValue(out, parts), ...);
    return out;
}

}  // namespace noughts::engine
