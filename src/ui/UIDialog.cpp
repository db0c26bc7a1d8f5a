#include "ui/UIDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/BackLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Tween.h"

namespace noughts::inline ui {

namespace {

// Later in drawing order is higher: depth first, children in order, canvases by their order.
// The promotion dialogs and the ads shown full-screen are layers too, though not screens.
void FindTopmost(const engine::GameObject* o, const engine::Component*& top) {
    if (!o->shownSelf()) {
        return;
    }
    if (const auto* dialog = o->GetComponent<UIDialog>(); dialog != nullptr) {
        top = dialog;
    } else if (const auto* over = o->GetComponent<engine::Overlay>(); over != nullptr) {
        top = over;  // a promotion dialog, an ad network's interstitial
    }
    for (const engine::GameObject* child : o->children()) {
        FindTopmost(child, top);
    }
}

}  // namespace

const engine::Component* TopmostBackLayer() {
    const engine::Component* top = nullptr;
    for (engine::Canvas* canvas : engine::Canvas::DrawOrder()) {
        FindTopmost(canvas->gameObject(), top);
    }
    return top;
}

void UIDialog::Show(bool playAni, UIDialog* last, Callback callback) {
    uiLastDialog = last;
    cbDialogShow = std::move(callback);
    Init();
    MarkFocusLayer();  // also for screens whose Awake replaces the base one
    shownInFrame_ = engine::Time::frameCount();
    closing_ = false;
    gameObject()->SetActive(true);
    OnOpening();
    StartCoroutine(Opening(playAni));
}

void UIDialog::Close(bool playAni, bool showlast, Callback callback) {
    uiShowLast = showlast;
    cbDialogClose = std::move(callback);
    if (playAni && aniDialog != nullptr && IsShowing()) {
        closing_ = true;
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
    closing_ = false;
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
    return engine::Input::GetBackKeyDown() && !closing_ &&
           shownInFrame_ != engine::Time::frameCount() && TopmostBackLayer() == this;
}

bool UIDialog::TakeBackKey() {
    if (!IsBackKeyDown()) {
        return false;
    }
    engine::Input::UseBackKey();
    return true;
}

void UIDialog::Awake() {
    Init();
    MarkFocusLayer();
}

void UIDialog::MarkFocusLayer() {
    if (GetComponent<engine::FocusScope>() != nullptr) {
        return;
    }
    // Keys reach the dialog when a press would: while it shows and not on its way out, and not
    // in the frame that showed it.
    gameObject()->AddComponent<engine::FocusScope>()->takesKeys = [this] {
        return !closing_ && shownInFrame_ != engine::Time::frameCount();
    };
}

void UIDialog::Update() {
    if (!TakeBackKey()) {
        return;
    }
    for (engine::Dropdown* list : gameObject()->GetComponentsInChildren<engine::Dropdown>()) {
        if (list->IsExpanded()) {
            list->Hide();
            return;
        }
    }
    OnClose();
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

}  // namespace noughts::ui
