#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ads {

class AdConfig;

// One source of ads behind the mediator: it reads its unit ids and weights from the online
// parameters, loads a banner and an interstitial, retries a failed load a bounded number of
// times, reports what happens through one callback, and shows or hides on request.
class AdBase {
public:
    enum class AdEvent {
        banner_loaded = 0,
        banner_failed = 1,
        interstitial_loaded = 2,
        interstitial_failed = 3,
        interstitial_opened = 4,
        interstitial_closed = 5,
    };
    using EventCallback = std::function<void(AdBase* ad, AdEvent adEvent)>;

    // A failed load is retried at once while fewer failures than this have been counted since
    // the last success: one request, then at most three retries.
    static constexpr int32_t maxRetryTimes = 3;

    EventCallback eventCallback;
    int32_t priorityBanner = 0;
    int32_t priorityInterstitial = 0;
    engine::GameObject* goParent = nullptr;
    std::string idBanner;
    std::string idInterstitail;
    const AdConfig* adConf = nullptr;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
    int32_t bannerFailedTimes = 0;
    int32_t interstitialFailedTimes = 0;

    virtual ~AdBase() = default;

    virtual std::string ToString() const { return {}; }
    // Callback, weights, unit ids, then the first requests the configuration allows.
    virtual void Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback);
    virtual void RequestBanner() {}
    virtual void RequestInterstitial() {}
    virtual void AddTestDevice(const std::string& /*deviceId*/) {}
    virtual void SplashScreen() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
    virtual bool IsBannerLoaded() const { return false; }
    // How far up from the canvas's bottom edge this provider's banner reaches while it shows,
    // in canvas units; 0 while none shows. The screens lay out above it.
    virtual float BannerCoverFromBottom() const { return 0; }
    virtual bool IsInterstitalLoaded() const { return false; }

protected:
    void Raise(AdEvent adEvent);
    // The retry rule after a failed load: the loaded flag cleared, a new request at once while
    // the failure count is 2 or less, the count raised. The caller raises the failure event.
    void OnBannerFailed();
    void OnInterstitialFailed();

private:
    void GetPriority(const AdConfig& conf);
};

}  // namespace noughts::ads
