#include "ui/UITipRate.h"

#include "ads/AdSdk.h"
#include "data/RateController.h"
#include "engine/core/GameObject.h"

namespace noughts {

void UITipRate::Init() {
    UIDialog::Init();
    gameObject()->SetAsLastSibling();
}

void UITipRate::OnShow() {
    ShowStars(0);
}

void UITipRate::OnClose() {
    Continue();
}

void UITipRate::StarMark(int32_t num) {
    ShowStars(num);
    Close(true, true, [num] {
        RateController::Instance()->Rate(num, [] { AdSdk::Instance()->ShowRate(); });
    });
}

void UITipRate::Continue() {
    Close(true, true);
}

void UITipRate::ShowStars(int32_t num) {
    for (size_t i = 0; i < mStars.size(); ++i) {
        mStars[i]->SetActive(static_cast<int32_t>(i) < num);
    }
}

}  // namespace noughts
