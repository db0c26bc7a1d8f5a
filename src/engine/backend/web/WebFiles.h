#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace noughts::engine {

// Files between the page and the player, where the game has no folder of its own to offer: a
// download of bytes the game made, and a file the player picks with the browser's file picker.
class WebFiles {
public:
    // Offers `bytes` as a download named `name` (a Blob behind a link that says so).
    static void Download(const std::string& name, const std::string& bytes,
                         const std::string& type);

    // Opens the browser's file picker for files that match `accept` (".sgf"); once the player
    // has chosen, the file is read when it is no larger than `maxBytes`, else only its size is
    // told. Needs the player's press or key of this moment, as browsers want for a picker. A
    // second call forgets the first one's file.
    static void Pick(const std::string& accept, size_t maxBytes);

    struct Picked {
        std::string name;  // as the player's system names it: outside input
        size_t size = 0;
        std::optional<std::string> bytes;  // empty when the file was larger than asked or unread
        std::string problem;               // why it could not be read, when the browser said
    };
    // The file picked since Pick, handed out once; nothing before the player chose (or when
    // the picker was closed without a choice).
    static std::optional<Picked> TakePicked();
    // Forgets a pick not yet taken (and any answer of a picker still open).
    static void Forget();
};

}  // namespace noughts::engine
