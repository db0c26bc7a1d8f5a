#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "match/DataLevel.h"

namespace noughts::engine {
class Button;
class GameObject;
class Text;
}  // namespace noughts::engine

namespace noughts::inline ui {

// One campaign level on the level select. The bar keeps only the level's ID and reads the
// catalogue's record whenever it shows or is pressed, so it always shows the stored lock and
// win count.
class UILevelBar : public engine::Component {
public:
    using ClickCallback = std::function<void(std::shared_ptr<DataLevel>)>;

    static constexpr const char* kTemplate = "Prefabs/UILevelBar";

    engine::GameObject* mLockInfo = nullptr;
    engine::Button* mClickBtn = nullptr;
    engine::Text* mTextRowNum = nullptr;
    engine::Text* mTextGrade = nullptr;
    engine::Text* mTextWinTimes = nullptr;
    int32_t mLevelId = 0;
    ClickCallback onClickCallback;
    // The level's number as the bar's title ("Level 4").
    engine::Text* mTextLevelId = nullptr;
    // The run the level asks for ("4 in a row") and the wins toward the next level's unlock
    // ("2/3 wins"; hidden on the last level). Both optional.
    engine::Text* mTextLink = nullptr;
    engine::Text* mTextProgress = nullptr;
    // Marks the bar of a level unlocked since the level select last showed. Optional.
    engine::GameObject* mNewInfo = nullptr;
    // The press area of the lock marker: a press on a locked bar starts nothing, but the bar
    // shakes and `onLockedClick` is told the level's ID. Optional.
    engine::Button* mLockBtn = nullptr;
    std::function<void(int32_t levelId)> onLockedClick;

    // A bar from the template under `parent`, named "UILevelBar" and the level's ID.
    static UILevelBar* Create(engine::GameObject* parent, const DataLevel& level, ClickCallback cb);
    void Init(const DataLevel& level, ClickCallback cb);

    // Size ("5X5"), grade ("Hard"), wins ("3 Wins") and lock from the catalogue's record; a
    // locked bar cannot be pressed.
    void ShowLevelState();
    void ShowJustUnlocked(bool on);
    void OnClick();
    void OnLockedClick();
    void DestroyItself();

    // How long the shake of a locked bar lasts.
    static constexpr double kShakeSeconds = 0.4;

private:
    engine::Routine Shake();
};

}  // namespace noughts::ui
