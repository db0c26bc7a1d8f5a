#include "ads/SelfAdWrapper.h"

#include "engine/services/Log.h"

namespace noughts {

void SelfAdWrapper::Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) {
    engine::Log::Info("SelfAdWrapper Init");
    AdBase::Init(go, conf, std::move(callback));
    canvasGo = go;
}

void SelfAdWrapper::ShowBanner() {
    engine::Log::Info("SelfAdWrapper ShowBanner");
}

void SelfAdWrapper::HideBanner() {
    engine::Log::Info("SelfAdWrapper ShowBanner");  // the same text for both, as it always was
}

bool SelfAdWrapper::IsInterstitalLoaded() const {
    return false;  // no promotion catalogue yet
}

void SelfAdWrapper::ShowInterstitial() {
    engine::Log::Info("SelfAdWrapper ShowInterstitial");
    engine::Log::Info("adUnit == null!!!!");
}

}  // namespace noughts
