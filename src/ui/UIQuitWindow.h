#pragma once

#include "ui/UIDialog.h"

namespace noughts::engine {
class Button;
}

namespace noughts::inline ui {

// The plain quit prompt over the menu: close it, or send the application to the background.
// The application is never ended from here; a player comes back to the menu they left.
class UIQuitWindow : public UIDialog {
public:
    engine::Button* uiCloseBtn = nullptr;
    engine::Button* uiExitBtn = nullptr;

    // The buttons are wired when the prompt is created, so they come with the construction.
    UIQuitWindow(engine::Button* closeBtn, engine::Button* exitBtn);

    // Replaces the base creation handler: binds the two buttons.
    void Awake() override;
};

}  // namespace noughts::ui
