#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct SDL_Surface;

namespace noughts::engine {

// A picture in memory: 32-bit ARGB pixels in an SDL surface. Pictures are shared; the renderer
// keys its textures by id(), so a picture's pixels are not to change once it has been drawn.
class Picture {
public:
    // A transparent picture of w x h pixels.
    static std::shared_ptr<Picture> Create(int w, int h);
    // A w x h picture that `paint` draws onto the transparent pixels when they are first asked
    // for (drawn, scaled or checked), not before: a screen's pictures cost nothing until the
    // screen first shows. `opaque`: the painter covers every pixel fully, so opaque() need not
    // look.
    static std::shared_ptr<Picture> Lazy(int w, int h, std::function<void(Picture&)> paint,
                                         bool opaque = false);
    // Takes ownership of `surface` (converted to ARGB when needed).
    static std::shared_ptr<Picture> FromSurface(SDL_Surface* surface);
    // Decodes PNG or JPEG bytes; empty when they are not a picture.
    static std::shared_ptr<Picture> Decode(std::span<const uint8_t> bytes);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const;
    int height() const;
    SDL_Surface* surface() const;
    uint64_t id() const { return id_; }
    // Every pixel fully opaque (checked once, when first asked; drawing code must not change
    // the pixels after that). Opaque pictures are copied instead of blended.
    bool opaque() const;
    // Pixel access for drawing code: 0xAARRGGBB.
    uint32_t* pixels() const;
    int pitchPixels() const;

private:
    explicit Picture(SDL_Surface* s);
    Picture(int w, int h, std::function<void(Picture&)> paint);
    void PaintNow() const;

    mutable SDL_Surface* surface_;
    int width_;
    int height_;
    mutable std::function<void(Picture&)> paint_;  // until the pixels are first asked for
    uint64_t id_;
    mutable int opaque_ = -1;  // unknown until asked
};

}  // namespace noughts::engine
