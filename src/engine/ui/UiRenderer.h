#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace noughts::engine {

class Canvas;
class GameObject;
class Graphic;
class Picture;
class Selectable;
class Text;

// How canvas units map to output pixels: the reference size scaled to fit, centred, the rest
// letterboxed. Canvas y points up, pixel y down.
struct Viewport {
    float scale = 1;
    float offsetX = 0;
    float offsetY = 0;
    int pixelW = 720;
    int pixelH = 1280;
    Vec2 reference{720, 1280};

    static Viewport Fit(Vec2 reference, int pixelW, int pixelH);
    Vec2 CanvasToPixel(Vec2 c) const {
        return {offsetX + c.x * scale, offsetY + (reference.y - c.y) * scale};
    }
    Vec2 PixelToCanvas(Vec2 p) const {
        return {(p.x - offsetX) / scale, reference.y - (p.y - offsetY) / scale};
    }
};

class UiRenderer;

// What a graphic needs while it draws.
struct DrawContext {
    UiRenderer* ui = nullptr;
    SDL_Renderer* renderer = nullptr;
    Viewport viewport;
    float alpha = 1;  // product of the canvas groups above
};

// Draws every active canvas into an SDL renderer and keeps the textures that make a frame
// cheap on the software renderer: one texture per picture, one per text (re-rendered only when
// its text or size changes) and, on the software renderer, pictures pre-scaled to the size they
// are drawn at.
//
// A cached texture that no longer fits what is asked is remade at once, with one exception: a
// size that changed since the frame just before (a tween on its way) stretches the texture it
// has for that frame, and the renderer then wants the next frame drawn too (settling()), where a
// size that has stayed gets its own texture. So no stretched texture outlives its tween, and a
// sparse render (a screenshot, a window woken after a rest) is always exact.
//
// A frame whose drawing calls are the same as those on screen is not drawn again (Render
// answers false): a still screen costs only the look at it.
class UiRenderer {
public:
    // The largest side a picture is stretched from or to, and a texture made for.
    static constexpr int kMaxStretchSide = 4096;

    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the canvases over the renderer's whole output, when anything differs from the frame
    // drawn last or `force` asks; answers whether it drew. The canvas's background (else black)
    // fills the letterbox area.
    bool Render(bool force = false);
    // A texture was drawn stretched in the last frame: the next one must be drawn.
    bool settling() const { return settling_; }
    // Frames drawn since this renderer was made.
    int64_t framesDrawn() const { return frame_; }
    const Viewport& viewport() const { return viewport_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Drawing primitives for graphics. `local` is a rectangle in the view's own space
    // (lower-left corner and size).
    void DrawPicture(DrawContext& ctx, const Graphic& g, const Picture& pic, Vec2 localMin,
                     Vec2 localSize, Color tint);
    void DrawRect(DrawContext& ctx, const Graphic& g, Vec2 localMin, Vec2 localSize, Color tint);
    void DrawText(DrawContext& ctx, const Text& t, Color tint);

    // The keyboard focus ring: a rounded band this many canvas units wide in this colour, with a
    // thin light edge either side so it reads on light and dark views alike.
    static constexpr float kFocusRingWidth = 6;
    static constexpr Color kFocusRingColor{0.11f, 0.27f, 0.53f, 1.0f};
    // The ring's colour as drawn: kFocusRingColor unless the game's colours ask for another
    // (a dark theme, on which the dark blue would not show).
    static inline Color focusRingColor = kFocusRingColor;

    // A graphic is going away: drop its textures from every renderer.
    static void Forget(const Graphic* g);

    // An on-screen rectangle: top-left corner and size in pixels, turned by angle degrees
    // (clockwise) about that corner.
    struct Quad;

private:
    struct CacheEntry;
    struct PictureEntry;
    struct TextEntry;
    enum class Use { Cached, Remake, Stretch };
    // How a cached texture serves `key` this frame; `canStretch` when the texture it has shows
    // the same thing at another size.
    Use Decide(CacheEntry& e, uint64_t key, bool canStretch);
    void HashQuad(const Quad& q, Color tint);
    void PaintBars(size_t first);
    void DrawFocusRing(const Selectable* target);
    // The corner radius of the picture `target` shows, in its local units; nothing when it shows
    // none of its own.
    std::optional<float> PictureCorner(const Selectable& target);
    bool SpansCanvas(const Graphic& g) const;
    SDL_Texture* BaseTexture(const Picture& pic);
    SDL_Texture* MakeTexture(int w, int h, const std::function<void(SDL_Surface*)>& fill);
    void Blit(SDL_Texture* tex, const Quad& q, Color tint, bool opaque = false);
    void Collect(const GameObject* o, float alpha);
    bool CoversCanvas(const Graphic& g, float alpha) const;
    void PurgeUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;
    Viewport viewport_;
    int64_t frame_ = 0;  // frames drawn
    int64_t lastSceneFrame_ = -2;
    bool continuous_ = false;  // this frame drawn right after the scene frame before
    bool settling_ = false;
    bool hashing_ = false;  // drawing calls only feed hash_
    uint64_t hash_ = 0;
    uint64_t shownHash_ = 0;
    std::unordered_map<uint64_t, SDL_Texture*> base_;
    std::unordered_map<const Graphic*, std::unique_ptr<PictureEntry>> scaled_;
    std::unordered_map<const Graphic*, std::unique_ptr<PictureEntry>> fills_;  // see-through rects
    std::unordered_map<const Graphic*, std::unique_ptr<TextEntry>> texts_;
    std::vector<Canvas*> canvases_;
    struct Item {
        Graphic* graphic;
        float alpha;
    };
    std::vector<Item> drawList_;                   // this frame's graphics in drawing order, reused
    std::unordered_map<uint64_t, float> corners_;  // by picture id, in picture pixels
    SDL_Texture* ringTex_ = nullptr;
    uint64_t ringKey_ = 0;
};

}  // namespace noughts::engine
