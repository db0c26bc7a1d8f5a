#pragma once

#include <memory>
#include <set>
#include <vector>

#include <string>

#include "engine/core/Routine.h"
#include "match/DataLevel.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
class Text;
class Tween;
}  // namespace noughts::engine

namespace noughts::inline ui {

class UILevelBar;

// The level select: one bar per campaign level in catalogue order. Pressing an unlocked bar
// starts that level; the level select is then the match screen's previous dialog, so leaving
// the match comes back here, and every showing refreshes the bars.
class UILevel : public UIDialog {
public:
    engine::GameObject* mLevelsList = nullptr;  // parent of the bars, laid out by its grid
    std::vector<UILevelBar*> mLevelBars;
    // The announcement of a level unlocked since the last showing ("Level 2 unlocked!"): its
    // badge and its text. Optional.
    engine::GameObject* mUnlockInfo = nullptr;
    engine::Text* mUnlockTxt = nullptr;
    // Fades the announcement in and out; optional (without it the announcement just goes).
    engine::Tween* mUnlockFade = nullptr;
    // What a press on a locked level says ("Win level 3 three times to open it"), and its
    // fade. Optional.
    engine::GameObject* mLockedInfo = nullptr;
    engine::Text* mLockedTxt = nullptr;
    engine::Tween* mLockedFade = nullptr;

    // How long a notice stays before it fades.
    static constexpr double kNoticeSeconds = 2.5;

    // How to open level `id`: the wins on the level before it that are still missing.
    static std::string LockedHint(int32_t id);

    // First start: the bars, built once from the catalogue.
    void Start() override;
    void CreatBars();

    // The bars show the stored state from the first frame of the opening.
    void OnOpening() override;
    void OnShow() override;
    void DoClose() override;

    void OnBarBtnClick(std::shared_ptr<DataLevel> level);
    void Options();

    // A press on the bar of a locked level.
    void OnLockedBarClick(int32_t id);

private:
    void ShowBars();
    engine::Routine Notice(engine::GameObject* info, engine::Tween* fade);
    std::set<int32_t> lockedWhenShown_;  // the levels locked at the previous showing
};

}  // namespace noughts::ui
