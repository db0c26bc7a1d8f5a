/*
 * Runs the options dialog: it copies stored settings onto the controls and sends each change back
 * to the store. Music and sound changes also go straight to Navigation. A theme change ends in one
 * of three ways: nothing to redraw, an engine restart at once, or a restart held back until a
 * match is left. Two file-level flags carry that state across the restart, because the dialog
 * object belongs to the scene that is rebuilt.
 */
#include "ui/UITipOptions.h"

#include <iterator>

#include "data/DataSetting.h"
#include "data/DataTheme.h"
#include "engine/backend/Application.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/Navigation.h"
#include "ui/UIGame.h"

namespace noughts::inline ui {

namespace {

// The theme list's options in order, and the stored theme each stands for.
constexpr DataTheme::Theme kThemeOrder[] = {DataTheme::kLight, DataTheme::kDark,
                                            DataTheme::kAsTheSystem};
// Survive the restart they ask for: plain flags, not part of the scene.
bool gReopen = false;
bool gPending = false;  // chosen during a match, drawn once it is left

}  // namespace

void UITipOptions::StateIcon::Show(bool isOn) const {
    // Comparing names first means an icon that already shows the right state is not set again.
    if (image != nullptr && image->pictureName() != (isOn ? on : off)) {
        image->SetPicture(isOn ? on : off);
    }
}

void UITipOptions::Start() {
    if (ToggleMusic != nullptr) {
        ToggleMusic->onValueChanged.AddListener([this](bool isOn) { ClickToggleMusic(isOn); });
        ToggleMusic->SetIsOn(DataSetting::Instance()->GetGameMusic());
        engine::Log::Info(engine::Str("ToggleMusic is ", ToggleMusic->isOn()));
        // Shown here as well as in the listener, so the icon is right even if SetIsOn changed
        // nothing and reported nothing.
        MusicIcon.Show(ToggleMusic->isOn());
    }
    if (ToggleSound != nullptr) {
        ToggleSound->onValueChanged.AddListener([this](bool isOn) { ClickToggleSound(isOn); });
        ToggleSound->SetIsOn(DataSetting::Instance()->GetGameSound());
        engine::Log::Info(engine::Str("ToggleSound is ", ToggleSound->isOn()));
        SoundIcon.Show(ToggleSound->isOn());
    }
    if (mDropdownTheme != nullptr) {
        const DataTheme::Theme theme = DataTheme::Instance()->Get();
        for (size_t i = 0; i < std::size(kThemeOrder); ++i) {
            if (kThemeOrder[i] == theme) {
                // Set without notifying, and before the listener is added below: restoring the
                // stored choice must not run ClickTheme, which can restart the game.
                mDropdownTheme->SetValueWithoutNotify(static_cast<int>(i));
            }
        }
        mDropdownTheme->RefreshShownValue();
        mDropdownTheme->onValueChanged.AddListener([this](int index) { ClickTheme(index); });
    }
}

// Reading clears the flag, so one restart reopens the dialog at most once.
bool UITipOptions::TakeReopenAfterRestart() {
    const bool reopen = gReopen;
    gReopen = false;
    return reopen;
}

void UITipOptions::ClickTheme(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kThemeOrder))) {
        return;
    }
    const DataTheme::Theme theme = kThemeOrder[index];
    DataTheme* stored = DataTheme::Instance();
    engine::Log::Info(engine::Str("UITipOptions: theme ", static_cast<int>(theme)));
    // Stored before the comparison, since IsDark() has to answer for the new choice. What counts
    // is light or dark, not the theme's name: on a light scene, a choice for which IsDark() is
    // still false needs no restart.
    stored->Set(theme);
    if (stored->IsDark() == drawnDark_) {
        gPending = false;  // back to the colours on the screen: nothing to draw again
        if (mThemeNote != nullptr) {
            mThemeNote->SetActive(false);
        }
        return;
    }
    // Without a Navigation or a match screen no match can be showing, so the restart follows at
    // once.
    UIDialog* match =
        Navigation::Current() != nullptr ? Navigation::Current()->Screens().uiGame : nullptr;
    if (match != nullptr && match->IsShowing()) {
        gPending = true;
        if (mThemeNote != nullptr) {
            mThemeNote->SetActive(true);
        }
        engine::Log::Info("UITipOptions: the theme is drawn once the match is left");
        return;
    }
    gPending = false;
    gReopen = true;
    engine::Application::RequestRestart();
}

// Clears the flag before restarting, as it would outlive the restart and ask for another. gReopen
// stays unset, so this path does not bring the dialog back.
void UITipOptions::ApplyPendingTheme() {
    if (gPending) {
        gPending = false;
        engine::Application::RequestRestart();
    }
}

void UITipOptions::Awake() {
    UIDialog::Awake();
    drawnDark_ = DataTheme::Instance()->IsDark();  // as the scene being built is drawn
}

// Start covers the first showing only, so the note is matched to gPending at each opening.
void UITipOptions::OnOpening() {
    if (mThemeNote != nullptr) {
        mThemeNote->SetActive(gPending);
    }
}

void UITipOptions::ClickToggleMusic(bool isOn) {
    engine::Log::Info(engine::Str("ToggleMusic is ", isOn));
    MusicIcon.Show(isOn);
    DataSetting::Instance()->SetGameMusic(isOn);
    Navigation::Current()->SetGameMusic(isOn);
}

void UITipOptions::ClickToggleSound(bool isOn) {
    engine::Log::Info(engine::Str("ToggleSound is ", isOn));
    SoundIcon.Show(isOn);
    DataSetting::Instance()->SetGameSound(isOn);
    Navigation::Current()->SetGameSound(isOn);
}

}  // namespace noughts::ui
