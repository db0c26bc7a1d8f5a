// The menu, the two match setup dialogs and the options dialog.
#include <string>
#include <vector>

#include "app/scene/art/GameArt.h"
#include "app/scene/art/MenuArt.h"
#include "app/scene/views/ScreenParts.h"
#include "app/scene/views/ScreenViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Toggle.h"
#include "ui/UIMenu.h"
#include "ui/UITipOnePlayer.h"
#include "ui/UITipOptions.h"
#include "ui/UITipTowPlayer.h"

namespace noughts::app {

using namespace parts;

namespace {

// The size list offers every board the game plays, the fourth (6X6) picked at first; the grade
// list the three grades and the master engine, Medium picked at first.
const std::vector<std::string> kSizeOptions = {"3X3", "4X4", "5X5", "6X6", "7X7", "8X8", "9X9"};
const std::vector<std::string> kGradeOptions = {"Easy", "Medium", "Hard", "Master"};

// A labelled row of a setup card: the caption on the left, the control on the right.
void RowCaption(GameObject* card, const std::string& name, const std::string& text, float y) {
    Label(name, card, text, {-150, y}, {220, 70}, 32, Palette::kInkSoft, false,
          engine::TextAnchor::MiddleLeft);
}

}  // namespace

UIMenu* BuildMenu(GameObject* canvas) {
    // One background under every screen, so that a popup opened over no screen (a setup dialog
    // after the menu has closed) and the fades between screens show it rather than the bare
    // canvas.
    GameObject* shared = ScreenRoot("ScreenBackground", canvas);
    Background(shared);
    shared->SetSiblingIndex(0);

    GameObject* root = ScreenRoot("UIMenu", canvas);
    Picture("Logo", root, MenuArt::kLogo, {0, 296}, {280, 280});
    Label("Title", root, "noughts", {0, 560}, {640, 130}, 104, Palette::kInk, true);
    Label("Subtitle", root, "three, four or five in a row", {0, 484}, {640, 50}, 30,
          Palette::kInkSoft);

    auto* menu = root->AddComponent<UIMenu>();
    menu->aniDialog = FadeAnimation(root);

    struct Entry {
        const char* name;
        const char* label;
        ButtonStyle style;
        void (UIMenu::*operation)();
    };
    const Entry entries[] = {
        {"Levels", "Levels", ButtonStyle::Primary, &UIMenu::Levels},
        {"OnePlayer", "One Player", ButtonStyle::Primary, &UIMenu::OnePlayer},
        {"TowPlayers", "Two Players", ButtonStyle::Primary, &UIMenu::TowPlayers},
        {"Options", "Options", ButtonStyle::Secondary, &UIMenu::Options},
    };
    float y = 10;
    for (const Entry& e : entries) {
        engine::Button* button = MakeButton(e.name, root, e.label, {0, y}, {460, 108}, e.style);
        button->onClick.AddListener([menu, op = e.operation] { (menu->*op)(); });
        y -= 136;
    }
    menu->uiHintLine = Label("Hint", root, "Win three times to open the next level", {0, -560},
                             {640, 44}, 26, Palette::kInkSoft)
                           ->gameObject();
    // The kept matches: the recent ones with their reviews, and the statistics.
    MakeButton("RecentMatches", root, "Recent", {-119, -492}, {222, 72}, ButtonStyle::Secondary)
        ->onClick.AddListener([menu] { menu->RecentMatches(); });
    MakeButton("Statistics", root, "Statistics", {119, -492}, {222, 72}, ButtonStyle::Secondary)
        ->onClick.AddListener([menu] { menu->Statistics(); });
    // In the hint's place while a match is kept in play.
    engine::Button* resume =
        MakeButton("Resume", root, "Resume", {0, -582}, {460, 84}, ButtonStyle::Secondary);
    resume->onClick.AddListener([menu] { menu->Resume(); });
    menu->uiResume = resume->gameObject();
    resume->gameObject()->SetActive(false);
    return menu;
}

namespace {

// The parts both setup dialogs share: card, title, size and run-length lists, play and close.
// Answers the card; `rowY` is where a further row goes.
template <typename Dialog>
GameObject* BuildSetup(Dialog* dialog, GameObject* root, const char* title, float cardHeight,
                       float& rowY) {
    GameObject* card = Popup(root, {620, cardHeight});
    dialog->aniDialog = PopAnimation(card);

    const float top = cardHeight / 2;
    Label("Title", card, title, {0, top - 90}, {460, 80}, 52, Palette::kInk, true);
    CloseButton("OnClose", card)->onClick.AddListener([dialog] { dialog->OnClose(); });

    rowY = top - 210;
    RowCaption(card, "SizeCaption", "Board", rowY);
    dialog->mDropdowmSize =
        MakeDropdown("mDropdowmSize", card, {110, rowY}, {300, 84}, kSizeOptions);
    rowY -= 120;
    RowCaption(card, "AlignCaption", "In a row", rowY);
    dialog->mDropdowmAlign = MakeDropdown("mDropdowmAlign", card, {110, rowY}, {300, 84}, {});
    dialog->mItemBG = engine::Resources::LoadPicture(MenuArt::kItemBG);
    for (const char* icon : {MenuArt::kLink3, MenuArt::kLink4, MenuArt::kLink5}) {
        dialog->mLinkIcons.push_back(engine::Resources::LoadPicture(icon));
    }
    rowY -= 120;
    engine::Button* play =
        MakeButton("Play", card, "Play", {0, -top + 100}, {420, 108}, ButtonStyle::Primary);
    play->onClick.AddListener([dialog] { dialog->Play(); });
    play->preferredFocus = true;  // from the keyboard, Return at once plays the choices shown
    return card;
}

}  // namespace

UITipOnePlayer* BuildTipOnePlayer(GameObject* canvas) {
    GameObject* root = ScreenRoot("UITipOnePlayer", canvas);
    auto* dialog = root->AddComponent<UITipOnePlayer>();
    float y = 0;
    GameObject* card = BuildSetup(dialog, root, "One Player", 720, y);
    RowCaption(card, "DifficultyCaption", "Computer", y);
    dialog->mDropDownDifficulty =
        MakeDropdown("mDropDownDifficulty", card, {110, y}, {300, 84}, kGradeOptions);
    return dialog;
}

UITipTowPlayer* BuildTipTowPlayer(GameObject* canvas) {
    GameObject* root = ScreenRoot("UITipTowPlayer", canvas);
    auto* dialog = root->AddComponent<UITipTowPlayer>();
    float y = 0;
    BuildSetup(dialog, root, "Two Players", 600, y);
    return dialog;
}

UITipOptions* BuildTipOptions(GameObject* canvas) {
    GameObject* root = ScreenRoot("UITipOptions", canvas);
    GameObject* card = Popup(root, {600, 560});
    auto* options = root->AddComponent<UITipOptions>();
    options->aniDialog = PopAnimation(card);

    Label("Title", card, "Options", {0, 190}, {440, 80}, 52, Palette::kInk, true);
    CloseButton("OnClose", card)->onClick.AddListener([options] { options->OnClose(); });
    options->MusicIcon = {Picture("MusicIcon", card, MenuArt::kIconMusic, {-210, 70}, {72, 72}),
                          MenuArt::kIconMusic, MenuArt::kIconMusicOff};
    Label("MusicCaption", card, "Music", {-16, 70}, {260, 70}, 36, Palette::kInk, false,
          engine::TextAnchor::MiddleLeft);
    options->ToggleMusic = MakeSwitch("ToggleMusic", card, {170, 70});
    options->SoundIcon = {Picture("SoundIcon", card, MenuArt::kIconSound, {-210, -40}, {72, 72}),
                          MenuArt::kIconSound, MenuArt::kIconSoundOff};
    Label("SoundCaption", card, "Sound", {-16, -40}, {260, 70}, 36, Palette::kInk, false,
          engine::TextAnchor::MiddleLeft);
    options->ToggleSound = MakeSwitch("ToggleSound", card, {170, -40});
    Label("ThemeCaption", card, "Colours", {-180, -150}, {180, 70}, 32, Palette::kInkSoft, false,
          engine::TextAnchor::MiddleLeft);
    options->mDropdownTheme = MakeDropdown("mDropdownTheme", card, {90, -150}, {380, 84},
                                           {"Light", "Dark", "As the system"});
    options->mThemeNote = Label("mThemeNote", card, "Shown once this match is left", {0, -225},
                                {520, 40}, 24, Palette::kInkSoft)
                              ->gameObject();
    options->mThemeNote->SetActive(false);
    return options;
}

}  // namespace noughts::app
