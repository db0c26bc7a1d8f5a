#pragma once

#include <memory>
#include <vector>

#include "ads/AdBase.h"

namespace noughts::inline ads {

class TestBannerAd;
class TestInterstitialAd;

// The first ad network: a banner docked at the bottom, made anew at every banner request, and an
// interstitial loaded again each time it closes. Ad requests carry the keywords of "ad_build".
class AdAdmob : public AdBase {
public:
    std::unique_ptr<TestBannerAd> bannerView;
    std::unique_ptr<TestInterstitialAd> interstitial;

    AdAdmob();
    ~AdAdmob() override;

    std::string ToString() const override { return "admob"; }
    void RequestBanner() override;
    void RequestInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsBannerLoaded() const override { return bannerLoaded; }
    float BannerCoverFromBottom() const override;
    bool IsInterstitalLoaded() const override { return interstitialLoaded; }

private:
    std::vector<std::string> CreateAdRequest() const;
};

}  // namespace noughts::ads
