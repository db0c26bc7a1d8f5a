#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
// are drawn at (a size that keeps changing, as under a tween, is scaled while drawing instead).
class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to black and draws the canvases over the renderer's whole output.
    void Render();
    const Viewport& viewport() const { return viewport_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Drawing primitives for graphics. `local` is a rectangle in the view's own space
    // (lower-left corner and size).
    void DrawPicture(DrawContext& ctx, const Graphic& g, const Picture& pic, Vec2 localMin,
                     Vec2 localSize, Color tint);
    void DrawRect(DrawContext& ctx, const Graphic& g, Vec2 localMin, Vec2 localSize, Color tint);
    void DrawText(DrawContext& ctx, const Text& t, Color tint);

    // A graphic is going away: drop its textures from every renderer.
    static void Forget(const Graphic* g);

    // An on-screen rectangle: top-left corner and size in pixels, turned by angle degrees
    // (clockwise) about that corner.
    struct Quad;

private:
    struct PictureEntry;
    struct TextEntry;
    void RenderTree(DrawContext& ctx, const GameObject* o);
    SDL_Texture* BaseTexture(const Picture& pic);
    SDL_Texture* MakeTexture(int w, int h, const std::function<void(SDL_Surface*)>& fill);
    void Blit(SDL_Texture* tex, const Quad& q, Color tint, bool opaque = false);
    void Collect(const GameObject* o, float alpha);
    bool CoversCanvas(const Graphic& g, float alpha) const;
    void PurgeUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;
    Viewport viewport_;
    int64_t frame_ = 0;
    std::unordered_map<uint64_t, SDL_Texture*> base_;
    std::unordered_map<const Graphic*, std::unique_ptr<PictureEntry>> scaled_;
    std::unordered_map<const Graphic*, std::unique_ptr<PictureEntry>> fills_;  // see-through rects
    std::unordered_map<const Graphic*, std::unique_ptr<TextEntry>> texts_;
    std::vector<Canvas*> canvases_;
    struct Item {
        Graphic* graphic;
        float alpha;
    };
    std::vector<Item> drawList_;  // this frame's graphics in drawing order, reused
};

}  // namespace noughts::engine
