/*
 * Builds a bar for each catalogue level and keeps the bars, the unlock announcement and the
 * locked-level notice in step with the stored progress. The set of levels locked at the last look
 * links one showing to the next: building the bars seeds it, and each opening compares it with the
 * present state, then replaces it. The opening decides whether there is an announcement, and
 * OnShow starts its timing. Both notices run through the same coroutine, and a press on a locked
 * bar ends whichever is running.
 */
#include "ui/UILevel.h"

#include <algorithm>

#include "data/DataLevels.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "ui/Navigation.h"
#include "ui/UILevelBar.h"
#include "ui/UITipOptions.h"

namespace noughts::inline ui {

void UILevel::Start() {
    CreatBars();
}

void UILevel::CreatBars() {
    for (const std::shared_ptr<DataLevel>& record : DataLevels::Instance()->GetLevelList()) {
        UILevelBar* bar = UILevelBar::Create(
            mLevelsList, *record,
            [this](std::shared_ptr<DataLevel> level) { OnBarBtnClick(std::move(level)); });
        // A showing without animation reaches OnShow before the first start; the bars then
        // show the stored state from the moment they exist.
        bar->onLockedClick = [this](int32_t id) { OnLockedBarClick(id); };
        bar->ShowLevelState();
        mLevelBars.push_back(bar);
        // Seeds the comparison in ShowBars, so levels already open when the bars are built are not
        // announced as news.
        if (!DataLevels::Instance()->CanStart(record->ID)) {
            lockedWhenShown_.insert(record->ID);
        }
    }
}

void UILevel::OnOpening() {
    UITipOptions::ApplyPendingTheme();
    ShowBars();
}

// Every newly opened level gets its badge, but the text names only the last one in bar order. With
// levels 2 and 3 both newly open, it says level 3.
void UILevel::ShowBars() {
    int32_t unlocked = 0;
    std::set<int32_t> locked;
    // A level the player has already gone on to play (the next level offered on the result)
    // is no news: the announcement is for a level the level select shows open the first time.
    const std::shared_ptr<DataLevel> inPlay =
        Navigation::Current() != nullptr ? Navigation::Current()->GetPresentLevel() : nullptr;
    for (UILevelBar* bar : mLevelBars) {
        bar->ShowLevelState();
        const bool open = DataLevels::Instance()->CanStart(bar->mLevelId);
        const DataLevel& record = *DataLevels::Instance()->GetLevel(bar->mLevelId);
        const bool played = record.WinTimes > 0 || (inPlay && inPlay->ID == bar->mLevelId);
        const bool justOpened = open && !played && lockedWhenShown_.count(bar->mLevelId) != 0;
        bar->ShowJustUnlocked(justOpened);
        if (justOpened) {
            unlocked = bar->mLevelId;
            engine::Log::Info(engine::Str("UILevel: level ", unlocked, " unlocked"));
        }
        if (!open) {
            locked.insert(bar->mLevelId);
        }
    }
    // Replaced only after the loop has compared against the old set; this makes an unlock news for
    // one showing only.
    lockedWhenShown_ = std::move(locked);
    if (mLockedInfo != nullptr) {
        mLockedInfo->SetActive(false);
    }
    if (mUnlockInfo != nullptr) {
        mUnlockInfo->SetActive(unlocked != 0);
    }
    if (mUnlockTxt != nullptr && unlocked != 0) {
        mUnlockTxt->text = engine::Str("Level ", unlocked, " unlocked!");
    }
}

void UILevel::OnShow() {
    if (cbDialogShow) {
        cbDialogShow();
    }
    if (mUnlockInfo != nullptr && mUnlockInfo->activeSelf()) {
        StartCoroutine(Notice(mUnlockInfo, mUnlockFade));
    }
}

// Relies on ids running from 1 in catalogue order, since the level before is looked up as id - 1;
// level 1 has none and gets the fallback text. If level 3 needs 3 wins and has 1, 2 are missing
// and level 4's hint reads "Win level 3 twice more to open it".
std::string UILevel::LockedHint(int32_t id) {
    const DataLevels* levels = DataLevels::Instance();
    const int32_t count = static_cast<int32_t>(levels->GetLevelList().size());
    if (id < 2 || id > count || !levels->GetLevel(id)->IsPlayable()) {
        return "This level cannot be played";
    }
    const DataLevel& before = *levels->GetLevel(id - 1);
    // At least 1, so the sentence still makes sense when the wins are already enough.
    const int32_t missing = std::max(1, before.unlockWinTimes - before.WinTimes);
    const bool more = before.WinTimes > 0;
    std::string times;
    switch (missing) {
        case 1:
            times = more ? "once more" : "once";
            break;
        case 2:
            times = more ? "twice more" : "twice";
            break;
        default:
            times = engine::Str(missing == 3 ? std::string("three") : std::to_string(missing),
                                more ? " more times" : " times");
    }
    return engine::Str("Win level ", id - 1, " ", times, " to open it");
}

void UILevel::OnLockedBarClick(int32_t id) {
    const std::string hint = LockedHint(id);
    engine::Log::Info(engine::Str("UILevel: level ", id, " is locked: ", hint));
    if (mLockedInfo == nullptr || mLockedTxt == nullptr) {
        return;
    }
    mLockedTxt->text = hint;
    if (mUnlockInfo != nullptr) {
        mUnlockInfo->SetActive(false);  // one notice at a time, where both stand
    }
    // An earlier notice still waiting would otherwise hide this one too soon. This also ends the
    // announcement's routine, which is why its badge is hidden directly above.
    StopAllCoroutines();
    StartCoroutine(Notice(mLockedInfo, mLockedFade));
}

engine::Routine UILevel::Notice(engine::GameObject* info, engine::Tween* fade) {
    info->SetActive(true);
    if (fade != nullptr) {
        fade->PlayForward();
    }
    co_await engine::WaitForSeconds{kNoticeSeconds};
    if (fade != nullptr) {
        fade->PlayReverse();
        // The object stays active until the reverse fade has run; deactivating it at once would
        // cut the fade off.
        co_await engine::WaitForSeconds{fade->duration};
    }
    info->SetActive(false);
}

void UILevel::DoClose() {
    UIDialog::DoClose();
}

void UILevel::OnBarBtnClick(std::shared_ptr<DataLevel> level) {
    Close(true, false, [level = std::move(level)] { Navigation::Current()->StartGame(level); });
}

void UILevel::Options() {
    // Over the level select, which stays where it is beneath.
    Navigation::Current()->Screens().uiTipOptions->Show(true);
}

}  // namespace noughts::ui
