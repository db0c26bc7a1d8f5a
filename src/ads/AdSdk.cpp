#include "ads/AdSdk.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"

namespace noughts {

void AdSdk::Init(engine::GameObject* go) {
    if (isInited) {
        engine::Log::Info("Already init adsdk!");
        return;
    }
    isInited = true;
    canvasGo = go;
    // Analytics, online parameters and ad providers exist only where the phone SDKs do; this
    // platform has none, so the mediator stays without configuration.
}

void AdSdk::OnEvent(std::string_view eventId) {
    // Events go to the analytics SDK, which this platform does not have.
    (void)eventId;
}

void AdSdk::ShowInterstitial() {
    // Interstitials are offered only under a configuration from the online parameters; without
    // one (this platform) none is shown.
}

void AdSdk::ShowQuit() {
    // Without promotions the menu's back key opens the controller's plain quit window, which
    // belongs to the screens.
    engine::Log::Info("AdSdk ShowQuit: no quit window to open yet");
}

void AdSdk::ShowRate() {
    engine::Log::Info(
        engine::Str("AdSdk ShowRate: no URL opener on this platform for ", StorePageUrl("")));
}

void AdSdk::SentToBack() {
    engine::Log::Info("AdSdk SentToBack: no background to move to");
}

void AdSdk::OnPause() {
    pauseDT = std::chrono::system_clock::now();
}

void AdSdk::OnResume() {
    using namespace std::chrono;
    if (!pauseDT || system_clock::now() - *pauseDT > seconds(60)) {
        ShowInterstitial();
    }
}

std::string AdSdk::StorePageUrl(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

}  // namespace noughts
