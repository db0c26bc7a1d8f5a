/*
 * Runs the start-up and retry rules common to the providers. Init reads weights and unit ids, then
 * makes the first requests through virtual calls; derived classes report results back through
 * Raise and the two failure handlers, which may request again.
 */
#include "ads/AdBase.h"

#include "ads/AdConfig.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"

namespace noughts::inline ads {

// Keeps the address of `conf`, which must outlive its use here. For "admob" the ids come from
// "admob_ids", keys "admob_b" and "admob_f"; empty values are ignored. They are set before the
// requests, which read them.
void AdBase::Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) {
    eventCallback = std::move(callback);
    bannerFailedTimes = 0;
    interstitialFailedTimes = 0;
    bannerLoaded = false;
    interstitialLoaded = false;
    goParent = go;
    adConf = &conf;
    GetPriority(conf);
    const std::string name = ToString();
    for (const auto& [key, value] : conf.GetAdConfiguration(name + "_ids")) {
        if (key == name + "_b" && !value.empty()) {
            idBanner = value;
        } else if (key == name + "_f" && !value.empty()) {
            idInterstitail = value;
        }
    }
    if (conf.showBanner) {
        RequestBanner();
    }
    if (conf.showInterstitial) {
        RequestInterstitial();
    }
}

// A provider that is not listed keeps its weight, 0 by default; of repeated keys the last wins.
void AdBase::GetPriority(const AdConfig& conf) {
    const std::string name = ToString();
    for (const auto& [key, value] : conf.GetBannerOpts()) {
        if (key == name + "_b") {
            priorityBanner = engine::Utils::ParserInt(value, 0);
        }
    }
    for (const auto& [key, value] : conf.GetInterstitialOpts()) {
        if (key == name + "_f") {
            priorityInterstitial = engine::Utils::ParserInt(value, 0);
        }
    }
    engine::Log::Info(engine::Str("GetPriority ", name, " priorityBanner = ", priorityBanner,
                                  ", priorityInterstitial = ", priorityInterstitial));
}

void AdBase::Raise(AdEvent adEvent) {
    if (eventCallback) {
        eventCallback(this, adEvent);
    }
}

// The request is virtual, so the provider decides whether a retry reuses its ad object or builds
// another.
void AdBase::OnBannerFailed() {
    bannerLoaded = false;
    if (bannerFailedTimes < maxRetryTimes) {
        RequestBanner();
    }
    ++bannerFailedTimes;
}

void AdBase::OnInterstitialFailed() {
    interstitialLoaded = false;
    if (interstitialFailedTimes < maxRetryTimes) {
        RequestInterstitial();
    }
    ++interstitialFailedTimes;
}

}  // namespace noughts::ads
