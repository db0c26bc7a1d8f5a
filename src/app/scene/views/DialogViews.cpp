// The result dialog, the rating prompt and the quit prompt.
#include <string>

#include "app/scene/art/GameArt.h"
#include "app/scene/art/MenuArt.h"
#include "app/scene/views/ScreenParts.h"
#include "app/scene/views/ScreenViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIQuitWindow.h"
#include "ui/UITipGameScore.h"
#include "ui/UITipRate.h"

namespace noughts::app {

using namespace parts;

namespace {

// The headline of one outcome: a picture and a line of text, with a sound when it has one.
GameObject* Outcome(GameObject* card, const std::string& name, const char* picture,
                    const std::string& text, engine::Color color, const char* sound) {
    // Each outcome panel takes this same place on the card, so two shown at once would overlap.
    GameObject* panel = View(name, card, {0, 215}, {560, 300});
    if (picture != nullptr) {
        Picture("Icon", panel, picture, {0, 60}, {150, 150});
    }
    Label("Headline", panel, text, {0, -70}, {540, 80}, 58, color, true);
    // Hidden until a result shows it: a sound plays whenever its panel is shown, so it must
    // not play while the scene is built.
    panel->SetActive(false);
    // A draw passes no sound and so gets no AudioSource at all.
    if (sound != nullptr) {
        panel->AddComponent<engine::AudioSource>(sound);
    }
    return panel;
}

// Who played: two captions either side of the score.
GameObject* Sides(GameObject* card, const std::string& name, const std::string& left,
                  const std::string& right) {
    // Both caption pairs share this spot, at the height of uiScore, so the names flank the score.
    // O's colour is on the left and X's on the right.
    GameObject* panel = View(name, card, {0, 15}, {560, 100});
    Label("Left", panel, left, {-200, 0}, {160, 60}, 36, Palette::kO, true);
    Label("Right", panel, right, {200, 0}, {160, 60}, 36, Palette::kX, true);
    return panel;
}

}  // namespace

// Builds the whole result dialog once, with every variant of its content, and stores the parts in
// the fields of the UITipGameScore on the root. Several parts are alternatives on one spot: the
// six outcomes, the two caption pairs and the two button groups. A new variant therefore needs
// both its object here and a field through which the dialog can show or hide it.
UITipGameScore* BuildTipGameScore(GameObject* canvas) {
    GameObject* root = ScreenRoot("UITipGameScore", canvas);
    constexpr Vec2 kCard{620, 860};
    constexpr float kWinsRow = 90;  // the wins pill with its spacing
    GameObject* card = Popup(root, kCard);
    auto* dialog = root->AddComponent<UITipGameScore>();
    dialog->aniDialog = PopAnimation(card);
    dialog->uiCard = card->GetComponent<engine::Image>();
    // Taken while uiCard still holds the full-height picture from Popup. The second picture is 860
    // - 90 = 770 high at the same width, for a card without the wins row.
    dialog->cardWithWins = dialog->uiCard->sprite();
    dialog->cardWithoutWins =
        MenuArt::Rounded(static_cast<int>(kCard.x), static_cast<int>(kCard.y - kWinsRow), 36,
                         Palette::kPaper, engine::Color::Clear(), 0, true);
    // The same constant shortens the card above, so the height the dialog is told and the height
    // the picture loses stay equal.
    dialog->winsPillHeight = kWinsRow;

    dialog->uiOnePlayer = Sides(card, "uiOnePlayer", "You", "Computer");
    dialog->uiTwoPlayer = Sides(card, "uiTwoPlayer", "Player O", "Player X");
    // Against the computer the person is O: a win takes O's colour, and a loss shows X's piece in
    // X's colour.
    dialog->uiOnePlayerWin = Outcome(card, "uiOnePlayerWin", MenuArt::kTrophy, "You win!",
                                     Palette::kO, MenuArt::kSoundWin);
    dialog->uiOnePlayerLose = Outcome(card, "uiOnePlayerLose", GameArt::kPieceX, "You lose",
                                      Palette::kX, MenuArt::kSoundLose);
    dialog->uiOnePlayerDraw =
        Outcome(card, "uiOnePlayerDraw", MenuArt::kLogo, "Draw", Palette::kInk, nullptr);
    dialog->uiTowPlayerWinO = Outcome(card, "uiTowPlayerWinO", GameArt::kPieceO, "O wins!",
                                      Palette::kO, MenuArt::kSoundWin);
    dialog->uiTwoPlayerWinX = Outcome(card, "uiTwoPlayerWinX", GameArt::kPieceX, "X wins!",
                                      Palette::kX, MenuArt::kSoundWin);
    dialog->uiTwoPlayerDraw =
        Outcome(card, "uiTwoPlayerDraw", MenuArt::kLogo, "Draw", Palette::kInk, nullptr);

    // Fits between the headline, centred at 215 - 70 = 145, and the score at 15. It starts empty
    // and hidden, since not every result has a reason to show.
    dialog->uiEndWhy = Label("uiEndWhy", card, "", {0, 92}, {540, 36}, 26, Palette::kInkSoft);
    dialog->uiEndWhy->gameObject()->SetActive(false);

    dialog->uiScore = Label("uiScore", card, "0 : 0", {0, 15}, {400, 100}, 88, Palette::kInk, true);

    GameObject* wins = View("uiOnPlayerTotalWin", card, {0, -85}, {300, 64});
    wins->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(300, 64, 32, Palette::kAccent.WithAlpha(0.22f)));
    dialog->uiOnPlayerTotalWin = wins;
    // A child of the pill, so hiding uiOnPlayerTotalWin hides this text with it.
    dialog->uiTotalWins =
        Label("uiTotalWins", wins, "0 Wins", {0, 0}, {260, 56}, 34, Palette::kInk, true);
    // The pill is centred at -85 and 64 high, so it ends at -117; a 30-high line at -136 starts at
    // -121, just below it. The second value is the pill's own centre, so it suits only a card
    // whose pill is hidden.
    dialog->hintsUnderPillY = -136;
    dialog->hintsInPillRowY = -85;
    dialog->uiHintsUsed = Label("uiHintsUsed", card, "", {0, dialog->hintsUnderPillY}, {400, 30},
                                22, Palette::kInkSoft);
    dialog->uiHintsUsed->gameObject()->SetActive(false);

