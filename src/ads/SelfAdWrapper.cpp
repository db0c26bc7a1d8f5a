#include "ads/SelfAdWrapper.h"

#include "ads/AdSdk.h"
#include "engine/services/Log.h"
#include "promo/SelfAd.h"

namespace noughts::inline ads {

void SelfAdWrapper::Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) {
    engine::Log::Info("SelfAdWrapper Init");
    AdBase::Init(go, conf, std::move(callback));
    canvasGo = go;
    selfAd = SelfAd::Instance();
}

void SelfAdWrapper::ShowBanner() {
    engine::Log::Info("SelfAdWrapper ShowBanner");
}

void SelfAdWrapper::HideBanner() {
    engine::Log::Info("SelfAdWrapper ShowBanner");  // the same text for both, as it always was
}

bool SelfAdWrapper::IsInterstitalLoaded() const {
    return selfAd != nullptr && selfAd->IsShowAd();
}

void SelfAdWrapper::ShowInterstitial() {
    engine::Log::Info("SelfAdWrapper ShowInterstitial");
    std::optional<SelfAdUnit> adUnit;
    if (selfAd != nullptr) {
        adUnit = selfAd->GetAvaiableAd("interstitial", true);
    }
    // The dialog is a screen of the user interface, which registers how to open it; without
    // one there is nothing to show the promotion in.
    const auto& showInterstitial = AdSdk::GetPromotionDialogs().showInterstitial;
    if (!showInterstitial) {
        engine::Log::Info("uiInterstitial == null create one!");
    }
    if (!adUnit) {
        engine::Log::Info("adUnit == null!!!!");
        return;
    }
    if (!showInterstitial) {
        engine::Log::Warning("SelfAdWrapper ShowInterstitial: no promotion interstitial dialog");
        return;
    }
    if (!showInterstitial(*adUnit, [this] { Raise(AdEvent::interstitial_closed); })) {
        engine::Log::Warning("SelfAdWrapper ShowInterstitial: the dialog did not open");
        return;
    }
    Raise(AdEvent::interstitial_opened);
}

}  // namespace noughts::ads
