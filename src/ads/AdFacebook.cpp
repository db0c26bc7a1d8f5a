/*
 * Loads and shows ads through one banner and one interstitial object, each made at its first
 * request and reused for later loads. Callbacks are therefore attached once, and a retry from
 * AdBase comes back through the same request method to load again. The loaded flags decide whether
 * showing or hiding has any effect.
 */
#include "ads/AdFacebook.h"

#include "ads/TestAds.h"
#include "engine/services/Log.h"

namespace noughts::inline ads {
namespace {
// Where this network shows its banner, above the bottom edge.
constexpr float kBannerOffset = 60;
}  // namespace

AdFacebook::AdFacebook() = default;
AdFacebook::~AdFacebook() = default;

// Without an id it returns before anything is created, and no event reaches the mediator.
void AdFacebook::RequestBanner() {
    if (idBanner.empty()) {
        engine::Log::Info("RequestBanner banner id = null");
        return;
    }
    if (!bannerAd) {
        bannerAd = std::make_unique<TestBannerAd>(ToString(), idBanner, goParent);
        bannerAd->onLoaded = [this] {
            engine::Log::Info("Ad view loaded.");
            bannerFailedTimes = 0;
            bannerLoaded = true;
            // HideBanner acts only while bannerLoaded is true, so the flag is set first; the event
            // follows, because its handler may show the banner.
            HideBanner();
            Raise(AdEvent::banner_loaded);
        };
        bannerAd->onFailed = [this](const std::string& error) {
            engine::Log::Info(engine::Str("Ad view failed to load with error: ", error));
            OnBannerFailed();
            Raise(AdEvent::banner_failed);
        };
    }
    bannerAd->Load({});
}

void AdFacebook::RequestInterstitial() {
    if (idInterstitail.empty()) {
        engine::Log::Info("RequestBanner interstitail id = null");
        return;
    }
    if (!interstitialAd) {
        interstitialAd = std::make_unique<TestInterstitialAd>(ToString(), idInterstitail, goParent);
        interstitialAd->onLoaded = [this] {
            engine::Log::Info("Interstitial ad loaded.");
            interstitialFailedTimes = 0;
            interstitialLoaded = true;
            Raise(AdEvent::interstitial_loaded);
        };
        interstitialAd->onFailed = [this](const std::string& error) {
            engine::Log::Info(engine::Str("Interstitial ad failed to load with error: ", error));
            OnInterstitialFailed();
            Raise(AdEvent::interstitial_failed);
        };
        interstitialAd->onClicked = [this] {
            engine::Log::Info("Interstitial ad clicked.");
            // ShowInterstitial has already cleared the loaded flag, so this ad can be chosen again
            // only once the new load succeeds.
            interstitialAd->Load({});
        };
    }
    interstitialAd->Load({});
}

// Only logs the id; nothing is kept.
void AdFacebook::AddTestDevice(const std::string& deviceId) {
    engine::Log::Info(engine::Str("AdFacebook AddTestDevice ", deviceId));
}

void AdFacebook::ShowBanner() {
    if (bannerLoaded && bannerAd) {
        bannerAd->Show(kBannerOffset);
    }
}

void AdFacebook::HideBanner() {
    if (bannerLoaded && bannerAd) {
        bannerAd->Hide();
    }
}

// Clearing the flag makes one load good for one showing, and Choose then passes this provider over
// until another load succeeds.
void AdFacebook::ShowInterstitial() {
    if (interstitialLoaded && interstitialAd) {
        interstitialAd->Show();
        interstitialLoaded = false;
    }
}

float AdFacebook::BannerCoverFromBottom() const {
    return bannerAd ? bannerAd->CoveredFromBottom() : 0;
}

}  // namespace noughts::ads
