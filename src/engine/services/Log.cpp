#include "engine/services/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace noughts::engine {

namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::ofstream file;
    std::vector<LogCapture*> captures;
};

std::atomic<bool> gEnabled{true};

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

void Log::Write(LogLevel level, std::string_view line) {
    if (!gEnabled.load(std::memory_order_relaxed)) {
        return;
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* tag = level == LogLevel::Info      ? ""
                      : level == LogLevel::Warning ? "warning: "
                                                   : "error: ";
    if (s.toStderr) {
        std::cerr << tag << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << tag << line << '\n';
        s.file.flush();
    }
    for (LogCapture* capture : s.captures) {
        capture->lines_.push_back({level, std::string(line)});
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) {
        s.file.close();
    }
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        std::cerr << "error: cannot write the log file " << path.string() << '\n';
    }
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
    std::lock_guard lock(State().mutex);
    auto& list = State().captures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace noughts::engine
