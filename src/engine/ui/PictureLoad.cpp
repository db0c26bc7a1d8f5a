/*
 * Turns encoded bytes or a file into a Picture, or into a text saying why not. The three off-loop
 * functions first prepare the decoders on the calling thread, then hand OffLoop a closure owning
 * its input and a copy of the bounds. Each closure ends in DecodePicture, which checks the bytes
 * before decoding and the real size after.
 */
#include "engine/ui/PictureLoad.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {

// SDL_image sets its decoders up on first use, which is not safe from two threads at once:
// done here, on the thread that starts the work.
void PrepareDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::string ReadFile(const std::string& path, std::size_t cap, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return {};
    }
    std::string bytes;
    // One byte more than the cap is asked for, so an oversized file shows by its length: with a
    // cap of 1000, a 5000-byte file comes back as 1001 bytes without being read whole. An empty
    // file gives an empty string and no error.
    bytes.resize(cap + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Work for a worker thread: SDL keeps its error text per thread, and frees it only for its own
// threads unless told.
template <typename Work>
auto OnWorker(Work work) {
    return [work = std::move(work)]() mutable {
        auto result = work();
        // Runs after the work, whose result already holds its own copy of any SDL error text;
        // cleaning up earlier would lose that text.
        SDL_TLSCleanup();
        return result;
    };
}

}  // namespace

PictureLoad DecodePicture(const std::string& bytes, const PictureBounds& bounds) {
    if (std::string why = PictureRefusal(bytes, bounds); !why.empty()) {
        return {nullptr, std::move(why)};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (surface == nullptr) {
        return {nullptr, Str("does not decode: ", IMG_GetError())};
    }
    // Measures the decoded surface itself, whatever the headers said. The product is taken in 64
    // bits because 50000 × 50000 is 2,500,000,000, beyond a 32-bit int.
    if (surface->w > bounds.maxSide || surface->h > bounds.maxSide ||
        std::int64_t{surface->w} * surface->h > bounds.maxPixels) {
        // Built before the surface is freed, as it reads the size from it.
        const std::string why = Str("too large: ", surface->w, "×", surface->h);
        SDL_FreeSurface(surface);
        return {nullptr, why};
    }
    // FromSurface owns the surface from here on and frees it on failure too, so no free follows.
    std::shared_ptr<Picture> picture = Picture::FromSurface(surface);
    if (!picture) {
        return {nullptr, "does not decode: no memory for its pixels"};
    }
    return {std::move(picture), {}};
}

std::shared_ptr<OffLoop<PictureLoad>> DecodePictureOffLoop(std::string bytes,
                                                           const PictureBounds& bounds) {
    PrepareDecoders();
    return OffLoop<PictureLoad>::Run(
        OnWorker([bytes = std::move(bytes), bounds] { return DecodePicture(bytes, bounds); }));
}

std::shared_ptr<OffLoop<std::string>> ProvePictureOffLoop(std::string bytes,
                                                          const PictureBounds& bounds) {
    PrepareDecoders();
    // Only the error string leaves the closure; the decoded picture is released inside it.
    return OffLoop<std::string>::Run(OnWorker(
        [bytes = std::move(bytes), bounds] { return DecodePicture(bytes, bounds).error; }));
}

std::shared_ptr<OffLoop<PictureLoad>> LoadPictureFileOffLoop(std::string path,
                                                             const PictureBounds& bounds) {
    PrepareDecoders();
    return OffLoop<PictureLoad>::Run(OnWorker([path = std::move(path), bounds] {
        std::string error;
        const std::string bytes = ReadFile(path, bounds.maxBytes, error);
        if (!error.empty()) {
            return PictureLoad{nullptr, error};
        }
        return DecodePicture(bytes, bounds);
    }));
}

}  // namespace noughts::engine
