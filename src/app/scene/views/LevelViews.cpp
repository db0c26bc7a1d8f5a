// The level select, the "Prefabs/UILevelBar" template, and the registration of the screens'
// resources.
#include <string>

#include "app/scene/art/GameArt.h"
#include "app/scene/art/MenuArt.h"
#include "app/scene/views/ScreenParts.h"
#include "app/scene/views/ScreenViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Tween.h"
#include "ui/UILevel.h"
#include "ui/UILevelBar.h"

namespace noughts::app {

using namespace parts;

namespace {

// Shared by the bar template and the grid of the level select, so that a cell is exactly as large
// as the card drawn in it.
constexpr Vec2 kBarSize{212, 250};

// A bar: a card showing the level's number, board, grade and wins, and a lock over it while the
// level is locked.
GameObject* BuildLevelBar(GameObject* parent) {
    GameObject* go = View("UILevelBar", parent, {0, 0}, kBarSize);
    auto* card = go->AddComponent<engine::Image>();
    card->SetSprite(MenuArt::Rounded(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y), 28,
                                     Palette::kPaper, engine::Color::Clear(), 0, true));
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = card;
    // The component is added before the listener because the listener captures its pointer.
    auto* bar = go->AddComponent<UILevelBar>();
    button->onClick.AddListener([bar] { bar->OnClick(); });
    bar->mClickBtn = button;

    bar->mTextLevelId = Label("mTextLevelId", go, "Level", {-20, 92}, {150, 36}, 24,
                              Palette::kInkSoft, true, engine::TextAnchor::MiddleLeft);
    bar->mTextRowNum = Label("mTextRowNum", go, "", {0, 44}, {190, 64}, 52, Palette::kInk, true);
    bar->mTextLink = Label("mTextLink", go, "", {0, 4}, {190, 30}, 22, Palette::kInkSoft);
    bar->mTextGrade = Label("mTextGrade", go, "", {0, -36}, {190, 40}, 28, Palette::kO, true);
    // The two texts of the bottom line meet without overlapping: the wins cover x from -94 to 2
    // and the progress 2 to 94. Widening one means narrowing the other.
    bar->mTextWinTimes = Label("mTextWinTimes", go, "", {-46, -86}, {96, 34}, 22, Palette::kInkSoft,
                               false, engine::TextAnchor::MiddleLeft);
    bar->mTextProgress = Label("mTextProgress", go, "", {48, -86}, {92, 34}, 22, Palette::kInk,
                               true, engine::TextAnchor::MiddleRight);

    // Unlocked since the level select last showed: an accent frame round the card.
    GameObject* fresh = View("mNewInfo", go, {0, 3}, {kBarSize.x, kBarSize.y - 6});
    fresh->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y) - 6, 28,
                         engine::Color::Clear(), Palette::kAccent, 6));
    fresh->SetActive(false);
    bar->mNewInfo = fresh;

    // Locked: the card washed out, a lock badge in its corner.
    GameObject* lock = View("mLockInfo", go, {0, 4}, {kBarSize.x, kBarSize.y - 8});
    lock->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(static_cast<int>(kBarSize.x), static_cast<int>(kBarSize.y) - 8, 28,
                         Palette::kLockWash.WithAlpha(0.78f)));
    // The wash has its own button over the card's, so pressing a locked level calls OnLockedClick
    // instead of OnClick. Hiding mLockInfo uncovers the card's button again.
    auto* lockBtn = lock->AddComponent<engine::Button>();
    lockBtn->targetGraphic = lock->GetComponent<engine::Image>();
    lockBtn->onClick.AddListener([bar] { bar->OnLockedClick(); });
    bar->mLockBtn = lockBtn;
    // Placed from the wash's centre, at (68, 83). With the wash raised by 4, the badge ends 12
    // from the card's right edge and 12 from its top. As a child of the wash it disappears with
    // it.
    GameObject* badge =
        View("LockBadge", lock, {kBarSize.x / 2 - 38, kBarSize.y / 2 - 42}, {52, 52});
    badge->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(52, 52, 26, Palette::kInkSoft));
    Picture("LockIcon", badge, MenuArt::kLock, {0, 2}, {30, 35});
    bar->mLockInfo = lock;
    return go;
}

