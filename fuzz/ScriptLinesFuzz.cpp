// Arbitrary script lines run against the whole headless game: each line runs or answers what
// failed, never a crash. Lines that would only let long stretches of time pass are cut short, so
// the fuzzer spends its time on the reader rather than on frames.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/headless/Harness.h"
#include "app/headless/ScriptRunner.h"
#include "engine/services/Log.h"

namespace {

bool LongWait(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r')) {
        line.remove_prefix(1);
    }
    for (std::string_view cmd : {"wait", "pause", "frames"}) {
        if (line.rfind(cmd, 0) == 0) {
            std::string_view rest = line.substr(cmd.size());
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
                rest.remove_prefix(1);
            }
            double v = 0;
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
            return ec != std::errc{} || v > 2;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<noughts::app::Harness> harness = [] {
        noughts::engine::Log::SetEnabled(false);
        return std::make_unique<noughts::app::Harness>();
    }();
    std::string_view line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string_view::npos || LongWait(line)) {
        return 0;
    }
    std::string_view head = line;
    while (!head.empty() && (head.front() == ' ' || head.front() == '\t' || head.front() == '\r')) {
        head.remove_prefix(1);
    }
    if (head.rfind("screenshot", 0) == 0) {
        return 0;  // writes files wherever the line says: not what is fuzzed here
    }
    noughts::app::ScriptRunner runner(*harness);
    bool quit = false;
    runner.RunLine(line, quit);
    if (harness->QuitRequested()) {
        harness.reset();  // a fresh game for the next input
        harness = std::make_unique<noughts::app::Harness>();
    }
    return 0;
}
