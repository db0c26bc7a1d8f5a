/*
 * Sends each log line to stderr or the browser console, to a size-capped file and to the attached
 * captures. Log::Write checks the enabled flag, escapes control characters, then takes one mutex
 * and hands the same text to the sinks in turn. The file sink counts its bytes and moves the full
 * file aside before a line that would not fit. Captures add and remove themselves under the same
 * mutex.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In the browser the page's console takes the lines at their own levels (stderr would make
// every line an error there).
EM_JS(void, noughts_console_line, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level === 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.log(line);
});
#endif

namespace noughts::engine {

namespace {

// The log file and the older one it is moved to when it is full.
struct LogFile {
    std::filesystem::path path;
    std::uintmax_t cap = Log::kFileCap;
    // Bytes counted against the cap: the file's size when opened, then every line written
    // since it was opened or rotated.
    std::uintmax_t size = 0;
    std::ofstream out;

    void Open(const std::filesystem::path& to, std::uintmax_t capBytes) {
        // Opening a stream that is already open fails, so the old file is closed first.
        if (out.is_open()) {
            out.close();
        }
        path = to;
        cap = capBytes;
        if (path.empty()) {
            return;
        }
        out.open(path, std::ios::app);
        if (!out.is_open()) {
            // Goes straight to stderr: the caller holds the log's mutex, and Log::Write would try
            // to lock it again.
            std::cerr << "error: cannot write the log file " << path.string() << '\n';
            return;
        }
        std::error_code ec;
        // Lines left by an earlier run count against the cap, since the file is opened for
        // appending.
        size = std::filesystem::file_size(path, ec);
        if (ec) {
            size = 0;
        }
    }

    void Write(std::string_view tag, std::string_view line) {
        if (!out.is_open()) {
            return;
        }
        // The 1 is for the newline.
        const std::uintmax_t bytes = tag.size() + line.size() + 1;
        // With a cap of 100 and 90 bytes counted, a line of 11 bytes rotates and one of 10 does
        // not. An empty count never rotates, so a line longer than the cap is still written.
        if (size > 0 && size + bytes > cap) {
            Rotate();
        }
        out << tag << line << '\n';
        // Flushed per line so that the lines before a crash of the program are already out of the
        // stream's buffer.
        out.flush();
        size += bytes;
    }

    // The stream stays on the full file until a new one is open, so no line is lost whichever
    // step fails; either failure counts as a rotation, so it is retried a cap's worth later
    // instead of at every line.
    void Rotate() {
        std::filesystem::path older = path;
        older += ".1";
        std::error_code ec;
        std::filesystem::rename(path, older, ec);
        size = 0;
        if (ec) {
            std::cerr << "error: cannot move the log file " << path.string() << " to "
                      << older.string() << ": " << ec.message() << '\n';
            return;
        }
        std::ofstream next(path, std::ios::app);
        if (!next.is_open()) {
            std::cerr << "error: cannot start a new log file " << path.string()
                      << "; writing on in " << older.string() << '\n';
            return;
        }
        // Replacing the stream closes the renamed file.
        out = std::move(next);
    }
};

struct LogState {
    // Guards the members below; the enabled flag is kept apart as an atomic.
    std::mutex mutex;
    bool toStderr = true;
    LogFile file;
    // Not owning: each capture lists itself when built and leaves when destroyed.
    std::vector<LogCapture*> captures;
};

std::atomic<bool> gEnabled{true};

// Built on first use, so logging works even from another file's static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Unknown";
}

namespace {

bool IsControl(char c) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass as below
    // 0x20 without the cast.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
}

std::string Escaped(std::string_view line) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(line.size() + 8);
    for (const char c : line) {
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (IsControl(c)) {
                    const auto b = static_cast<unsigned char>(c);
                    out += "\\x";
                    // High half first, then low: byte 0x1b gives the digits 1 and b, so the line
                    // shows \x1b.
                    out += kHex[b >> 4];
                    out += kHex[b & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

}  // namespace

std::string OutsideText(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // Cut on a character's first byte, so the cut leaves no half of a UTF-8 sequence.
    std::size_t cut = maxBytes;
    // Continuation bytes have the form 10xxxxxx. With a limit of 200 and a two-byte character at
    // 199 and 200, the cut steps back to 199 and drops it whole. Indexing at cut is valid because
    // the text is longer than maxBytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) {
        --cut;
    }
    return Str(text.substr(0, cut), "… (", text.size(), " bytes)");
}

void Log::Write(LogLevel level, std::string_view rawLine) {
    // Tested before the escaping and the lock, so a muted log costs one atomic read.
    if (!gEnabled.load(std::memory_order_relaxed)) {
        return;
    }
    std::string escaped;
    std::string_view line = rawLine;
    // Copies only a line that needs escapes; otherwise the view still points at the caller's text.
    // The escaped string is declared outside the block because the view may refer to it until the
    // end.
    if (std::any_of(rawLine.begin(), rawLine.end(), IsControl)) {
        escaped = Escaped(rawLine);
        line = escaped;
    }
    LogState& s = State();
    // Held across all sinks, so lines from several threads do not mix and arrive in the same order
    // everywhere.
    std::lock_guard lock(s.mutex);
    const char* tag = level == LogLevel::Info      ? ""
                      : level == LogLevel::Warning ? "warning: "
                                                   : "error: ";
    if (s.toStderr) {
#ifdef __EMSCRIPTEN__
        noughts_console_line(static_cast<int>(level), Str(tag, line).c_str());
#else
        std::cerr << tag << line << '\n';
#endif
    }
    s.file.Write(tag, line);
    for (LogCapture* capture : s.captures) {
        capture->Add({level, std::string(line)});
    }
}

void Log::SetFile(const std::filesystem::path& path, std::uintmax_t cap) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.Open(path, cap);
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

void Log::SetEnabled(bool on) {
    gEnabled.store(on, std::memory_order_relaxed);
}

bool Log::Enabled() {
    return gEnabled.load(std::memory_order_relaxed);
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a write in progress, so no line is added to a capture that is going away.
    std::lock_guard lock(State().mutex);
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void LogCapture::Add(LogLine line) {
    lines_.push_back(std::move(line));
    // Drops one line for each one added over the limit, so the count stays at kMaxLines.
    if (lines_.size() > kMaxLines) {
        lines_.pop_front();
        ++dropped_;
    }
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace noughts::engine
