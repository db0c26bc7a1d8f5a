// Arbitrary manager sessions, one command per line, through one engine-protocol session: every
// line gets its answer or an error line, never a crash, a hang or a move off the board.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "app/tools/Brain.h"
#include "engine/services/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        noughts::engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    // A fresh session for each input: what one input starts cannot leak into the next.
    noughts::app::Brain brain(noughts::app::EngineKind::easy, 5);
    std::ostringstream out;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        size_t end = text.find('\n');
        if (!brain.HandleLine(text.substr(0, end), out)) {
            break;
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return 0;
}