    // The two button groups, one shown at a time: a repeat first, or the next level first with
    // a repeat beside the way back. A button's name is its operation, so both groups hold a
    // BackToMenu (and TryAgain); look-ups by path take the shown one.
    auto bind = [dialog](engine::Button* button, void (UITipGameScore::*operation)()) {
        // The operation is a member pointer, so one helper serves both groups. It returns the
        // button to let the caller add a shortcut.
        button->onClick.AddListener([dialog, operation] { (dialog->*operation)(); });
        return button;
    };
    const engine::KeyPress again{engine::Key::N};  // N plays the next match, either group
    dialog->uiWinBtn = View("uiWinBtn", card, {0, -277}, {460, 236});
    bind(MakeButton("TryAgain", dialog->uiWinBtn, "Play again", {0, 62}, {440, 108},
                    ButtonStyle::Primary),
         &UITipGameScore::TryAgain)
        ->shortcut = again;
    bind(MakeButton("BackToMenu", dialog->uiWinBtn, "Menu", {0, -63}, {440, 96},
                    ButtonStyle::Secondary),
         &UITipGameScore::BackToMenu);
    dialog->uiNextBtn = View("uiNextBtn", card, {0, -277}, {460, 236});
    bind(MakeButton("StartNextGame", dialog->uiNextBtn, "Next level", {0, 62}, {440, 108},
                    ButtonStyle::Accent),
         &UITipGameScore::StartNextGame);
    // Two buttons 212 wide at -114 and 114 leave a gap of 16, and their outer edges at -220 and
    // 220 line up with the 440-wide button above.
    bind(MakeButton("BackToMenu", dialog->uiNextBtn, "Menu", {-114, -63}, {212, 96},
                    ButtonStyle::Secondary),
         &UITipGameScore::BackToMenu);
    bind(MakeButton("TryAgain", dialog->uiNextBtn, "Again", {114, -63}, {212, 96},
                    ButtonStyle::Secondary),
         &UITipGameScore::TryAgain)
        ->shortcut = again;
    // Beside the card: the moves above it, the review under it.
    GameObject* moves = View("MoveList", root, {0, kCard.y / 2 + 104}, {680, 156});
    // The strip hangs on the root, outside the card: its centre is at 430 + 104 = 534, so its
    // lower edge at 456 clears the card's top edge by 26.
    moves->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(680, 156, 28, Palette::kInk.WithAlpha(0.94f)));
    dialog->uiMoveList =
        Label("uiMoveList", moves, "", {0, 0}, {640, 132}, 24, Palette::kPaper, true);
    dialog->uiMoveList->wrap = false;
    // Also on the root: the centre is at -430 - 90 = -520, which puts the button's top edge 46
    // below the full-height card.
    MakeButton("Review", root, "Review the match", {0, -kCard.y / 2 - 90}, {400, 88},
               ButtonStyle::Accent)
        ->onClick.AddListener([dialog] { dialog->Review(); });
    return dialog;
}

