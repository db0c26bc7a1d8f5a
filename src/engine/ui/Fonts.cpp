/*
 * Finds one font file per weight, then opens SDL_ttf fonts from it and caches them by pixel size
 * and weight. The files are looked up once per run, through fontconfig or in a packaged directory
 * depending on the build, and SDL_ttf starts when first needed. Get logs only its first failure.
 * The table owns the fonts it hands out, so callers must not close them.
 */
#include "engine/ui/Fonts.h"

#include <SDL_ttf.h>
#ifndef NOUGHTS_FONT_DIR
#include <fontconfig/fontconfig.h>
#endif

#include <array>
#include <filesystem>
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
        // SDL_ttf has to be running while fonts are closed, so it quits last.
        if (TTF_WasInit() != 0) {
            TTF_Quit();
        }
    }
};
FontTable gFonts;
// Shared by start and open failures, so one log line stands for both.
bool gFailed = false;

#ifdef NOUGHTS_FONT_DIR
// A build that carries its own fonts (the browser's, where there is no fontconfig) finds them in
// this directory under the names Debian's DejaVu package gives them.
std::optional<std::string> Packaged(bool bold) {
    std::filesystem::path file =
        std::filesystem::path(NOUGHTS_FONT_DIR) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    // With an error_code a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        return file.string();
    }
    return std::nullopt;
}
#else
std::optional<std::string> Match(bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // Families are tried in the order they are added, so this one is the fallback.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Both substitutions have to come before FcFontMatch, which expects a pattern already
    // completed from the configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::string> file;
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        path != nullptr) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(reinterpret_cast<const char*>(path), ec)) {
            // The path points into match, so it is copied before that pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}
#endif

// The files fontconfig matches for DejaVu Sans in both weights, asked once: DejaVu is preferred
// by name, and a match that is not it is still a usable sans serif face.
const std::array<std::optional<std::string>, 2>& Found() {
    static const std::array<std::optional<std::string>, 2> found = [] {
        std::array<std::optional<std::string>, 2> files;
#ifdef NOUGHTS_FONT_DIR
        files = {Packaged(false), Packaged(true)};
#else
        // When fontconfig does not start, both entries stay empty and File answers nothing.
        if (FcInit() == FcTrue) {
            files = {Match(false), Match(true)};
            FcFini();  // nothing of it is needed again
        }
#endif
        return files;
    }();
    return found;
}
}  // namespace

std::optional<std::string> Fonts::File(bool bold) {
    return Found()[bold ? 1 : 0];
}

std::optional<std::string> Fonts::Problem() {
    if (!File(false) || !File(true)) {
        return std::string(
            "no usable font: neither DejaVu Sans nor another sans serif face is installed where "
            "fontconfig finds it (install fonts-dejavu-core)");
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return Str("SDL_ttf did not start: ", TTF_GetError());
    }
    // Opens each face once as a trial, so a file that exists but cannot be read as a font is
    // reported too.
    for (bool bold : {false, true}) {
        TTF_Font* probe = TTF_OpenFont(File(bold)->c_str(), 12);
        if (probe == nullptr) {
            return Str("the font ", *File(bold), " cannot be opened: ", TTF_GetError());
        }
        TTF_CloseFont(probe);
    }
    return std::nullopt;
}

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    if (pixelSize < 1) {
        pixelSize = 1;
    }
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = gFonts.find(key); it != gFonts.end()) {
        return it->second;
    }
    // A failed start is not cached: later calls try again, without another log line.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (!gFailed) {
            Log::Error(Str("Fonts: SDL_ttf did not start: ", TTF_GetError()));
            gFailed = true;
        }
        return nullptr;
    }
    const std::optional<std::string> file = File(bold);
    TTF_Font* font = file ? TTF_OpenFont(file->c_str(), pixelSize) : nullptr;
    if (font == nullptr && !gFailed) {
        Log::Error(Str("Fonts: ", Problem().value_or("the font cannot be opened")));
        gFailed = true;
    }
    // Null is stored as well, so a size that failed to open is not tried again.
    gFonts[key] = font;
    return font;
}

}  // namespace noughts::engine
