#include "ui/UITipOptions.h"

#include "data/DataSetting.h"
#include "engine/services/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/GameContrl.h"

namespace noughts {

void UITipOptions::StateIcon::Show(bool isOn) const {
    if (image != nullptr && image->pictureName() != (isOn ? on : off)) {
        image->SetPicture(isOn ? on : off);
    }
}

void UITipOptions::Start() {
    if (ToggleMusic != nullptr) {
        ToggleMusic->onValueChanged.AddListener([this](bool isOn) { ClickToggleMusic(isOn); });
        ToggleMusic->SetIsOn(DataSetting::Instance()->GetGameMusic());
        engine::Log::Info(engine::Str("ToggleMusic is ", ToggleMusic->isOn()));
        MusicIcon.Show(ToggleMusic->isOn());
    }
    if (ToggleSound != nullptr) {
        ToggleSound->onValueChanged.AddListener([this](bool isOn) { ClickToggleSound(isOn); });
        ToggleSound->SetIsOn(DataSetting::Instance()->GetGameSound());
        engine::Log::Info(engine::Str("ToggleSound is ", ToggleSound->isOn()));
        SoundIcon.Show(ToggleSound->isOn());
    }
}

void UITipOptions::ClickToggleMusic(bool isOn) {
    engine::Log::Info(engine::Str("ToggleMusic is ", isOn));
    MusicIcon.Show(isOn);
    DataSetting::Instance()->SetGameMusic(isOn);
    GameContrl::gGameCtrl->SetGameMusic(isOn);
}

void UITipOptions::ClickToggleSound(bool isOn) {
    engine::Log::Info(engine::Str("ToggleSound is ", isOn));
    SoundIcon.Show(isOn);
    DataSetting::Instance()->SetGameSound(isOn);
    GameContrl::gGameCtrl->SetGameSound(isOn);
}

}  // namespace noughts