// Builds the rating prompt: five star buttons in a row and a button to put it off. Each star is an
// unlit picture that takes the press, with a lit picture of the same size as its child. The lit
// ones are collected in mStars, through which the prompt can reach them.
UITipRate* BuildTipRate(GameObject* canvas) {
    GameObject* root = ScreenRoot("UITipRate", canvas);
    GameObject* card = Popup(root, {640, 560});
    auto* rate = root->AddComponent<UITipRate>();
    rate->aniDialog = PopAnimation(card);

    Label("Title", card, "Enjoying the game?", {0, 180}, {560, 80}, 46, Palette::kInk, true);
    rate->mQuestionTxt = Label("Question", card, "Tap a star to rate it", {0, 110}, {560, 50}, 30,
                               Palette::kInkSoft);

    struct Star {
        const char* name;
        void (UITipRate::*operation)();
    };
    // The order matters: it sets both the place in the row and the index in mStars, so StarOne is
    // leftmost with its lit picture at index 0. Each name matches the method its star calls.
    const Star stars[] = {{"StarOne", &UITipRate::StarOne},
                          {"StarTow", &UITipRate::StarTow},
                          {"StarThree", &UITipRate::StarThree},
                          {"StarFour", &UITipRate::StarFour},
                          {"StarFive", &UITipRate::StarFive}};
    // Five stars 112 apart, 104 wide with a gap of 8, stand at -224, -112, 0, 112 and 224, centred
    // on the card. Another star would need a new start value.
    float x = -224;
    int number = 1;
    for (const Star& s : stars) {
        GameObject* go = View(s.name, card, {x, 0}, {104, 104});
        auto* image = go->AddComponent<engine::Image>(MenuArt::kStar);
        auto* button = go->AddComponent<engine::Button>();
        button->targetGraphic = image;
        // The member pointer is copied into op because s refers to the local table, which is gone
        // by the time a star is tapped.
        button->onClick.AddListener([rate, op = s.operation] { (rate->*op)(); });
        engine::Image* lit =
            Picture("Star" + std::to_string(number), go, MenuArt::kStarLit, {0, 0}, {104, 104});
        rate->mStars.push_back(lit->gameObject());
        x += 112;
        ++number;
    }
    MakeButton("Continue", card, "Not now", {0, -180}, {360, 96}, ButtonStyle::Secondary)
        ->onClick.AddListener([rate] { rate->Continue(); });
    return rate;
}

// Builds the quit prompt and returns it closed; its root must be activated before it can be seen.
UIQuitWindow* BuildQuitWindow(GameObject* canvas) {
    GameObject* root = ScreenRoot("UIQuitWindow", canvas);
    GameObject* card = Popup(root, {600, 440});
    Label("Title", card, "Leave the game?", {0, 120}, {520, 80}, 48, Palette::kInk, true);
    Label("Note", card, "Your progress is kept.", {0, 40}, {520, 50}, 30, Palette::kInkSoft);
    engine::Button* stay =
        MakeButton("uiCloseBtn", card, "Stay", {-140, -110}, {250, 100}, ButtonStyle::Secondary);
    engine::Button* leave =
        MakeButton("uiExitBtn", card, "Leave", {140, -110}, {250, 100}, ButtonStyle::Primary);
    // The buttons are made first because the component takes both in its constructor. No click
    // listener is added here, unlike in the other two dialogs.
    auto* quit = root->AddComponent<UIQuitWindow>(stay, leave);
    quit->aniDialog = PopAnimation(card);
    // The controller leaves the quit prompt alone at start-up: it starts closed.
    root->SetActive(false);
    return quit;
}

}  // namespace noughts::app
