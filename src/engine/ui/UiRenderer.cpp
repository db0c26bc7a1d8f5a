/*
 * Draws the canvases through an SDL renderer and leaves the screen alone when nothing would look
 * different. Render flattens the visible objects into a draw list and runs it twice: first with
 * hashing_ set, when DrawRect, DrawPicture, DrawText and DrawFocusRing mix what they would draw
 * into hash_, then for real if that hash differs from the one on screen. Textures are cached per
 * graphic, and Decide chooses between reusing, remaking and stretching them. The caches own their
 * SDL textures by hand, so an entry's texture has to be destroyed before the entry is dropped.
 */
#include "engine/ui/UiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Draw.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace noughts::engine {
namespace {
std::vector<UiRenderer*>& Live() {
    // The renderers now alive, so that Forget can clear a graphic out of all of them. A
    // function-local static is built on first use, whatever the order of static initialisation.
    static std::vector<UiRenderer*> live;
    return live;
}
// Both the age at which an entry goes and the interval between purges, counted in drawn frames. An
// entry last used at frame 300 is 300 old at the purge of frame 600 and stays; the one at frame
// 900 frees it.
constexpr int64_t kUnusedFrames = 300;

uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64's finaliser over the running value: cheap, and every bit of v reaches every bit.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    // The running value takes part in each step, so the order of calls counts: the same drawings
    // in another order give another hash.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}
uint64_t MixFloat(uint64_t h, float v) {
    // Quantised to 1/64 pixel (or 1/64 of a colour unit): equal looks, equal hashes.
    return Mix(h, static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 64.0f))));
}

Uint8 Byte(float v) {
    // The clamp comes first so that values outside 0..1 saturate instead of wrapping in the cast;
    // 0.5 gives 127.5, rounded to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

// An on-screen parallelogram: top-left corner, size in pixels, angle (degrees, clockwise).
struct UiRenderer::Quad {
    // The angle turns about the top-left corner, not the middle; Blit passes SDL the matching
    // centre.
    float x, y, w, h, angle;
};

// What each cached texture remembers of how it is asked for.
struct UiRenderer::CacheEntry {
    // Owned, but freed by hand: there is no destructor here, so erasing an entry without
    // SDL_DestroyTexture leaks it.
    SDL_Texture* tex = nullptr;
    uint64_t madeFor = 0;   // the key the texture was made for
    uint64_t askedFor = 0;  // the key asked for in the frame `askedAt`
    // -1 matches no earlier frame: frame_ is at least 1 while drawing, so a new entry is not taken
    // for one that is changing.
    int64_t askedAt = -1;
    // The drawn frame of the last use, which PurgeUnused compares with frame_.
    int64_t usedAt = 0;
};

struct UiRenderer::PictureEntry : CacheEntry {
    // The picture the texture was scaled from, so DrawPicture can tell whether an outdated texture
    // still shows the right picture. Entries for plain fills leave it at 0.
    uint64_t pictureId = 0;
};

struct UiRenderer::TextEntry : CacheEntry {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    bool bestFit = false;
    int wrapPx = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    uint32_t rgb = 0xffffff;  // glyphs are drawn in the text's colour: no modulation per frame
    int texW = 0, texH = 0;
    // One over the scale the texture was made at. It turns texW and texH back into local units, so
    // a texture kept while the scale moves is still laid out at its proper size.
    float localPerPixel = 1;
};

Viewport Viewport::Fit(Vec2 reference, int w, int h) {
    Viewport v;
    v.reference = reference;
    v.pixelW = w;
    v.pixelH = h;
    // The smaller ratio makes the whole reference area fit, and the rest is split evenly as
    // margins. A 1080x1920 reference in a 1920x1080 window gives scale 0.5625, a canvas 607.5
    // pixels wide and offsetX 656.25, with offsetY 0. Both sides of the reference must be
    // non-zero.
    v.scale = std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
    v.offsetX = (static_cast<float>(w) - reference.x * v.scale) / 2;
    v.offsetY = (static_cast<float>(h) - reference.y * v.scale) / 2;
    return v;
}

UiRenderer::UiRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // Decides in DrawPicture whether scaled copies are worth keeping. If SDL cannot describe
        // the renderer, the member's initial value stands.
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Live().push_back(this);
}

UiRenderer::~UiRenderer() {
    // The SDL renderer is borrowed and not destroyed here. SDL frees a renderer's textures
    // together with it, so this object has to go first, or the calls below would get dangling
    // textures.
    std::erase(Live(), this);
    for (auto& [id, tex] : base_) {
        SDL_DestroyTexture(tex);
    }
    for (auto& [g, e] : scaled_) {
        SDL_DestroyTexture(e->tex);
    }
    for (auto& [g, e] : texts_) {
        SDL_DestroyTexture(e->tex);
    }
    for (auto& [g, e] : fills_) {
        SDL_DestroyTexture(e->tex);
    }
    if (ringTex_ != nullptr) {
        SDL_DestroyTexture(ringTex_);
    }
}

