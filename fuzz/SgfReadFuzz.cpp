// Arbitrary bytes as a game record: the reader gives a game or one line, never a crash, a hang,
// a deep recursion or a move the referee would refuse; what it reads writes back and reads again
// as the same game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "engine/services/Log.h"
#include "match/Sgf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        noughts::engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = noughts::ReadSgf(text);
    if (auto* game = std::get_if<noughts::SgfGame>(&read)) {
        auto again = noughts::ReadSgf(noughts::WriteSgf(*game));
        auto* same = std::get_if<noughts::SgfGame>(&again);
        if (same == nullptr || same->moves != game->moves || same->size != game->size ||
            same->link != game->link || same->winSide != game->winSide) {
            std::abort();
        }
    }
    return 0;
}
