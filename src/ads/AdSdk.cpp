#include "ads/AdSdk.h"

#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace noughts {
namespace {
AdSdk::QuitWindowOpener& QuitOpener() {
    static AdSdk::QuitWindowOpener opener;
    return opener;
}
}  // namespace

void AdSdk::SetQuitWindowOpener(QuitWindowOpener opener) {
    QuitOpener() = std::move(opener);
}

void AdSdk::Init() {
    if (isInited) {
        engine::Log::Info("Already init adsdk!");
        return;
    }
    isInited = true;
    engine::Log::Info("AdSdk Init: no analytics or ad networks on this platform");
    // Analytics, online parameters and ad providers exist only where the phone SDKs do; this
    // platform has none, so the mediator stays without configuration.
}

void AdSdk::OnEvent(std::string_view eventId) {
    // Events would go to the analytics SDK, which this platform does not have; the log keeps
    // them.
    engine::Log::Info(engine::Str("AdSdk OnEvent ", eventId));
}

void AdSdk::ShowInterstitial() {
    // Interstitials are offered only under a configuration from the online parameters; without
    // one (this platform) none is shown.
    if (!interstitialNoticeLogged) {
        interstitialNoticeLogged = true;
        engine::Log::Info("AdSdk ShowInterstitial: no ad networks here, no interstitial shown");
    }
}

void AdSdk::ShowQuit() {
    // No promotions here: the back key on the menu always opens the plain quit window.
    if (!QuitOpener() || !QuitOpener()()) {
        engine::Log::Warning("AdSdk ShowQuit: there is no quit window to open");
    }
}

void AdSdk::ShowRate() {
    engine::Device::OpenUrl(StorePageUrl(engine::Device::PackageId()));
}

void AdSdk::SentToBack() {
    // The application keeps running in the background; nothing is ended here.
    engine::Log::Info("AdSdk SentToBack");
    engine::Device::MoveToBack();
}

void AdSdk::OnPause() {
    engine::Log::Info("AdSdk OnPause");
    pauseDT = engine::Time::Now();
}

void AdSdk::OnResume() {
    engine::Log::Info("AdSdk OnResume");
    using namespace std::chrono;
    if (!pauseDT || engine::Time::Now() - *pauseDT > seconds(60)) {
        ShowInterstitial();
    }
}

std::string AdSdk::StorePageUrl(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

}  // namespace noughts