void UiRenderer::Forget(const Graphic* g) {
    // Entries are keyed by the graphic's address. Without this, a new graphic allocated at the
    // same address would inherit the old one's textures. base_ and corners_ are keyed by picture
    // id and need no clearing.
    for (UiRenderer* r : Live()) {
        if (auto it = r->scaled_.find(g); it != r->scaled_.end()) {
            SDL_DestroyTexture(it->second->tex);
            r->scaled_.erase(it);
        }
        if (auto it = r->fills_.find(g); it != r->fills_.end()) {
            SDL_DestroyTexture(it->second->tex);
            r->fills_.erase(it);
        }
        if (auto it = r->texts_.find(g); it != r->texts_.end()) {
            SDL_DestroyTexture(it->second->tex);
            r->texts_.erase(it);
        }
    }
}

bool UiRenderer::Render(bool force) {
    // Returns true if it drew and false if it left the screen as it was; presenting the result is
    // not done here. The order matters: the canvases are fitted to the reference size and laid out
    // before the list is collected, because the covering test and the drawing both read the final
    // rectangles.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Vec2 reference = Canvas::ReferenceFor(w, h);
    Canvas::FitAll(reference);
    viewport_ = Viewport::Fit(reference, w, h);
    EventSystem::LayoutPass();
    canvases_ = Canvas::DrawOrder();
    drawList_.clear();
    for (Canvas* c : canvases_) {
        Collect(c->gameObject(), 1);
    }
    // Whatever lies under the last opaque graphic that covers the whole canvas is never seen.
    size_t first = 0;
    bool covered = false;
    // Searches from the topmost graphic down. With five graphics of which index 3 covers the
    // canvas, first becomes 3, and 0 to 2 are neither hashed nor drawn. Testing before the
    // decrement keeps the unsigned index from wrapping, and an empty list skips the loop.
    for (size_t i = drawList_.size(); i-- > 0;) {
        if (CoversCanvas(*drawList_[i].graphic, drawList_[i].alpha)) {
            first = i;
            covered = true;
            break;
        }
    }
    DrawContext ctx{this, renderer_, viewport_, 1};
    // Fetched once so that the hashing pass and the drawing pass see the same target.
    const Selectable* ring = Focus::RingTarget();

    // What this frame would draw, as a hash of every drawing call: the same as the frame on
    // screen (and nothing drawn stretched there) leaves the screen as it is.
    hashing_ = true;
    // The output size starts the hash, so a resize redraws even if the drawing calls stay equal.
    hash_ = Mix(Mix(0, static_cast<uint64_t>(w)), static_cast<uint64_t>(h));
    for (size_t i = first; i < drawList_.size(); ++i) {
        ctx.alpha = drawList_[i].alpha;
        // A graphic's Render runs once in a skipped frame and twice in a drawn one. It has to
        // issue the same calls both times, or the hash would not describe what reaches the screen.
        drawList_[i].graphic->Render(ctx);
    }
    DrawFocusRing(ring);
    hashing_ = false;
    if (!force && frame_ > 0 && hash_ == shownHash_ && !settling_) {
        return false;
    }
    shownHash_ = hash_;
    // Cleared before the drawing pass because Decide may set it again there. frame_ also moves on
    // before drawing, since Decide stamps entries with it.
    settling_ = false;
    ++frame_;
    int64_t sceneFrame = Time::frameCount();
    // True if the last drawn frame was the scene frame just before this one. Drawn at 41 and then
    // 42 counts as continuous; 41 and then 45 does not, so a single change after a pause gets its
    // exact texture at once instead of a stretched one.
    continuous_ = sceneFrame == lastSceneFrame_ + 1;
    lastSceneFrame_ = sceneFrame;

    bool bars = viewport_.offsetX >= 0.25f || viewport_.offsetY >= 0.25f;  // half a pixel a side
    // A covered canvas needs no clearing, as the covering graphic overwrites it; what remains is
    // the margins. These are painted before the canvas, which then hides their one-pixel overlap.
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    } else if (bars) {
        PaintBars(first);
    }
    for (size_t i = first; i < drawList_.size(); ++i) {
        ctx.alpha = drawList_[i].alpha;
        drawList_[i].graphic->Render(ctx);
    }
    DrawFocusRing(ring);
    // After drawing, when the entries used in this frame already carry its number.
    if (frame_ % kUnusedFrames == 0) {
        PurgeUnused();
    }
    return true;
}