// Answers the button with no listener attached; the caller adds the action.
engine::Button* IconButton(GameObject* parent, const char* name, Vec2 pos, const char* icon) {
    GameObject* go = View(name, parent, pos, {96, 96});
    auto* back = go->AddComponent<engine::Image>(GameArt::kRoundButton);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = back;
    Picture("Icon", go, icon, {0, 0}, {64, 64});
    return button;
}

}  // namespace

UILevel* BuildLevel(GameObject* canvas) {
    GameObject* root = ScreenRoot("UILevel", canvas);
    auto* level = root->AddComponent<UILevel>();
    level->aniDialog = FadeAnimation(root);

    Label("Title", root, "Levels", {0, 566}, {400, 90}, 60, Palette::kInk, true);
    IconButton(root, "OnClose", {-292, 566}, GameArt::kIconBack)->onClick.AddListener([level] {
        level->OnClose();
    });
    IconButton(root, "Options", {292, 566}, GameArt::kIconOptions)->onClick.AddListener([level] {
        level->Options();
    });

    const float gap = 18;
    // The box fits three columns and four rows: 3 * 212 + 2 * 18 = 672 wide and 4 * 250 + 3 * 18 =
    // 1054 high. Centred at -50 it ends at -577, just above the announcements, which start at
    // -583. A thirteenth bar would begin a fifth row and run over them.
    GameObject* list =
        View("mLevelsList", root, {0, -50}, {kBarSize.x * 3 + gap * 2, kBarSize.y * 4 + gap * 3});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kBarSize;
    grid->spacing = {gap, gap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    level->mLevelsList = list;

    // Under the grid: the announcement of a level just unlocked.
    GameObject* unlock = View("mUnlockInfo", root, {0, -610}, {420, 54});
    unlock->AddComponent<engine::Image>()->SetSprite(MenuArt::Rounded(420, 54, 27, Palette::kInk));
    level->mUnlockTxt =
        Label("mUnlockTxt", unlock, "", {0, 0}, {380, 44}, 28, Palette::kPaper, true);
    level->mUnlockFade = engine::MakeAlphaTween(unlock, 0, 1, kAnimationSeconds);
    // The announcement is held back in three ways: its tween is disabled, its alpha is at the
    // start value 0, and its object is inactive. Showing it takes both an active object and a
    // running tween; activating the object alone leaves it invisible.
    level->mUnlockFade->SetEnabled(false);
    level->mUnlockFade->Sample(0);  // unseen until the level select has opened
    unlock->SetActive(false);
    level->mUnlockInfo = unlock;

    // In the same place: how to open a locked level that was pressed.
    GameObject* locked = View("mLockedInfo", root, {0, -610}, {600, 54});
    locked->AddComponent<engine::Image>()->SetSprite(MenuArt::Rounded(600, 54, 27, Palette::kInk));
    level->mLockedTxt =
        Label("mLockedTxt", locked, "", {0, 0}, {560, 44}, 26, Palette::kPaper, true);
    level->mLockedFade = engine::MakeAlphaTween(locked, 0, 1, kAnimationSeconds);
    level->mLockedFade->SetEnabled(false);
    level->mLockedFade->Sample(0);
    locked->SetActive(false);
    level->mLockedInfo = locked;
    return level;
}

void RegisterScreenResources() {
    RegisterMenuArt();
    // Only the builder function is registered, and no bar is made yet. This has to run before the
    // first bar is requested by the template's name.
    engine::Resources::RegisterTemplate(UILevelBar::kTemplate, BuildLevelBar);
}

}  // namespace noughts::app
