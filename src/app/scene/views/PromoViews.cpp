// The two promotion dialogs: the interstitial the game's own ad provider shows, and the quit
// dialog the back key on the menu opens when a promotion is ready. Both are full-screen, closed
// at start, and lie over every screen.
#include "app/scene/art/GameArt.h"
#include "app/scene/art/MenuArt.h"
#include "app/scene/art/PromoArt.h"
#include "app/scene/views/ScreenParts.h"
#include "app/scene/views/ScreenViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "ui/SelfAdInterstitial.h"
#include "ui/SelfAdQuitDialog.h"

namespace noughts::app {

using namespace parts;

namespace {

// The promotion's picture: a tap on it opens the promotion. Until a picture is set it shows a
// plain panel.
engine::Image* PromotionPicture(GameObject* card, Vec2 pos, Vec2 size) {
    GameObject* go = View("uiAdImage", card, pos, size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(MenuArt::Rounded(static_cast<int>(size.x), static_cast<int>(size.y), 24,
                                      Palette::kBoard, engine::Color::Clear(), 0, false));
    image->preserveAspect = true;
    go->AddComponent<engine::Button>()->targetGraphic = image;
    return image;
}

// The interstitial's views under `root`, which fills its parent.
SelfAdInterstitial* InterstitialViews(GameObject* root) {
    GameObject* card = Popup(root, {620, 1000});
    engine::Image* picture = PromotionPicture(card, {0, -10}, {560, 840});
    GameObject* tag = View("uiAdTag", card, {-200, 452}, {168, 64});
    auto* tagImage = tag->AddComponent<engine::Image>("Ads/ad_tip_new");
    tagImage->raycastTarget = false;
    // Between the tag and the close button, clear of both.
    Label("Note", card, "From the makers of noughts", {52, 452}, {306, 50}, 26, Palette::kInkSoft);
    engine::Button* close = CloseButton("uiCloseBtn", card);
    auto* dialog =
        root->AddComponent<SelfAdInterstitial>(picture, tagImage, close, PopAnimation(card));
    root->SetActive(false);
    return dialog;
}

}  // namespace

SelfAdInterstitial* BuildAdInterstitial(GameObject* canvas) {
    RegisterPromoArt();
    // Made on demand too, by the provider, when the scene has none.
    engine::Resources::RegisterTemplate("Prefabs/UIAdsWindow", [](GameObject* parent) {
        GameObject* root = ScreenRoot("UIAdsWindow", parent);
        InterstitialViews(root);
        return root;
    });
    return InterstitialViews(ScreenRoot("SelfAdInterstitial", canvas));
}

SelfAdQuitDialog* BuildAdQuitDialog(GameObject* canvas) {
    GameObject* root = ScreenRoot("SelfAdQuitDialog", canvas);
    GameObject* card = Popup(root, {620, 1060});
    Label("Title", card, "Leave the game?", {0, 450}, {560, 70}, 44, Palette::kInk, true);
    Label("Note", card, "Before you go, another game of ours:", {0, 395}, {560, 44}, 28,
          Palette::kInkSoft);
    engine::Image* picture = PromotionPicture(card, {0, 40}, {480, 640});
    engine::Button* stay =
        MakeButton("uiCloseBtn", card, "Stay", {-140, -410}, {250, 100}, ButtonStyle::Secondary);
    engine::Button* leave =
        MakeButton("uiExitBtn", card, "Leave", {140, -410}, {250, 100}, ButtonStyle::Primary);
    auto* dialog =
        root->AddComponent<SelfAdQuitDialog>(card, picture, stay, leave, PopAnimation(card));
    root->SetActive(false);
    return dialog;
}

}  // namespace noughts::app
