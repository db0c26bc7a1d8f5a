/*
 * Holds ARGB pixels in an SDL surface that exists from the start or is painted on first demand.
 * Reads of the pixels or the pitch go through surface(), which runs a pending painter, while the
 * size and id are known without painting. FromSurface and Decode bring foreign surfaces into the
 * one 32-bit format that the pixel arithmetic here relies on.
 */
#include "engine/ui/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cassert>

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {
// Atomic because pictures are also built on worker threads; ids count up from 1, so a later
// picture does not take a destroyed one's id.
std::atomic<uint64_t> gNextId{1};
}

Picture::Picture(SDL_Surface* s) : surface_(s), width_(s->w), height_(s->h), id_(gNextId++) {}

Picture::Picture(int w, int h, std::function<void(Picture&)> paint)
    : surface_(nullptr), width_(w), height_(h), paint_(std::move(paint)), id_(gNextId++) {}

// A lazy picture that was never painted still has a null surface, which SDL_FreeSurface ignores.
Picture::~Picture() {
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Picture> Picture::Create(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    assert(s != nullptr && "Picture::Create: SDL could not allocate the surface");
    // SDL hands out new surfaces cleared to 0: transparent black.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Picture>(new Picture(s));
}

std::shared_ptr<Picture> Picture::Lazy(int w, int h, std::function<void(Picture&)> paint,
                                       bool opaque) {
    auto picture = std::shared_ptr<Picture>(new Picture(w, h, std::move(paint)));
    if (opaque) {
        picture->opaque_ = 1;
    }
    return picture;
}

void Picture::PaintNow() const {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    assert(s != nullptr && "Picture: SDL could not allocate the surface");
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // Set before painting: the painter calls pixels(), which would otherwise find no surface and
    // start PaintNow again.
    surface_ = s;
    auto paint = std::move(paint_);
    paint_ = nullptr;
    paint(const_cast<Picture&>(*this));
}

SDL_Surface* Picture::surface() const {
    if (surface_ == nullptr) {
        PaintNow();
    }
    return surface_;
}

std::shared_ptr<Picture> Picture::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    // `surface` is consumed on each path, so the caller must not free it even when null comes
    // back.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (converted == nullptr) {
            return nullptr;
        }
        surface = converted;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Picture>(new Picture(surface));
}

std::shared_ptr<Picture> Picture::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1));
}

bool Picture::opaque() const {
    if (opaque_ < 0) {
        opaque_ = 1;
        for (int y = 0; y < height() && opaque_ == 1; ++y) {
            // Rows are stepped by pitch, not width, since SDL may pad them. One pixel such as
            // 0x80ff0000 (alpha 0x80) settles the answer as not opaque.
            const uint32_t* row = pixels() + y * pitchPixels();
            for (int x = 0; x < width(); ++x) {
                if ((row[x] >> 24) != 0xff) {
                    opaque_ = 0;
                    break;
                }
            }
        }
    }
    return opaque_ == 1;
}

int Picture::width() const {
    return width_;
}
int Picture::height() const {
    return height_;
}
uint32_t* Picture::pixels() const {
    return static_cast<uint32_t*>(surface()->pixels);
}
int Picture::pitchPixels() const {
    return surface()->pitch / 4;
}

}  // namespace noughts::engine
