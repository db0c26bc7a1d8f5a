#pragma once

#include "ui/UIDialog.h"

#include <string>

namespace noughts::engine {
class Dropdown;
class GameObject;
class Image;
class Toggle;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The options dialog: music and sound on or off, stored at once and followed at once by the
// players; and the colour theme.
class UITipOptions : public UIDialog {
public:
    engine::Toggle* ToggleMusic = nullptr;  // may be absent
    engine::Toggle* ToggleSound = nullptr;  // may be absent
    // Each switch's icon, which shows its state: the pictures on and off. May be absent.
    struct StateIcon {
        engine::Image* image = nullptr;
        std::string on;
        std::string off;
        void Show(bool isOn) const;
    };
    StateIcon MusicIcon;
    StateIcon SoundIcon;
    // The colour theme: "Light", "Dark", "As the system", in that order. May be absent. A new
    // choice is stored and the game is built again in it, back on the menu with this dialog
    // open; during a match, once the match is left.
    engine::Dropdown* mDropdownTheme = nullptr;
    // Says, under the theme list, that a theme chosen during a match is drawn once the match
    // is left (a match is never cut short for colours). May be absent.
    engine::GameObject* mThemeNote = nullptr;

    // First showing: each toggle present follows the stored switch and reports its changes.
    void Start() override;

    void ClickToggleMusic(bool isOn);
    void ClickToggleSound(bool isOn);
    void ClickTheme(int index);

    // Whether the game was just built again for a theme chosen here (asked once, by the
    // controller, which then shows this dialog over the menu).
    static bool TakeReopenAfterRestart();
    // A theme chosen during a match: the game is built again in it now (the menu and the level
    // select ask as they open).
    static void ApplyPendingTheme();

    void Awake() override;
    void OnOpening() override;

private:
    bool drawnDark_ = false;  // the colours the scene was built in
};

}  // namespace noughts::ui
