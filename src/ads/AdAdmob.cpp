/*
 * Turns ad requests into loads, and load results into flags and events for the mediator. A request
 * builds an ad object, attaches its callbacks and then starts the load; the callbacks update the
 * loaded flags and failure counts kept in AdBase before raising an event. The unit ids, parent
 * object and configuration that requests use come from AdBase::Init.
 */
#include "ads/AdAdmob.h"

#include "ads/AdConfig.h"
#include "ads/TestAds.h"
#include "engine/services/Log.h"

namespace noughts::inline ads {

// Defined here, where TestAds.h completes the types the unique_ptr members delete; the header only
// declares them.
AdAdmob::AdAdmob() = default;
AdAdmob::~AdAdmob() = default;

// Splits each "keyword" value at its commas, so "a,,b" gives "a", "" and "b", and an empty value
// gives one empty keyword.
std::vector<std::string> AdAdmob::CreateAdRequest() const {
    std::vector<std::string> keywords;
    if (adConf == nullptr) {
        return keywords;
    }
    for (const auto& [key, value] : adConf->GetAdBuildOpts()) {
        if (key != "keyword") {
            continue;
        }
        size_t start = 0;
        while (true) {
            size_t comma = value.find(',', start);
            // With no comma left, the count is still at least the remaining length, and substr
            // stops at the end of the text.
            keywords.push_back(value.substr(start, comma - start));
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    return keywords;
}

void AdAdmob::RequestBanner() {
    bannerView = std::make_unique<TestBannerAd>(ToString(), idBanner, goParent);
    bannerView->onLoaded = [this] {
        bannerFailedTimes = 0;
        bannerLoaded = true;
        HideBanner();  // a fresh banner stays hidden until the mediator shows it
        // Raised last: the mediator may show this banner from the handler, and hiding it
        // afterwards would undo that.
        Raise(AdEvent::banner_loaded);
    };
    bannerView->onFailed = [this](const std::string& error) {
        engine::Log::Info(engine::Str("RequestBanner OnAdFailedToLoad error: ", error));
        OnBannerFailed();
        Raise(AdEvent::banner_failed);
    };
    bannerView->Load(CreateAdRequest());
}

void AdAdmob::RequestInterstitial() {
    interstitial = std::make_unique<TestInterstitialAd>(ToString(), idInterstitail, goParent);
    interstitial->onLoaded = [this] {
        engine::Log::Info("Admob interstitial OnAdLoaded");
        interstitialFailedTimes = 0;
        interstitialLoaded = true;
        Raise(AdEvent::interstitial_loaded);
    };
    interstitial->onFailed = [this](const std::string& error) {
        engine::Log::Info(engine::Str("Admob interstitial OnAdFailedToLoad error: ", error));
        OnInterstitialFailed();
        Raise(AdEvent::interstitial_failed);
    };
    interstitial->onOpened = [this] { Raise(AdEvent::interstitial_opened); };
    interstitial->onClosed = [this] {
        engine::Log::Info("Admob interstitial OnAdClosed");
        // Cleared before the reload, so that a success reported during Load is not overwritten.
        interstitialLoaded = false;
        interstitial->Load(CreateAdRequest());
        Raise(AdEvent::interstitial_closed);
    };
    interstitial->Load(CreateAdRequest());
}

void AdAdmob::ShowBanner() {
    engine::Log::Info("AdAdmob ShowBanner");
    if (bannerLoaded && bannerView) {
        bannerView->Show();
    }
}

void AdAdmob::HideBanner() {
    engine::Log::Info("AdAdmob HideBanner");
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdAdmob::ShowInterstitial() {
    engine::Log::Info("AdAdmob ShowInterstitial");
    if (interstitialLoaded && interstitial) {
        interstitial->Show();
    }
}

float AdAdmob::BannerCoverFromBottom() const {
    return bannerView ? bannerView->CoveredFromBottom() : 0;
}

}  // namespace noughts::ads
