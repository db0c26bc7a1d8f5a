#include "engine/ui/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/services/Log.h"

namespace noughts::engine {

std::optional<std::string> SavePng(SDL_Surface* surface, const std::filesystem::path& png) {
    SDL_RWops* out = SDL_RWFromFile(png.string().c_str(), "wb");
    if (out == nullptr) {
        return Str("cannot write ", png.string(), ": ", SDL_GetError());
    }
    // The stream is closed here, not by the writer: a write the system only refuses when the
    // buffered bytes are flushed shows up in the close.
    const bool written = IMG_SavePNG_RW(surface, out, 0) == 0;
    std::string error = written ? std::string{} : std::string(IMG_GetError());
    if (SDL_RWclose(out) != 0 && error.empty()) {
        error = SDL_GetError();
    }
    if (!error.empty()) {
        return Str("cannot write ", png.string(), ": ", error);
    }
    return std::nullopt;
}

}  // namespace noughts::engine
