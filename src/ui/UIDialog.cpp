#include "ui/UIDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"

namespace noughts {

void UIDialog::Show(bool playAni, UIDialog* last, Callback callback) {
    uiLastDialog = last;
    cbDialogShow = std::move(callback);
    Init();
    shownInFrame_ = engine::Time::frameCount();
    gameObject()->SetActive(true);
    StartCoroutine(Opening(playAni));
}

void UIDialog::Close(bool playAni, bool showlast, Callback callback) {
    uiShowLast = showlast;
    cbDialogClose = std::move(callback);
    if (playAni && aniDialog != nullptr && IsShowing()) {
        StartCoroutine(Closing());
    } else {
        DoClose();
    }
}

void UIDialog::Init() {
    init = true;
}

void UIDialog::OnShow() {
    if (cbDialogShow) {
        cbDialogShow();
    }
}

void UIDialog::DoClose() {
    if (cbDialogClose) {
        // The callback may show another dialog, which may even reopen this one: take it first.
        Callback callback = std::move(cbDialogClose);
        cbDialogClose = nullptr;
        callback();
    }
    if (uiLastDialog != nullptr && uiShowLast) {
        uiLastDialog->Show(true, uiLastDialog->uiLastDialog, nullptr);
    }
    gameObject()->SetActive(false);
}

void UIDialog::OnClose() {
    Close(true, true, nullptr);
}

bool UIDialog::IsShowing() const {
    return gameObject()->activeInHierarchy();
}

bool UIDialog::IsBackKeyDown() const {
    return engine::Input::GetBackKeyDown() && shownInFrame_ != engine::Time::frameCount();
}

void UIDialog::Awake() {
    Init();
}

void UIDialog::Update() {
    if (IsBackKeyDown()) {
        OnClose();
    }
}

engine::Routine UIDialog::Opening(bool playAni) {
    if (playAni && aniDialog != nullptr) {
        aniDialog->SetEnabled(true);
        aniDialog->PlayForward();
        co_await engine::WaitForSeconds{aniDialog->duration};
    } else {
        co_await engine::WaitForEndOfFrame{};
    }
    OnShow();
}

engine::Routine UIDialog::Closing() {
    aniDialog->SetEnabled(true);
    aniDialog->PlayReverse();
    co_await engine::WaitForSeconds{aniDialog->duration};
    DoClose();
}

}  // namespace noughts
