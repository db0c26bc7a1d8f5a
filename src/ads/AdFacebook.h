#pragma once

#include <memory>

#include "ads/AdBase.h"

namespace noughts::inline ads {

class TestBannerAd;
class TestInterstitialAd;

// The second ad network: nothing is requested without a unit id; a shown interstitial is loaded
// again only after a click on it, and it reports neither opening nor closing.
class AdFacebook : public AdBase {
public:
    std::unique_ptr<TestBannerAd> bannerAd;
    std::unique_ptr<TestInterstitialAd> interstitialAd;

    AdFacebook();
    ~AdFacebook() override;

    std::string ToString() const override { return "fb"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void AddTestDevice(const std::string& deviceId) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsBannerLoaded() const override { return bannerLoaded; }
    float BannerCoverFromBottom() const override;
    bool IsInterstitalLoaded() const override { return interstitialLoaded; }
};

}  // namespace noughts::ads
