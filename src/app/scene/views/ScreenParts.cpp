/*
 * Builds the pieces that screens are assembled from: each function creates objects under a given
 * parent, places them, adds their components and returns the part its caller wires up. Centred
 * pieces go through View, while full-screen layers stretch to their parent and are registered with
 * the root's SafeAreaFit, so ScreenRoot has to make the root before Background or Popup is called
 * on it. Fills, corner radii and text boxes are derived from the size passed in. The two animation
 * makers return tweens that already hold their closed state.
 */
#include "app/scene/views/ScreenParts.h"

#include <utility>

#include "app/scene/art/GameArt.h"
#include "app/scene/art/MenuArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"

namespace noughts::app::parts {

using engine::Color;

namespace {

// Moves each channel from `a` (t = 0) to `b` (t = 1). Alpha is set to 1 whatever the inputs hold,
// so the result is opaque; 0.22 gives 78% of `a` and 22% of `b`.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

// The position and size are read against the anchors a new object starts with; changing the
// anchors afterwards changes what both numbers mean.
GameObject* View(std::string name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->rectTransform().anchoredPosition = pos;
    go->rectTransform().sizeDelta = size;
    return go;
}

GameObject* ScreenRoot(std::string name, GameObject* canvas) {
    GameObject* root = GameObject::Create(std::move(name), canvas);
    root->rectTransform().StretchToParent();
    // CoverWholeCanvas looks for this component on the root, so full-screen layers depend on it.
    root->AddComponent<engine::SafeAreaFit>();
    return root;
}

void CoverWholeCanvas(GameObject* root, GameObject* view) {
    // A root without the fitter is left alone, and the view then simply follows the root's
    // rectangle. Apply runs at once so that a view registered late is fitted too.
    if (auto* fit = root->GetComponent<engine::SafeAreaFit>(); fit != nullptr) {
        fit->fullCanvas.push_back(view);
        fit->Apply();
    }
}

void Background(GameObject* root) {
    GameObject* bg = GameObject::Create("Background", root);
    bg->rectTransform().StretchToParent();
    bg->AddComponent<engine::Image>(GameArt::kBackground);
    // Stretching alone would stop the picture at the edges of the safe area, because the root
    // itself is fitted into it.
    CoverWholeCanvas(root, bg);
}

// The card is a sibling of the backdrop, not its child: it stays inside the safe area while the
// shade covers the canvas, and scaling the card leaves the shade alone.
GameObject* Popup(GameObject* root, Vec2 size, Vec2 pos) {
    GameObject* dim = GameObject::Create("Backdrop", root);
    dim->rectTransform().StretchToParent();
    dim->AddComponent<engine::Image>()->color = Palette::kShadow.WithAlpha(0.55f);
    CoverWholeCanvas(root, dim);
    GameObject* card = View("Card", root, pos, size);
    auto* image = card->AddComponent<engine::Image>();
    image->SetSprite(MenuArt::Rounded(static_cast<int>(size.x), static_cast<int>(size.y), 36,
                                      Palette::kPaper, Color::Clear(), 0, true));
    return card;
}

engine::Image* Picture(std::string name, GameObject* parent, const std::string& picture, Vec2 pos,
                       Vec2 size) {
    GameObject* go = View(std::move(name), parent, pos, size);
    auto* image = go->AddComponent<engine::Image>(picture);
    image->preserveAspect = true;
    // The picture is decoration: a press on it, such as on a dropdown's arrow, goes to the view
    // beneath.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(std::string name, GameObject* parent, std::string text, Vec2 pos, Vec2 size,
                    int fontSize, Color color, bool bold, engine::TextAnchor alignment) {
    GameObject* go = View(std::move(name), parent, pos, size);
    auto* label = go->AddComponent<engine::Text>(std::move(text), fontSize);
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    label->bestFit = true;
    return label;
}

engine::Button* MakeButton(std::string name, GameObject* parent, std::string label, Vec2 pos,
                           Vec2 size, ButtonStyle style) {
    GameObject* go = View(std::move(name), parent, pos, size);
    // These values are the Primary style, so its case changes nothing; the other styles override
    // only what differs.
    Color fill = Palette::kO;
    Color frame = Color::Clear();
    Color ink = Palette::kPaper;
    float frameWidth = 0;
    switch (style) {
        case ButtonStyle::Primary:
            break;
        case ButtonStyle::Accent:
            fill = Palette::kAccent;
            ink = Palette::kOnAccent;
            break;
        case ButtonStyle::Secondary:
            fill = Palette::kPaper;
            frame = Palette::kBoard;
            frameWidth = 4;
            ink = Palette::kInk;
            break;
    }
    auto* image = go->AddComponent<engine::Image>();
    // The radius makes the ends nearly half circles. A 250 by 100 button gets a radius of 46, a
    // label box of 210 by 76 and a font size of 36.
    image->SetSprite(MenuArt::Rounded(static_cast<int>(size.x), static_cast<int>(size.y),
                                      size.y / 2 - 4, fill, frame, frameWidth, true));
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Label("Label", go, std::move(label), {0, 3}, {size.x - 40, size.y - 24},
          static_cast<int>(size.y * 0.36f), ink, true);
    return button;
}

engine::Button* CloseButton(std::string name, GameObject* card) {
    // Read from the card, so the card must have its final size by now. On a 620 by 1000 card the
    // mark is centred at (256, 446), and its 64 units end 22 short of the top and right edges.
    const Vec2 cardSize = card->rectTransform().sizeDelta;
    GameObject* go =
        View(std::move(name), card, {cardSize.x / 2 - 54, cardSize.y / 2 - 54}, {64, 64});
    auto* image = go->AddComponent<engine::Image>(MenuArt::kClose);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

engine::Dropdown* MakeDropdown(std::string name, GameObject* parent, Vec2 pos, Vec2 size,
                               const std::vector<std::string>& options) {
    GameObject* go = View(std::move(name), parent, pos, size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(MenuArt::Rounded(static_cast<int>(size.x), static_cast<int>(size.y), 18,
                                      Palette::kSkyTop, Palette::kBoard, 3));
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    dropdown->targetGraphic = image;
    dropdown->itemHeight = 76;
    dropdown->listColor = Palette::kBoard;
    dropdown->itemColor = Palette::kPaper;
    dropdown->pickedColor = Mix(Palette::kPaper, Palette::kO, 0.22f);
    dropdown->itemTextColor = Palette::kInk;
    // The box ends 66 units before the right edge and the arrow begins 56 before it, which leaves
    // a gap of 10 at every width.
    dropdown->captionText = Label("Caption", go, "", {-16, 0}, {size.x - 100, size.y - 16}, 34,
                                  Palette::kInk, true, engine::TextAnchor::MiddleLeft);
    Picture("Arrow", go, MenuArt::kChevron, {size.x / 2 - 36, 0}, {40, 40});
    dropdown->AddOptions(options);
    return dropdown;
}

engine::Toggle* MakeSwitch(std::string name, GameObject* parent, Vec2 pos) {
    GameObject* go = View(std::move(name), parent, pos, {112, 60});
    auto* off = go->AddComponent<engine::Image>();
    off->SetSprite(MenuArt::Switch(false));
    // The picture for "on" lies over the one for "off", so showing or hiding this one object
    // switches the look.
    GameObject* on = GameObject::Create("Checkmark", go);
    on->rectTransform().StretchToParent();
    auto* onImage = on->AddComponent<engine::Image>();
    onImage->SetSprite(MenuArt::Switch(true));
    onImage->raycastTarget = false;
    // The switch takes presses a little above and below its picture too: a thumb's target of at
    // least 44 CSS pixels on a phone's screen.
    GameObject* reach = GameObject::Create("Reach", go);
    // 88 against the picture's 60 adds 14 units above and 14 below. The image is transparent but
    // still takes presses, and as a child of the switch it passes them to the toggle.
    reach->rectTransform().sizeDelta = {112, 88};
    reach->AddComponent<engine::Image>()->color = Color::Clear();
    auto* toggle = go->AddComponent<engine::Toggle>();
    toggle->targetGraphic = off;
    toggle->checkmark = on;
    return toggle;
}

namespace {

// Sampling at 0 applies the start values immediately, so the object already looks closed before
// anything plays; the tween stays disabled until someone starts it.
engine::Tween* ClosedTween(engine::Tween* tween) {
    tween->duration = kAnimationSeconds;
    tween->SetEnabled(false);
    tween->Sample(0);
    return tween;
}

}  // namespace

engine::Tween* PopAnimation(GameObject* card) {
    return ClosedTween(engine::MakeScaleTween(card, {0.05f, 0.05f}, {1, 1}, kAnimationSeconds));
}

// Takes the screen's root where PopAnimation takes the card, so the backdrop fades together with
// what lies on it.
engine::Tween* FadeAnimation(GameObject* root) {
    return ClosedTween(engine::MakeAlphaTween(root, 0, 1, kAnimationSeconds));
}

}  // namespace noughts::app::parts
