#pragma once

#include <optional>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace noughts::engine {

// The game's font, DejaVu Sans where it is installed, found through fontconfig (the closest sans
// serif face otherwise), opened once per pixel size.
class Fonts {
public:
    // Null (logged once) when no font can be opened.
    static TTF_Font* Get(int pixelSize, bool bold);
    // The font file for the regular or bold face, or why there is none usable.
    static std::optional<std::string> File(bool bold);
    // One line saying why no text could be drawn, or nothing when both faces are usable.
    static std::optional<std::string> Problem();
};

}  // namespace noughts::engine
