/*
 * Works out the colour, picture and rectangle of images and texts and hands them to UiRenderer. An
 * image gets its picture directly or by name; a name is only checked when set, and loaded at first
 * use. The tint for a selectable's state is computed at each draw, so a state change shows the
 * next time the image is drawn.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace noughts::engine {

Graphic::~Graphic() {
    UiRenderer::Forget(this);
}

namespace {
// The pressed and not-interactable looks of a selectable's target graphic.
Color SelectableTint(const Graphic& g, Color c) {
    auto* s = g.gameObject()->GetComponent<Selectable>();
    if (s == nullptr) {
        return c;
    }
    // Only the target graphic is tinted; without an explicit one it is the graphic on the
    // selectable's own object.
    const Graphic* target =
        s->targetGraphic != nullptr ? s->targetGraphic : g.gameObject()->GetComponent<Graphic>();
    if (target != &g) {
        return c;
    }
    if (!s->IsInteractable()) {
        return c * Color{0.78f, 0.78f, 0.78f, 0.5f};
    }
    if (s->pressed()) {
        return c * Color{0.78f, 0.78f, 0.78f, 1};
    }
    return c;
}
}  // namespace

void Image::SetPicture(const std::string& name) {
    pictureName_ = name;
    sprite_ = nullptr;
    pending_ = Resources::HasPicture(name);
    if (!pending_) {
        Log::Warning(Str("Image: no picture named ", name));
    }
}

void Image::SetSprite(std::shared_ptr<Picture> picture) {
    sprite_ = std::move(picture);
    pending_ = false;
    pictureName_.clear();
}

const std::shared_ptr<Picture>& Image::sprite() const {
    if (pending_) {
        // Cleared before loading, so a load that yields nothing is not repeated at each draw.
        pending_ = false;
        sprite_ = Resources::LoadPicture(pictureName_);
    }
    return sprite_;
}

void Image::Render(DrawContext& ctx) {
    Color tint = SelectableTint(*this, color);
    auto& r = rectTransform();
    Vec2 mn = r.rectMin();
    Vec2 size = r.size();
    const auto& pic = sprite();
    if (!pic) {
        ctx.ui->DrawRect(ctx, *this, mn, size, tint);
        return;
    }
    if (preserveAspect && pic->width() > 0 && pic->height() > 0) {
        float pa = static_cast<float>(pic->width()) / static_cast<float>(pic->height());
        // At zero height the picture's own ratio is used, which avoids a division by zero.
        float ra = size.y != 0 ? size.x / size.y : pa;
        // A square picture in a 200 by 100 rectangle has pa = 1 and ra = 2, so it becomes 100 by
        // 100 and moves 50 to the right to stay centred.
        Vec2 fit = pa > ra ? Vec2{size.x, size.x / pa} : Vec2{size.y * pa, size.y};
        mn = mn + (size - fit) * 0.5f;
        size = fit;
    }
    ctx.ui->DrawPicture(ctx, *this, *pic, mn, size, tint);
}

void Text::Render(DrawContext& ctx) {
    if (!text.empty()) {
        ctx.ui->DrawText(ctx, *this, color);
    }
}

}  // namespace noughts::engine
