/*
 * Draws the small ribbon pictures that mark promotions and registers them by name.
 * RegisterPromoArt hands the engine one factory per name, and each factory calls Tag with its word
 * and colour. Tag only sets up a lazy picture: the shadow, ribbon and white text are painted
 * later, when its drawing function runs.
 */
#include "app/scene/art/PromoArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "app/scene/art/GameArt.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Resources.h"

namespace noughts::app {
namespace {

using engine::Color;
using engine::Picture;

constexpr int kWidth = 168;
constexpr int kHeight = 64;

std::shared_ptr<Picture> Tag(const std::string& word, Color fill) {
    // Word and fill are captured by value because the drawing runs after Tag has returned.
    return Picture::Lazy(kWidth, kHeight, [word, fill](Picture& p) {
        engine::Draw::RoundedRect(p, {0, 4}, {kWidth, kHeight - 4}, 20,
                                  Palette::kShadow.WithAlpha(0.2f));
        engine::Draw::RoundedRect(p, {0, 0}, {kWidth, kHeight - 6}, 20, fill);
        TTF_Font* font = engine::Fonts::Get(34, true);
        if (font == nullptr) {
            return;  // the ribbon alone; Fonts has said why
        }
        SDL_Surface* text =
            TTF_RenderUTF8_Blended(font, word.c_str(), SDL_Color{255, 255, 255, 255});
        if (text == nullptr) {
            return;
        }
        // Centred on the 58-pixel ribbon, not the 64-pixel picture: text 40 pixels high starts at
        // y = 9.
        SDL_Rect at{(kWidth - text->w) / 2, (kHeight - 6 - text->h) / 2, text->w, text->h};
        SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(text, nullptr, p.surface(), &at);
        SDL_FreeSurface(text);
    });
}

}  // namespace

void RegisterPromoArt() {
    engine::Resources::RegisterPicture("Ads/ad_tip_hot", [] { return Tag("HOT", Palette::kX); });
    engine::Resources::RegisterPicture("Ads/ad_tip_new", [] { return Tag("NEW", Palette::kO); });
    engine::Resources::RegisterPicture("Ads/ad_tip_free",
                                       [] { return Tag("FREE", Color::Hex(0x3aa86b)); });
}

}  // namespace noughts::app
