/*
 * Wires the two buttons of the quit prompt in Awake: both close it, and the exit button first
 * sends the application to the background. A null button is skipped.
 */
#include "ui/UIQuitWindow.h"

#include "ads/AdSdk.h"
#include "engine/ui/Button.h"

namespace noughts::inline ui {

UIQuitWindow::UIQuitWindow(engine::Button* closeBtn, engine::Button* exitBtn)
    : uiCloseBtn(closeBtn), uiExitBtn(exitBtn) {}

void UIQuitWindow::Awake() {
    if (uiCloseBtn != nullptr) {
        uiCloseBtn->onClick.AddListener([this] { OnClose(); });
    }
    if (uiExitBtn != nullptr) {
        uiExitBtn->onClick.AddListener([this] {
            AdSdk::Instance()->SentToBack();
            OnClose();
        });
    }
}

}  // namespace noughts::ui
