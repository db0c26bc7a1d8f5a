/*
 * Shows a row of stars that light up under the pointer and turns a pressed star into a rating.
 * Hovering only changes what is lit; a press closes the dialog and hands the number on from the
 * close callback. The back action and Continue close it with no callback, so nothing is rated.
 */
#include "ui/UITipRate.h"

#include "ads/AdSdk.h"
#include "data/RateController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/services/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace noughts::inline ui {

void UITipRate::Init() {
    UIDialog::Init();
    gameObject()->SetAsLastSibling();
}

void UITipRate::OnOpening() {
    if (mQuestionTxt != nullptr) {
        mQuestionTxt->text =
            engine::Device::PointsWithMouse() ? "Click a star to rate it" : "Tap a star to rate it";
    }
}

void UITipRate::OnShow() {
    ShowStars(0);
    // Reset together with the stars: a stale value would make Update see no change and leave the
    // star under the pointer dark.
    hovered_ = 0;
}

void UITipRate::Update() {
    UIDialog::Update();
    // While the prompt is open: a chosen rating keeps its stars for the closing animation.
    if (IsClosing() || !IsShowing() || !engine::Input::PointerMoved()) {
        return;
    }
    int32_t under = 0;
    const std::optional<engine::Vec2> point = engine::Input::PointerPosition();
    // With another layer on top, `under` stays 0 and the stars go out.
    if (point && TopmostBackLayer() == this) {
        if (const engine::Selectable* target = engine::EventSystem::Target(*point)) {
            for (size_t i = 0; i < mStars.size(); ++i) {
                // The objects in mStars are the lit pictures, and the pressable target is their
                // parent. Index 2 matches as star 3.
                if (mStars[i]->parent() == target->gameObject()) {
                    under = static_cast<int32_t>(i) + 1;
                }
            }
        }
    }
    if (under != hovered_) {
        hovered_ = under;
        ShowStars(under);
    }
}

void UITipRate::OnClose() {
    Continue();
}

void UITipRate::StarMark(int32_t num) {
    ShowStars(num);
    // `num` is captured by value because the callback runs after this call has returned. ShowRate
    // is only handed to Rate, which decides about calling it.
    Close(true, true,
          [num] { RateController::Instance()->Rate(num, [] { AdSdk::Instance()->ShowRate(); }); });
}

void UITipRate::Continue() {
    Close(true, true);
}

void UITipRate::ShowStars(int32_t num) {
    for (size_t i = 0; i < mStars.size(); ++i) {
        // With num 3, indices 0 to 2 are lit and the rest hidden; 0 hides them all.
        mStars[i]->SetActive(static_cast<int32_t>(i) < num);
    }
}

}  // namespace noughts::ui