// The letterbox area continues what covers the whole canvas: the screen's background stretched
// over the whole output (beside a portrait canvas in a landscape window, a vertical gradient stays
// seamless) and, over it, every later layer that also spans the canvas (a dialog's shade), so a
// landscape window looks intended instead of showing black bars.
void UiRenderer::PaintBars(size_t first) {
    const float w = static_cast<float>(viewport_.pixelW);
    const float h = static_cast<float>(viewport_.pixelH);
    const float cw = viewport_.reference.x * viewport_.scale;
    const float ch = viewport_.reference.y * viewport_.scale;
    std::vector<SDL_Rect> bars;
    auto bar = [&bars](float x, float y, float bw, float bh) {
        // Rounded outwards, so a fractional margin is covered in full.
        SDL_Rect r{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                   static_cast<int>(std::ceil(bw)), static_cast<int>(std::ceil(bh))};
        if (r.w > 0 && r.h > 0) {
            bars.push_back(r);
        }
    };
    if (viewport_.offsetX >= 0.25f) {
        // One pixel wider than the margin, so rounding leaves no gap beside the canvas. With
        // offsetX 656.25 and a canvas 607.5 wide in 1920 pixels, the left bar is 658 wide and the
        // right one runs from 1262 to 1920.
        bar(0, 0, viewport_.offsetX + 1, h);
        bar(viewport_.offsetX + cw - 1, 0, w - viewport_.offsetX - cw + 1, h);
    }
    if (viewport_.offsetY >= 0.25f) {
        bar(0, 0, w, viewport_.offsetY + 1);
        bar(0, viewport_.offsetY + ch - 1, w, h - viewport_.offsetY - ch + 1);
    }
    const Quad whole{0, 0, w, h, 0};
    for (const SDL_Rect& r : bars) {
        // The layer is drawn over the whole output and clipped to the bar, so both bars show parts
        // of one continuous picture.
        SDL_RenderSetClipRect(renderer_, &r);
        for (size_t i = first; i < drawList_.size(); ++i) {
            const Graphic& g = *drawList_[i].graphic;
            // Smaller graphics, and those that are not images, have nothing to continue beyond the
            // canvas.
            if (!SpansCanvas(g)) {
                continue;
            }
            const auto* image = dynamic_cast<const Image*>(&g);
            const Picture* pic = image != nullptr ? image->sprite().get() : nullptr;
            Color tint = g.color;
            tint.a *= drawList_[i].alpha;
            if (pic != nullptr) {
                if (pic->width() > kMaxStretchSide || pic->height() > kMaxStretchSide) {
                    continue;  // not stretched by SDL: see DrawPicture
                }
                Blit(BaseTexture(*pic), whole, tint, pic->opaque());
            } else if (tint.a >= 1) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b), 255);
                SDL_RenderFillRect(renderer_, nullptr);
            } else {
                // Blended as the canvas blends its see-through fills, so no seam shows.
                uint32_t argb = uint32_t{Byte(tint.a)} << 24 | uint32_t{Byte(tint.r)} << 16 |
                                uint32_t{Byte(tint.g)} << 8 | Byte(tint.b);
                // At the bar's own size: a stretched copy blends with other rounding.
                SDL_Texture* fill = MakeTexture(
                    r.w, r.h, [argb](SDL_Surface* target) { SDL_FillRect(target, nullptr, argb); });
                Blit(fill,
                     Quad{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                          static_cast<float>(r.h), 0},
                     Color::White());
                SDL_DestroyTexture(fill);
            }
        }
    }
    // Without this reset the canvas, drawn next, would be clipped to the last bar.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::Collect(const GameObject* o, float alpha) {
    // Walks depth first, an object before its children and siblings in order, so later entries lie
    // on top. A hidden object takes its whole subtree with it, while a disabled graphic leaves
    // only itself out.
    if (!o->shownSelf()) {
        return;
    }
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        // Opacities multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
        alpha *= g->alpha;
    }
    // 0.002 is about half a step of an 8-bit alpha (0.51 of 255), so the subtree would be
    // practically invisible.
    if (alpha <= 0.002f) {
        return;
    }
    for (const auto& c : o->components()) {
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr != nullptr && gr->enabled()) {
            drawList_.push_back({gr, alpha});
        }
    }
    for (const GameObject* child : o->children()) {
        Collect(child, alpha);
    }
}

namespace {
UiRenderer::Quad MakeQuad(const Viewport& vp, const Affine& a, Vec2 mn, Vec2 size);
}

