/*
 * Takes the dialog from request to reveal: showing activates the view with its content hidden, a
 * coroutine waits for the promotion's picture, and OnSetTextureFinish then uncovers the content
 * and plays the animation. The base class gets the close button and no tag image; the exit button
 * is wired here.
 */
#include "ui/SelfAdQuitDialog.h"

#include "ads/AdSdk.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tween.h"

namespace noughts::inline ui {

SelfAdQuitDialog::SelfAdQuitDialog(engine::GameObject* child, engine::Image* image,
                                   engine::Button* close, engine::Button* exit,
                                   engine::Tween* animation)
    : SelfAdInterstitial(image, nullptr, close, animation), uiExitBtn(exit), uiChild(child) {
    if (uiExitBtn != nullptr) {
        uiExitBtn->onClick.AddListener([this] { OnExitBtn(); });
    }
}

void SelfAdQuitDialog::ShowQuitDialog() {
    // A second request while the dialog shows would hide its content again and start another load.
    if (IsShowing()) {
        return;
    }
    gameObject()->SetActive(true);
    if (uiChild != nullptr) {
        uiChild->SetActive(false);
    }
    StartCoroutine(SetQuitTexture());
}

void SelfAdQuitDialog::OnExitBtn() {
    OnClose();
    AdSdk::Instance()->SentToBack();
}

engine::Routine SelfAdQuitDialog::SetQuitTexture() {
    // With no promotion set there is nothing to wait for, so the content is revealed at once.
    if (!adUnit) {
        OnSetTextureFinish();
        co_return;
    }
    PictureJob job = StartPictureLoad();
    engine::WaitUntil loaded = Loaded(job);  // named: see WaitUntil
    co_await loaded;
    ApplyPicture(job->value());
    OnSetTextureFinish();
}

void SelfAdQuitDialog::OnSetTextureFinish() {
    if (uiChild != nullptr) {
        uiChild->SetActive(true);
    }
    if (aniDialog != nullptr) {
        aniDialog->PlayForward();
    }
}

}  // namespace noughts::ui
