#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace noughts::engine {

// DejaVu Sans from the system's font package, opened once per pixel size.
class Fonts {
public:
    static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null (logged once) when the font cannot be opened.
    static TTF_Font* Get(int pixelSize, bool bold);
    static void CloseAll();
};

}  // namespace noughts::engine
