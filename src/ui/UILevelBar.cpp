#include "ui/UILevelBar.h"

#include <cassert>
#include <string>

#include "data/DataLevels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "match/Define.h"

namespace noughts {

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
    // A stored record that cannot be played is kept as it is but shown locked.
    const bool canStart = DataLevels::Instance()->CanStart(mLevelId);
    mLockInfo->SetActive(!canStart);
    mClickBtn->interactable = canStart;
}

void UILevelBar::OnClick() {
    if (onClickCallback) {
        onClickCallback(DataLevels::Instance()->GetLevel(mLevelId));
    }
}

void UILevelBar::DestroyItself() {
    engine::Scene::Destroy(gameObject());
}

}  // namespace noughts
