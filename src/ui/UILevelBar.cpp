/*
 * Shows one campaign level as a bar and keeps it in step with the catalogue. Create places the
 * template and Init stores the ID and the press callback, but neither fills a text, so a new bar
 * shows its level only once ShowLevelState has run. That method also sets the lock, which decides
 * whether the main button can be pressed.
 */
#include "ui/UILevelBar.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "data/DataLevels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "match/Define.h"

namespace noughts::inline ui {

UILevelBar* UILevelBar::Create(engine::GameObject* parent, const DataLevel& level,
                               ClickCallback cb) {
    engine::GameObject* view = engine::Resources::Instantiate(kTemplate, parent);
    assert(view != nullptr &&
           "the level bar template is registered before the level select starts");
    view->rectTransform().SetLocalPosition({0, 0});
    view->rectTransform().localScale = {1, 1};
    view->SetName("UILevelBar" + std::to_string(level.ID));
    UILevelBar* bar = view->GetComponent<UILevelBar>();
    assert(bar != nullptr && "the level bar template carries a UILevelBar");
    bar->Init(level, std::move(cb));
    return bar;
}

void UILevelBar::Init(const DataLevel& level, ClickCallback cb) {
    mLevelId = level.ID;
    onClickCallback = std::move(cb);
}

void UILevelBar::ShowLevelState() {
    const DataLevel& level = *DataLevels::Instance()->GetLevel(mLevelId);
    mTextRowNum->text = engine::Str(level.RowNum, "X", level.RowNum);
    mTextGrade->text = Define::LevelGrade::ToString(level.Grade);
    mTextWinTimes->text = engine::Str(level.WinTimes, " Wins");
    if (mTextLevelId != nullptr) {
        mTextLevelId->text = engine::Str("Level ", mLevelId);
    }
    if (mTextLink != nullptr) {
        mTextLink->text = engine::Str(level.LinkNum, " in a row");
    }
    if (mTextProgress != nullptr) {
        const DataLevels* levels = DataLevels::Instance();
        // The ID is compared with the catalogue's size, so with 10 levels the bar of ID 10 has no
        // next level and hides this line. An unlockWinTimes of 0 hides it too.
        const bool hasNext = level.unlockWinTimes > 0 &&
                             static_cast<size_t>(mLevelId) < levels->GetLevelList().size();
        mTextProgress->gameObject()->SetActive(hasNext);
        if (hasNext) {
            // Wins beyond the goal are capped: 5 wins toward 3 read "3/3 wins".
            mTextProgress->text = engine::Str(std::min(level.WinTimes, level.unlockWinTimes), "/",
                                              level.unlockWinTimes, " wins");
        }
    }
    // A stored record that cannot be played is kept as it is but shown locked.
    const bool canStart = DataLevels::Instance()->CanStart(mLevelId);
    mLockInfo->SetActive(!canStart);
    mClickBtn->interactable = canStart;
    rectTransform().rotation = 0;  // a shake cut short when the level select closed
}

void UILevelBar::ShowJustUnlocked(bool on) {
    if (mNewInfo != nullptr) {
        mNewInfo->SetActive(on);
    }
}

void UILevelBar::OnClick() {
    if (onClickCallback) {
        onClickCallback(DataLevels::Instance()->GetLevel(mLevelId));
    }
}

void UILevelBar::OnLockedClick() {
    // A second press restarts the wobble; without this, two routines would write the same
    // rotation.
    StopAllCoroutines();
    StartCoroutine(Shake());
    // Called through a copy, so the handler may replace or clear onLockedClick while it runs.
    if (auto told = onLockedClick) {
        told(mLevelId);
    }
}

// A short wobble about the bar's centre that dies away: "no" without a word. The grid places
// the bar, so it turns rather than moves.
engine::Routine UILevelBar::Shake() {
    const double start = engine::Time::time();
    while (true) {
        const double t = (engine::Time::time() - start) / kShakeSeconds;
        if (t >= 1) {
            break;
        }
        // Three full swings in kShakeSeconds, each smaller than the last: at t = 1/12 the sine is
        // 1 and the bar stands at 6 * 11/12 = 5.5 degrees.
        rectTransform().rotation =
            static_cast<float>(6.0 * (1.0 - t) * std::sin(t * 3.0 * 2.0 * 3.14159265358979));
        co_await engine::NextFrame{};
    }
    // The last frame before t reaches 1 may leave a small angle, so the bar is set straight here.
    rectTransform().rotation = 0;
}

void UILevelBar::DestroyItself() {
    engine::Scene::Destroy(gameObject());
}

}  // namespace noughts::ui
