#pragma once

#include "ads/AdBase.h"

namespace noughts::inline promo {
class SelfAd;
}  // namespace noughts::promo

namespace noughts::inline ads {

// The game's own cross-promotion as an interstitial source. It never offers a banner; its
// interstitial is a promotion of the catalogue (SelfAd), shown by the promotion interstitial
// dialog that the user interface registers with the mediator (AdSdk::SetPromotionDialogs).
class SelfAdWrapper : public AdBase {
public:
    engine::GameObject* canvasGo = nullptr;
    // The promotion catalogue; made (and so fetched) by Init.
    SelfAd* selfAd = nullptr;

    std::string ToString() const override { return "own"; }
    void Init(engine::GameObject* go, const AdConfig& conf, EventCallback callback) override;
    void ShowBanner() override;
    void HideBanner() override;
    // A promotion of type "interstitial" in portrait, in the registered dialog; raises
    // interstitial_opened, and interstitial_closed when the dialog closes.
    void ShowInterstitial() override;
    bool IsBannerLoaded() const override { return false; }
    // Whether the catalogue may show a promotion now (SelfAd::IsShowAd).
    bool IsInterstitalLoaded() const override;
};

}  // namespace noughts::ads
