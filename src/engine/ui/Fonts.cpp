#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>

#include <map>

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {
// Closed at exit so that the fonts' memory goes back before leak checkers look.
struct FontTable : std::map<std::pair<int, bool>, TTF_Font*> {
    ~FontTable() {
        for (auto& [key, font] : *this) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
        if (TTF_WasInit() != 0) {
            TTF_Quit();
        }
    }
};
FontTable gFonts;
bool gFailed = false;
}  // namespace

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    if (pixelSize < 1) {
        pixelSize = 1;
    }
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = gFonts.find(key); it != gFonts.end()) {
        return it->second;
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (!gFailed) {
            Log::Error(Str("Fonts: SDL_ttf did not start: ", TTF_GetError()));
            gFailed = true;
        }
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (font == nullptr && !gFailed) {
        Log::Error(Str("Fonts: cannot open ", bold ? kBold : kRegular, ": ", TTF_GetError()));
        gFailed = true;
    }
    gFonts[key] = font;
    return font;
}

void Fonts::CloseAll() {
    for (auto& [key, font] : gFonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    gFonts.clear();
}

}  // namespace noughts::engine
