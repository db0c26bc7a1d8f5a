#pragma once

#include "ui/SelfAdInterstitial.h"

namespace noughts::inline ui {

// The promotion quit dialog the back key on the menu opens: a promotion, a close button that keeps
// the game open and an exit button that sends the application to the background.
class SelfAdQuitDialog : public SelfAdInterstitial {
public:
    engine::Button* uiExitBtn = nullptr;
    engine::GameObject* uiChild = nullptr;  // the content, hidden while the picture loads

    SelfAdQuitDialog(engine::GameObject* child, engine::Image* image, engine::Button* close,
                     engine::Button* exit, engine::Tween* animation);

    void ShowQuitDialog();
    void OnExitBtn();

protected:
    void OnSetTextureFinish() override;

private:
    engine::Routine SetQuitTexture();
};

}  // namespace noughts::ui
