#include "engine/ui/UiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace noughts::engine {
namespace {
std::vector<UiRenderer*>& Live() {
    static std::vector<UiRenderer*> live;
    return live;
}
// A picture or text whose drawn size changed less than this many frames ago is scaled while
// drawing rather than re-made, so tweens do not rebuild textures every frame.
constexpr int64_t kThrashFrames = 10;
constexpr int64_t kUnusedFrames = 300;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

// An on-screen parallelogram: top-left corner, size in pixels, angle (degrees, clockwise).
struct UiRenderer::Quad {
    float x, y, w, h, angle;
};

struct UiRenderer::PictureEntry {
    uint64_t pictureId = 0;
    int w = 0, h = 0;
    SDL_Texture* tex = nullptr;
    int64_t madeAt = 0;
    int64_t usedAt = 0;
};

struct UiRenderer::TextEntry {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    bool bestFit = false;
    int wrapPx = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    uint32_t rgb = 0xffffff;  // glyphs are drawn in the text's colour: no modulation per frame
    SDL_Texture* tex = nullptr;
    int texW = 0, texH = 0;
    float localPerPixel = 1;
    int64_t madeAt = 0;
    int64_t usedAt = 0;
};

Viewport Viewport::Fit(Vec2 reference, int w, int h) {
    Viewport v;
    v.reference = reference;
    v.pixelW = w;
    v.pixelH = h;
    v.scale = std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
    v.offsetX = (static_cast<float>(w) - reference.x * v.scale) / 2;
    v.offsetY = (static_cast<float>(h) - reference.y * v.scale) / 2;
    return v;
}

UiRenderer::UiRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    Live().push_back(this);
}

UiRenderer::~UiRenderer() {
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
}