void UiRenderer::PurgeUnused() {
    // The texture is destroyed before the erase, which hands back the next iterator. A graphic
    // that shows up again later gets a fresh entry and so a remade texture. Full-size textures in
    // base_ are left alone.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second->usedAt > kUnusedFrames) {
            SDL_DestroyTexture(it->second->tex);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fills_.begin(); it != fills_.end();) {
        if (frame_ - it->second->usedAt > kUnusedFrames) {
            SDL_DestroyTexture(it->second->tex);
            it = fills_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second->usedAt > kUnusedFrames) {
            SDL_DestroyTexture(it->second->tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* UiRenderer::BaseTexture(const Picture& pic) {
    // One full-size texture per picture id, shared by the graphics that show the picture and kept
    // until the renderer goes. New pixels under an old id would not be noticed.
    if (auto it = base_.find(pic.id()); it != base_.end()) {
        return it->second;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, pic.surface());
    if (tex != nullptr) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // A failed upload is stored too, as null, so it is not tried again on each draw; Blit skips
    // null textures.
    base_[pic.id()] = tex;
    return tex;
}

void UiRenderer::Blit(SDL_Texture* tex, const Quad& q, Color tint, bool opaque) {
    // Below half a pixel a side would round to nothing.
    if (tex == nullptr || q.w < 0.5f || q.h < 0.5f) {
        return;
    }
    // An opaque picture drawn at full opacity is a copy, which the software renderer does far
    // faster than a blend.
    SDL_SetTextureBlendMode(tex, opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Tint and opacity stay on the texture between calls, and a base texture serves several
    // graphics, so they are set anew for each blit.
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    if (std::fabs(q.angle) < 0.01f) {
        // Snapped to whole pixels, so a texture made at the drawn size is copied pixel for pixel
        // and not resampled.
        SDL_FRect dst{std::round(q.x), std::round(q.y), std::round(q.w), std::round(q.h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
        SDL_FRect dst{q.x, q.y, q.w, q.h};
        // SDL turns about the middle by default; a Quad's angle is about its top-left corner.
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, q.angle, &centre, SDL_FLIP_NONE);
    }
}

namespace {
// Nearest-pixel scaling of any picture onto `target` (ARGB8888), in 64-bit steps.
void SampleNearest(const Picture& pic, SDL_Surface* target) {
    const int64_t sw = pic.width();
    const int64_t sh = pic.height();
    const uint32_t* src = pic.pixels();
    const int64_t srcPitch = pic.pitchPixels();
    for (int y = 0; y < target->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                static_cast<int64_t>(y) * target->pitch);
        // Takes the source row under the middle of the target row: 4 rows onto 2 read rows 1 and
        // 3. The last row gives (2h - 1) * sh / 2h, which stays below sh, so the read never leaves
        // the picture. Columns work the same way.
        const int64_t sy = (2 * y + 1) * sh / (2 * target->h);
        for (int x = 0; x < target->w; ++x) {
            const int64_t sx = (2 * x + 1) * sw / (2 * target->w);
            row[x] = src[sy * srcPitch + sx];
        }
    }
}

UiRenderer::Quad MakeQuad(const Viewport& vp, const Affine& a, Vec2 mn, Vec2 size) {
    // Local y points up and pixel y down, so the top-left corner is at mn.y + size.y. Width and
    // angle come from the top edge and height from the left edge, all after the transform, so they
    // are in screen pixels. With y down, atan2 gives the clockwise angle SDL expects.
    Vec2 p0 = vp.CanvasToPixel(a.Apply({mn.x, mn.y + size.y}));
    Vec2 p1 = vp.CanvasToPixel(a.Apply({mn.x + size.x, mn.y + size.y}));
    Vec2 p2 = vp.CanvasToPixel(a.Apply({mn.x, mn.y}));
    Vec2 ax = p1 - p0;
    Vec2 ay = p2 - p0;
    float angle = std::atan2(ax.y, ax.x) * 180.0f / std::numbers::pi_v<float>;
    return {p0.x, p0.y, ax.Length(), ay.Length(), angle};
}
}  // namespace

bool UiRenderer::CoversCanvas(const Graphic& g, float alpha) const {
    auto* image = dynamic_cast<const Image*>(&g);
    // True lets Render skip everything underneath and the clear as well, so a wrong true would
    // leave old pixels showing, whereas a wrong false merely costs time. In doubt the answer must
    // be false.
    if (image == nullptr || alpha < 1 || g.color.a < 1) {
        return false;
    }
    // An image without a picture is a solid fill and passes. A picture has to be opaque and
    // stretched to the rectangle, because keeping its proportions may leave strips uncovered.
    if (const auto& pic = image->sprite(); pic && (!pic->opaque() || image->preserveAspect)) {
        return false;
    }
    if (auto* s = g.gameObject()->GetComponent<Selectable>();
        s != nullptr && !s->IsInteractable()) {
        return false;  // drawn half transparent
    }
    return SpansCanvas(g);
}

bool UiRenderer::SpansCanvas(const Graphic& g) const {
    if (dynamic_cast<const Image*>(&g) == nullptr) {
        return false;
    }
    const RectTransform& r = g.rectTransform();
    Quad q = MakeQuad(viewport_, r.LocalToCanvas(), r.rectMin(), r.size());
    float right = viewport_.offsetX + viewport_.reference.x * viewport_.scale;
    float bottom = viewport_.offsetY + viewport_.reference.y * viewport_.scale;
    // Half a pixel of tolerance absorbs float error at the edges. With the canvas from 656.25 to
    // 1263.75, a left edge up to 656.75 and a right edge from 1263.25 pass. Opacity is not looked
    // at: PaintBars also wants see-through layers, and CoversCanvas tests it separately.
    return std::fabs(q.angle) < 0.01f && q.x <= viewport_.offsetX + 0.5f &&
           q.y <= viewport_.offsetY + 0.5f && q.x + q.w >= right - 0.5f &&
           q.y + q.h >= bottom - 0.5f;
}

UiRenderer::Use UiRenderer::Decide(CacheEntry& e, uint64_t key, bool canStretch) {
    // Worked out before the fields below are overwritten. Example over consecutive frames: the
    // texture is made for key A in frame 10; frame 11 asks for B, which counts as changing, so A
    // is stretched; frame 12 asks for B again, which no longer counts, and the texture is remade.
    // An entry is meant to be asked for once a frame, as a second key in the same frame forces a
    // remake.
    bool changing = continuous_ && e.askedAt == frame_ - 1 && e.askedFor != key;
    e.askedFor = key;
    e.askedAt = frame_;
    e.usedAt = frame_;
    if (e.tex != nullptr && e.madeFor == key) {
        return Use::Cached;
    }
    if (e.tex != nullptr && changing && canStretch) {
        settling_ = true;  // the next frame makes the texture for the size that has stayed
        return Use::Stretch;
    }
    return Use::Remake;
}

void UiRenderer::HashQuad(const Quad& q, Color tint) {
    for (float v : {q.x, q.y, q.w, q.h, q.angle, tint.r, tint.g, tint.b, tint.a}) {
        hash_ = MixFloat(hash_, v);
    }
}

void UiRenderer::DrawRect(DrawContext& ctx, const Graphic& g, Vec2 mn, Vec2 size, Color tint) {
    // Three ways to draw: a direct fill if opaque and unturned, a cached texture if see-through
    // and unturned, and a stretched white picture if turned.
    Quad q = MakeQuad(ctx.viewport, g.rectTransform().LocalToCanvas(), mn, size);
    float alpha = tint.a * ctx.alpha;
    if (alpha <= 0.002f || q.w < 0.5f || q.h < 0.5f) {
        return;
    }
    if (hashing_) {
        // The leading number tells the kinds of drawing apart: 1 rectangle, 2 picture, 3 text, 4
        // focus ring. Rectangles too faint or too small returned above, so moving one does not
        // cause a redraw.
        hash_ = Mix(hash_, 1);
        HashQuad(q, tint.WithAlpha(alpha));
        return;
    }
    if (std::fabs(q.angle) < 0.01f && alpha >= 1) {
        // An opaque fill is a plain store.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b), 255);
        SDL_FRect r{std::round(q.x), std::round(q.y), std::round(q.w), std::round(q.h)};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    if (std::fabs(q.angle) < 0.01f) {
        // A see-through fill: the software renderer blends a picture whose pixels already hold
        // the colour and opacity (nothing modulated) far faster than it blends a filled
        // rectangle or a modulated picture, so each such rectangle keeps one at its size.
        int w = static_cast<int>(std::lround(q.w));
        int h = static_cast<int>(std::lround(q.h));
        uint32_t argb = uint32_t{Byte(alpha)} << 24 | uint32_t{Byte(tint.r)} << 16 |
                        uint32_t{Byte(tint.g)} << 8 | Byte(tint.b);
        auto& slot = fills_[&g];
        if (!slot) {
            slot = std::make_unique<PictureEntry>();
        }
        PictureEntry& e = *slot;
        // Colour, opacity and size, but not position, so a sliding rectangle keeps its texture.
        uint64_t key = Mix(Mix(Mix(0, argb), static_cast<uint64_t>(w)), static_cast<uint64_t>(h));
        // Stretching is allowed whatever the old texture holds, because that case below fills the
        // rectangle directly and does not use it.
        Use use = Decide(e, key, true);
        // Too large for a texture of its own, so it takes the direct blended fill as well.
        if (use == Use::Remake && (w <= 0 || h <= 0 || w > 4096 || h > 4096)) {
            use = Use::Stretch;
        }
        if (use == Use::Stretch) {
            // Changing every frame (a fade): blending the rectangle directly is exact, only
            // slower, so the frame after needs nothing.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b),
                                   Byte(alpha));
            SDL_FRect r{std::round(q.x), std::round(q.y), std::round(q.w), std::round(q.h)};
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        if (use == Use::Remake) {
            SDL_DestroyTexture(e.tex);
            e.tex = MakeTexture(
                w, h, [argb](SDL_Surface* target) { SDL_FillRect(target, nullptr, argb); });
            // If making the texture failed, tex is null, and Decide does not report a null texture
            // as cached, so the next draw tries again.
            e.madeFor = key;
        }
        // Plain white, because the pixels already hold colour and opacity; passing the tint would
        // apply both twice.
        Blit(e.tex, q, Color::White());
        return;
    }
    // Turned rectangles go through a white picture, which can turn.
    static std::shared_ptr<Picture> white = [] {
        // Made once and shared; its id gives it one base texture in each renderer that uses it.
        auto p = Picture::Create(4, 4);
        SDL_FillRect(p->surface(), nullptr, 0xffffffffu);
        return p;
    }();
    // The tint goes on without ctx.alpha, which DrawPicture multiplies in itself.
    DrawPicture(ctx, g, *white, mn, size, tint);
}

void UiRenderer::DrawPicture(DrawContext& ctx, const Graphic& g, const Picture& pic, Vec2 mn,
                             Vec2 size, Color tint) {
    Quad q = MakeQuad(ctx.viewport, g.rectTransform().LocalToCanvas(), mn, size);
    tint.a *= ctx.alpha;
    if (tint.a <= 0.002f) {
        return;
    }
    if (hashing_) {
        hash_ = Mix(Mix(hash_, 2), pic.id());
        HashQuad(q, tint);
        return;
    }
    int w = static_cast<int>(std::lround(q.w));
    int h = static_cast<int>(std::lround(q.h));
    bool straight = std::fabs(q.angle) < 0.01f;
    const bool fits = w > 0 && h > 0 && w <= kMaxStretchSide && h <= kMaxStretchSide;
    // SDL's stretch works in 16.16 fixed point and textures have a size limit of their own: a
    // picture past either is sampled down by us, once, to the size drawn, or not drawn at all.
    const bool oversize = pic.width() > kMaxStretchSide || pic.height() > kMaxStretchSide;
    // Sampling down works for unturned targets within the limit, so an oversized picture that is
    // turned, or drawn too large, is left out.
    if (oversize && !(straight && fits)) {
        return;
    }
    SDL_Texture* tex = nullptr;
    // A copy at the drawn size spares the software renderer from scaling in each frame. Other
    // renderers scale the base texture while drawing, so there only oversized pictures take this
    // path. A picture already at its own size needs no copy.
    if ((software_ || oversize) && straight && (w != pic.width() || h != pic.height()) && fits) {
        auto& slot = scaled_[&g];
        if (!slot) {
            slot = std::make_unique<PictureEntry>();
        }
        PictureEntry& e = *slot;
        // The tint is not part of the key, so a fade or a colour change reuses the scaled copy.
        uint64_t key =
            Mix(Mix(Mix(0, pic.id()), static_cast<uint64_t>(w)), static_cast<uint64_t>(h));
        // Only the same picture may stand in for itself at another size.
        switch (Decide(e, key, e.pictureId == pic.id())) {
            case Use::Cached:
                tex = e.tex;
                break;
            case Use::Remake:
                SDL_DestroyTexture(e.tex);
                // The fill runs inside MakeTexture, before it returns, so capturing the picture by
                // reference is enough.
                e.tex = MakeTexture(w, h, [&pic, oversize](SDL_Surface* target) {
                    if (oversize) {
                        SampleNearest(pic, target);
                    } else {
                        SDL_SoftStretchLinear(pic.surface(), nullptr, target, nullptr);
                    }
                });
                e.madeFor = key;
                e.pictureId = pic.id();
                tex = e.tex;
                break;
            case Use::Stretch:
                tex = e.tex;  // this frame only: the size is still moving
                break;
        }
    }
    // Null here means that no copy was wanted or that making one failed.
    if (tex == nullptr) {
        tex = BaseTexture(pic);
    }
    Blit(tex, q, tint, pic.opaque() && straight);
}

SDL_Texture* UiRenderer::MakeTexture(int w, int h, const std::function<void(SDL_Surface*)>& fill) {
    // Filled in place: no picture of the size is made and copied.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (tex == nullptr) {
        return nullptr;
    }
    SDL_Surface* target = nullptr;
    // The surface belongs to the lock and is gone after the unlock, so fill must not keep it. A
    // locked streaming texture need not hold its earlier pixels, so fill has to write all of them.
    // The caller owns the returned texture.
    if (SDL_LockTextureToSurface(tex, nullptr, &target) == 0) {
        fill(target);
        SDL_UnlockTexture(tex);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

namespace {

// How much of a one-pixel-wide sample at distance `d` lies in the band [from, to].
float Coverage(float d, float from, float to) {
    // Two half-pixel ramps multiplied, which smooths both edges. For the band -4 to -1, distance
    // -2.5 gives 1, -1 gives 0.5 and -0.5 gives 0.
    return std::clamp(d - from + 0.5f, 0.0f, 1.0f) * std::clamp(to - d + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::optional<float> UiRenderer::PictureCorner(const Selectable& target) {
    // The result is in the target's local units. Empty means there is no picture to follow and
    // DrawFocusRing picks a shape itself, whereas 0 is a real answer: square corners.
    if (&target.FocusFrame() != &target.rectTransform()) {
        return std::nullopt;  // rings another view's rectangle
    }
    const auto* image = dynamic_cast<const Image*>(target.targetGraphic);
    if (image == nullptr) {
        image = target.GetComponent<Image>();
    }
    if (image == nullptr || !image->enabled()) {
        return std::nullopt;
    }
    const Picture* pic = image->sprite().get();
    if (pic == nullptr) {
        return 0.0f;  // a plain rectangle
    }
    // The scan runs once per picture and is remembered in picture pixels; the scaling to the
    // view's current size is done on each call.
    auto [it, fresh] = corners_.try_emplace(pic->id(), 0.0f);
    if (fresh) {
        // Along the diagonal from the top-left corner to the first opaque pixel: a corner of
        // radius r leaves r (1 - 1/sqrt 2) of it clear.
        int side = std::min(pic->width(), pic->height());
        const uint32_t* px = pic->pixels();
        int pitch = pic->pitchPixels();
        int clear = 0;
        // The bound is tested before the pixel and stops at half the shorter side, so a picture
        // that is clear along the whole diagonal ends the loop too. Alpha below 128 counts as
        // clear.
        while (clear < side / 2 && (px[clear * pitch + clear] >> 24) < 128) {
            ++clear;
        }
        // Solved for r, the divisor is about 0.293: 6 clear pixels give a radius of about 20.5,
        // capped at half the shorter side.
        it->second = std::min(static_cast<float>(clear) / (1.0f - std::numbers::sqrt2_v<float> / 2),
                              static_cast<float>(side) / 2);
    }
    Vec2 size = target.rectTransform().size();
    // The smaller of the two scales is used if the picture is stretched unevenly: 64x64 shown at
    // 128x64 keeps its radius.
    return it->second * std::min(size.x / static_cast<float>(pic->width()),
                                 size.y / static_cast<float>(pic->height()));
}

void UiRenderer::DrawFocusRing(const Selectable* target) {
    if (target == nullptr) {
        return;
    }
    float alpha = 1;
    // The ring is not in the draw list, so Collect has not worked out its opacity; walking up the
    // parents gives the same product and lets the ring fade with its view.
    for (const GameObject* o = target->gameObject(); o != nullptr; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>()) {
            alpha *= g->alpha;
        }
    }
    if (alpha <= 0.002f) {
        return;
    }
    const RectTransform& r = target->FocusFrame();
    float out = target->focusRingOutset;
    // Grown by the outset on all four sides: 100x40 with outset 4 becomes 108x48. A negative
    // outset shrinks the frame, possibly to nothing, hence the test below.
    Vec2 mn = r.rectMin() - Vec2{out, out};
    Vec2 size = r.size() + Vec2{2 * out, 2 * out};
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    Quad q = MakeQuad(viewport_, r.LocalToCanvas(), mn, size);
    int w = static_cast<int>(std::lround(q.w));
    int h = static_cast<int>(std::lround(q.h));
    if (w < 4 || h < 4 || w > 4096 || h > 4096) {
        return;
    }
    float k = q.w / size.x;  // pixels per local unit
    // Both widths scale with the view but keep a minimum in pixels, so the ring stays visible in a
    // small window.
    float band = std::max(2.5f, kFocusRingWidth * k);
    float edge = std::max(1.0f, 1.5f * k);
    // The ring follows the corners of the view's own picture (a pill, a circle, a rounded box);
    // without one, a wide view reads as a pill and anything squarer as a rounded box.
    float shortSide = static_cast<float>(std::min(w, h));
    // 240x100 is wide enough for a pill with radius 50; 150x100 gets a fifth of the shorter side,
    // 20, or twice the band if that is more.
    float radius = static_cast<float>(std::max(w, h)) >= 2.2f * shortSide
                       ? shortSide / 2
                       : std::max(band * 2, shortSide * 0.2f);
    // A radius set on the view wins over the picture's corner, and that over the guess above.
    if (target->focusRingRadius >= 0) {
        radius = std::clamp(target->focusRingRadius * k, band, shortSide / 2);
    } else if (std::optional<float> corner = PictureCorner(*target)) {
        // The outset is added so the ring runs parallel to the corner: a corner of 8 with outset 4
        // needs a radius of 12 local units.
        radius = std::clamp((*corner + std::max(out, 0.0f)) * k, band, shortSide / 2);
    }
    uint64_t key = Mix(Mix(Mix(Mix(0, static_cast<uint64_t>(w)), static_cast<uint64_t>(h)),
                           static_cast<uint64_t>(std::lround(band * 64))),
                       static_cast<uint64_t>(std::lround(radius * 64)));
    if (hashing_) {
        // The key describes the ring's shape and the quad its place and opacity, so a ring that
        // merely moves or fades changes the hash but keeps its texture.
        hash_ = Mix(Mix(hash_, 4), key);
        HashQuad(q, Color::White().WithAlpha(alpha));
        return;
    }
    // One texture is enough, as a frame has at most one ring target.
    if (ringTex_ == nullptr || ringKey_ != key) {
        SDL_DestroyTexture(ringTex_);
        const Color ink = focusRingColor;
        const Vec2 half{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
        ringTex_ = MakeTexture(w, h, [&](SDL_Surface* ring) {
            auto* row0 = static_cast<Uint8*>(ring->pixels);
            for (int y = 0; y < h; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(row0 + static_cast<ptrdiff_t>(y) * ring->pitch);
                for (int x = 0; x < w; ++x) {
                    // Measured at the pixel's centre. Distances are negative inside the box, so
                    // the bands below lie within the quad and are not cut off at its edge.
                    float d = Draw::RoundedBoxDistance(
                        Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, half,
                        half, radius);
                    // The inked band with a light rim on either side. With band 2.5 and edge 1,
                    // ink runs from 3.5 to 1 pixels inside the border, and the light band from 4.5
                    // to 0 fills what the ink leaves.
                    float main = Coverage(d, -band - edge, -edge);
                    float light = Coverage(d, -band - 2 * edge, 0) * (1 - main);
                    float a = main + light * 0.85f;
                    // SDL's blend mode expects colour not multiplied by alpha, so the channels
                    // hold the mix of ink and white by share. Main 0.5 and light 0.5 give alpha
                    // 0.925 and an ink share of 0.54; a channel of 0 becomes 117. The test avoids
                    // dividing by zero where nothing is drawn.
                    float mixMain = a > 0 ? main / a : 0;
                    auto channel = [&](float c) {
                        return uint32_t{Byte(c * mixMain + (1 - mixMain))};
                    };
                    row[x] = uint32_t{Byte(a)} << 24 | channel(ink.r) << 16 | channel(ink.g) << 8 |
                             channel(ink.b);
                }
            }
        });
        ringKey_ = key;
    }
    Blit(ringTex_, q, Color::White().WithAlpha(alpha));
}

void UiRenderer::DrawText(DrawContext& ctx, const Text& t, Color tint) {
    const RectTransform& r = t.rectTransform();
    Affine a = r.LocalToCanvas();
    // The length of the transformed axis, so turning the text does not change its pixel size.
    float k = ctx.viewport.scale * std::sqrt(a.a * a.a + a.b * a.b);  // pixels per local unit
    if (k <= 0) {
        return;
    }
    Vec2 mn = r.rectMin();
    Vec2 size = r.size();
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * k)));
    // Zero makes SDL_ttf break lines at newlines alone.
    int wrapPx = t.wrap ? std::max(1, static_cast<int>(std::floor(size.x * k))) : 0;

    uint32_t rgb = uint32_t{Byte(tint.r)} << 16 | uint32_t{Byte(tint.g)} << 8 | Byte(tint.b);
    uint64_t words =
        Mix(Mix(std::hash<std::string>{}(t.text), rgb),
            uint64_t{t.bold} | uint64_t{t.bestFit} << 1 | static_cast<uint64_t>(t.alignment) << 2);
    // Position and opacity stay out of the key, since neither changes the glyphs. The frame hash
    // below therefore adds the transform, the rectangle and the opacity itself.
    uint64_t key = Mix(Mix(words, static_cast<uint64_t>(pixelSize)), static_cast<uint64_t>(wrapPx));
    if (hashing_) {
        hash_ = Mix(Mix(hash_, 3), key);
        for (float v : {a.a, a.b, a.c, a.d, a.tx, a.ty, mn.x, mn.y, size.x, size.y}) {
            hash_ = MixFloat(hash_, v);
        }
        hash_ = MixFloat(hash_, tint.a * ctx.alpha);
        return;
    }
    auto& slot = texts_[&t];
    if (!slot) {
        slot = std::make_unique<TextEntry>();
    }
    TextEntry& e = *slot;
    // Only the same words may stand in for themselves at another size.
    bool sameWords = e.tex != nullptr && e.text == t.text && e.bold == t.bold &&
                     e.bestFit == t.bestFit && e.alignment == t.alignment && e.rgb == rgb;
    // Cached and Stretch need no work here: both go on to draw the texture the entry holds.
    if (Decide(e, key, sameWords) == Use::Remake) {
        // Best fit shrinks by a tenth at a time, down to half the size. From 40 it tries 36, 32,
        // 28, 25, 22 and 20. Text that still does not fit at half size is drawn anyway.
        int tries = t.bestFit ? 8 : 1;
        int px = pixelSize;
        SDL_Surface* s = nullptr;
        for (int i = 0; i < tries; ++i) {
            TTF_Font* font = Fonts::Get(px, t.bold);
            if (font == nullptr) {
                break;
            }
            int align = TTF_WRAPPED_ALIGN_LEFT;
            if (t.alignment == TextAnchor::UpperCenter || t.alignment == TextAnchor::MiddleCenter ||
                t.alignment == TextAnchor::LowerCenter) {
                align = TTF_WRAPPED_ALIGN_CENTER;
            } else if (t.alignment == TextAnchor::UpperRight ||
                       t.alignment == TextAnchor::MiddleRight ||
                       t.alignment == TextAnchor::LowerRight) {
                align = TTF_WRAPPED_ALIGN_RIGHT;
            }
            // Alignment is a setting of the font object, so it is applied before each rendering.
            // It arranges the lines within the block; the block's own place is worked out further
            // down.
            TTF_SetFontWrappedAlign(font, align);
            // Frees the previous, too large try; on the first round there is none and SDL ignores
            // null.
            SDL_FreeSurface(s);
            SDL_Color ink{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>((rgb >> 8) & 0xff),
                          static_cast<Uint8>(rgb & 0xff), 255};
            s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), ink,
                                               static_cast<Uint32>(wrapPx));
            // One pixel of slack allows for rounding in the text's measured size.
            bool fits = s != nullptr && static_cast<float>(s->w) <= size.x * k + 1 &&
                        static_cast<float>(s->h) <= size.y * k + 1;
            if (fits || px <= pixelSize / 2) {
                break;
            }
            px = std::max(pixelSize / 2, px * 9 / 10);
        }
        // The old texture goes even if rendering failed, so outdated words are not shown in its
        // place.
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
        if (s != nullptr) {
            e.tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
            e.texW = s->w;
            e.texH = s->h;
            SDL_FreeSurface(s);
        }
        // Remembers what the texture shows; the next draw compares these to see whether it may
        // stand in at another size.
        e.text = t.text;
        e.pixelSize = pixelSize;
        e.wrapPx = wrapPx;
        e.bold = t.bold;
        e.bestFit = t.bestFit;
        e.alignment = t.alignment;
        e.rgb = rgb;
        e.localPerPixel = 1 / k;
        e.madeFor = key;
    }
    if (e.tex == nullptr) {
        return;
    }
    // Local size as of the time the texture was made. A texture 200 pixels wide made at scale 2 is
    // 100 units wide, and at scale 2.2 MakeQuad stretches it to 220 pixels.
    Vec2 block{static_cast<float>(e.texW) * e.localPerPixel,
               static_cast<float>(e.texH) * e.localPerPixel};
    // The anchors count through a 3x3 grid row by row from the upper left. Value 4 gives column 1
    // and row 1, half the spare room on both axes; value 0 puts the block at the left and, as y
    // points up, adds all the spare height. Text larger than its box makes the spare room
    // negative, so centred text sticks out equally on both sides.
    int col = static_cast<int>(t.alignment) % 3;
    int row = static_cast<int>(t.alignment) / 3;
    float x = mn.x + (size.x - block.x) * 0.5f * static_cast<float>(col);
    float y = mn.y + (size.y - block.y) * (1.0f - 0.5f * static_cast<float>(row));
    Quad q = MakeQuad(ctx.viewport, a, {x, y}, block);
    // White, because the glyphs were rendered in the text's colour; only the opacity is left to
    // apply.
    Blit(e.tex, q, Color::White().WithAlpha(tint.a * ctx.alpha));
}

}  // namespace noughts::engine
