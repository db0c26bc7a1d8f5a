#pragma once

#include "ads/AdBase.h"

namespace noughts {

// The game's own cross-promotion as an interstitial source. It never offers a banner; its
// interstitial is a promotion of the catalogue. Until the catalogue is built, none is ever
// available, so it is never chosen and a request to show one only logs.
class SelfAdWrapper : public AdBase {
public:
    engine::GameObject* canvasGo = nullptr;

    std::string ToString() const override { return "own"; }
    void Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    bool IsBannerLoaded() const override { return false; }
    bool IsInterstitalLoaded() const override;
};

}  // namespace noughts