void UiRenderer::Forget(const Graphic* g) {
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

void UiRenderer::Render() {
    ++frame_;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = Viewport::Fit(Canvas::kReferenceSize, w, h);
    EventSystem::LayoutPass();
    canvases_ = Canvas::DrawOrder();
    drawList_.clear();
    for (Canvas* c : canvases_) {
        Collect(c->gameObject(), 1);
    }
    // Whatever lies under the last opaque graphic that covers the whole canvas is never seen.
    size_t first = 0;
    bool covered = false;
    for (size_t i = drawList_.size(); i-- > 0;) {
        if (CoversCanvas(*drawList_[i].graphic, drawList_[i].alpha)) {
            first = i;
            covered = true;
            break;
        }
    }
    // The letterbox bars (or the canvas itself, when nothing covers it) start black.
    bool bars = viewport_.offsetX >= 0.25f || viewport_.offsetY >= 0.25f;  // half a pixel a side
    if (!covered || bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    DrawContext ctx{this, renderer_, viewport_, 1};
    for (size_t i = first; i < drawList_.size(); ++i) {
        ctx.alpha = drawList_[i].alpha;
        drawList_[i].graphic->Render(ctx);
    }
    if (frame_ % kUnusedFrames == 0) {
        PurgeUnused();
    }
}

void UiRenderer::Collect(const GameObject* o, float alpha) {
    if (!o->shownSelf()) {
        return;
    }
    if (auto* g = o->GetComponent<CanvasGroup>()) {
        alpha *= g->alpha;
    }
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
    if (auto it = base_.find(pic.id()); it != base_.end()) {
        return it->second;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, pic.surface());
    if (tex != nullptr) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    base_[pic.id()] = tex;
    return tex;
}

void UiRenderer::Blit(SDL_Texture* tex, const Quad& q, Color tint, bool opaque) {
    if (tex == nullptr || q.w < 0.5f || q.h < 0.5f) {
        return;
    }
    // An opaque picture drawn at full opacity is a copy, which the software renderer does far
    // faster than a blend.
    SDL_SetTextureBlendMode(tex, opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    if (std::fabs(q.angle) < 0.01f) {
        SDL_FRect dst{std::round(q.x), std::round(q.y), std::round(q.w), std::round(q.h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
        SDL_FRect dst{q.x, q.y, q.w, q.h};
        SDL_FPoint centre{0, 0};
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, q.angle, &centre, SDL_FLIP_NONE);
    }
}

namespace {
UiRenderer::Quad MakeQuad(const Viewport& vp, const Affine& a, Vec2 mn, Vec2 size) {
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
    if (image == nullptr || alpha < 1 || g.color.a < 1) {
        return false;
    }
    if (const auto& pic = image->sprite(); pic && (!pic->opaque() || image->preserveAspect)) {
        return false;
    }
    if (auto* s = g.gameObject()->GetComponent<Selectable>();
        s != nullptr && !s->IsInteractable()) {
        return false;  // drawn half transparent
    }
    const RectTransform& r = g.rectTransform();
    Quad q = MakeQuad(viewport_, r.LocalToCanvas(), r.rectMin(), r.size());
    float right = viewport_.offsetX + viewport_.reference.x * viewport_.scale;
    float bottom = viewport_.offsetY + viewport_.reference.y * viewport_.scale;
    return std::fabs(q.angle) < 0.01f && q.x <= viewport_.offsetX + 0.5f &&
           q.y <= viewport_.offsetY + 0.5f && q.x + q.w >= right - 0.5f &&
           q.y + q.h >= bottom - 0.5f;
}

void UiRenderer::DrawRect(DrawContext& ctx, const Graphic& g, Vec2 mn, Vec2 size, Color tint) {
    Quad q = MakeQuad(ctx.viewport, g.rectTransform().LocalToCanvas(), mn, size);
    float alpha = tint.a * ctx.alpha;
    if (alpha <= 0.002f || q.w < 0.5f || q.h < 0.5f) {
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
        e.usedAt = frame_;
        bool match = e.tex != nullptr && e.w == w && e.h == h && e.pictureId == argb;
        if (!match && e.tex != nullptr && frame_ - e.madeAt < kThrashFrames) {
            e.madeAt = frame_;  // changing every frame (a fade): blend the rectangle directly
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b),
                                   Byte(alpha));
            SDL_FRect r{std::round(q.x), std::round(q.y), std::round(q.w), std::round(q.h)};
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
        if (!match && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            SDL_DestroyTexture(e.tex);
            e.tex = MakeTexture(
                w, h, [argb](SDL_Surface* target) { SDL_FillRect(target, nullptr, argb); });
            e.w = w;
            e.h = h;
            e.pictureId = argb;
            e.madeAt = frame_;
        }
        Blit(e.tex, q, Color::White());
        return;
    }
    // Turned rectangles go through a white picture, which can turn.
    static std::shared_ptr<Picture> white = [] {
        auto p = Picture::Create(4, 4);
        SDL_FillRect(p->surface(), nullptr, 0xffffffffu);
        return p;
    }();
    DrawPicture(ctx, g, *white, mn, size, tint);
}

void UiRenderer::DrawPicture(DrawContext& ctx, const Graphic& g, const Picture& pic, Vec2 mn,
                             Vec2 size, Color tint) {
    Quad q = MakeQuad(ctx.viewport, g.rectTransform().LocalToCanvas(), mn, size);
    tint.a *= ctx.alpha;
    if (tint.a <= 0.002f) {
        return;
    }
    int w = static_cast<int>(std::lround(q.w));
    int h = static_cast<int>(std::lround(q.h));
    bool straight = std::fabs(q.angle) < 0.01f;
    SDL_Texture* tex = nullptr;
    if (software_ && straight && (w != pic.width() || h != pic.height()) && w > 0 && h > 0 &&
        w <= 4096 && h <= 4096) {
        auto& slot = scaled_[&g];
        if (!slot) {
            slot = std::make_unique<PictureEntry>();
        }
        PictureEntry& e = *slot;
        e.usedAt = frame_;
        bool match = e.tex != nullptr && e.pictureId == pic.id() && e.w == w && e.h == h;
        bool thrash =
            e.tex != nullptr && e.pictureId == pic.id() && frame_ - e.madeAt < kThrashFrames;
        if (match) {
            tex = e.tex;
        } else if (!thrash) {
            SDL_DestroyTexture(e.tex);
            e.tex = MakeTexture(w, h, [&pic](SDL_Surface* target) {
                SDL_SoftStretchLinear(pic.surface(), nullptr, target, nullptr);
            });
            e.pictureId = pic.id();
            e.w = w;
            e.h = h;
            e.madeAt = frame_;
            tex = e.tex;
        } else {
            e.madeAt = frame_;  // still changing: keep scaling while drawing
        }
    }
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
    if (SDL_LockTextureToSurface(tex, nullptr, &target) == 0) {
        fill(target);
        SDL_UnlockTexture(tex);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void UiRenderer::DrawText(DrawContext& ctx, const Text& t, Color tint) {
    const RectTransform& r = t.rectTransform();
    Affine a = r.LocalToCanvas();
    float k = ctx.viewport.scale * std::sqrt(a.a * a.a + a.b * a.b);  // pixels per local unit
    if (k <= 0) {
        return;
    }
    Vec2 mn = r.rectMin();
    Vec2 size = r.size();
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * k)));
    int wrapPx = t.wrap ? std::max(1, static_cast<int>(std::floor(size.x * k))) : 0;

    auto& slot = texts_[&t];
    if (!slot) {
        slot = std::make_unique<TextEntry>();
    }
    TextEntry& e = *slot;
    e.usedAt = frame_;
    uint32_t rgb = uint32_t{Byte(tint.r)} << 16 | uint32_t{Byte(tint.g)} << 8 | Byte(tint.b);
    bool sameWords = e.tex != nullptr && e.text == t.text && e.bold == t.bold &&
                     e.bestFit == t.bestFit && e.alignment == t.alignment && e.rgb == rgb;
    bool match = sameWords && e.pixelSize == pixelSize && e.wrapPx == wrapPx;
    bool thrash = sameWords && frame_ - e.madeAt < kThrashFrames;
    if (!match && thrash) {
        e.madeAt = frame_;  // a size under a tween: scale the texture we have
    } else if (!match) {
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
            TTF_SetFontWrappedAlign(font, align);
            SDL_FreeSurface(s);
            SDL_Color ink{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>((rgb >> 8) & 0xff),
                          static_cast<Uint8>(rgb & 0xff), 255};
            s = TTF_RenderUTF8_Blended_Wrapped(font, t.text.c_str(), ink,
                                               static_cast<Uint32>(wrapPx));
            bool fits = s != nullptr && static_cast<float>(s->w) <= size.x * k + 1 &&
                        static_cast<float>(s->h) <= size.y * k + 1;
            if (fits || px <= pixelSize / 2) {
                break;
            }
            px = std::max(pixelSize / 2, px * 9 / 10);
        }
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
        if (s != nullptr) {
            e.tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
            e.texW = s->w;
            e.texH = s->h;
            SDL_FreeSurface(s);
        }
        e.text = t.text;
        e.pixelSize = pixelSize;
        e.wrapPx = wrapPx;
        e.bold = t.bold;
        e.bestFit = t.bestFit;
        e.alignment = t.alignment;
        e.rgb = rgb;
        e.localPerPixel = 1 / k;
        e.madeAt = frame_;
    }
    if (e.tex == nullptr) {
        return;
    }
    Vec2 block{static_cast<float>(e.texW) * e.localPerPixel,
               static_cast<float>(e.texH) * e.localPerPixel};
    int col = static_cast<int>(t.alignment) % 3;
    int row = static_cast<int>(t.alignment) / 3;
    float x = mn.x + (size.x - block.x) * 0.5f * static_cast<float>(col);
    float y = mn.y + (size.y - block.y) * (1.0f - 0.5f * static_cast<float>(row));
    Quad q = MakeQuad(ctx.viewport, a, {x, y}, block);
    Blit(e.tex, q, Color::White().WithAlpha(tint.a * ctx.alpha));
}

}  // namespace noughts::engine
