/*
 * Decides whether a control may act, and carries out presses for buttons and toggles. Both click
 * handlers ask IsInteractable first, while setting a toggle from code skips that check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Toggle.h"

namespace noughts::engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    // Starts at the control's own object; one disabled group anywhere above is enough, and a
    // nearer enabled one does not override it.
    for (const GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
        if (auto* g = o->GetComponent<CanvasGroup>(); g != nullptr && !g->interactable) {
            return false;
        }
    }
    return true;
}

const RectTransform& Selectable::FocusFrame() const {
    return rectTransform();
}

void Selectable::OnDestroy() {
    Focus::Forget(this);
}

void Button::OnPointerClick() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        Show();
        return;
    }
    // Stored before the event fires, so a listener that sets the same value again ends in the
    // early return instead of looping.
    isOn_ = on;
    Show();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::Show() {
    if (checkmark != nullptr) {
        checkmark->SetActive(isOn_);
    }
}

}  // namespace noughts::engine
