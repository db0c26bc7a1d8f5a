#pragma once

#include <memory>
#include <vector>

#include "match/DataLevel.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
}

namespace noughts {

class UILevelBar;

// The level select: one bar per campaign level in catalogue order. Pressing an unlocked bar
// starts that level; the level select is then the match screen's previous dialog, so leaving
// the match comes back here, and every showing refreshes the bars.
class UILevel : public UIDialog {
public:
    engine::GameObject* mLevelsList = nullptr;  // parent of the bars, laid out by its grid
    std::vector<UILevelBar*> mLevelBars;

    // First start: the bars, built once from the catalogue.
    void Start() override;
    void CreatBars();

    void OnShow() override;
    void DoClose() override;

    void OnBarBtnClick(std::shared_ptr<DataLevel> level);
    void Options();
};

}  // namespace noughts
