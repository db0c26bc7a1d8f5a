#pragma once

namespace noughts::app {

// The corner tags of a promotion, "Ads/ad_tip_hot", "Ads/ad_tip_new" and "Ads/ad_tip_free": a
// ribbon with its word, drawn when first shown.
void RegisterPromoArt();

}  // namespace noughts::app
