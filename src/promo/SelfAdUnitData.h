#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "promo/SelfAdUnitAsset.h"

namespace noughts::inline promo {

// One promotion to show, made fresh for each request.
struct SelfAdUnit {
    std::string assetName;  // picture file name
    std::string url;        // click-through address, with the referrer
    std::string texutre;    // local path of the picture
};

// One promoted application for one orientation: its pictures in catalogue order, the address a
// click opens, its weight and package id. Whether the package is installed is decided once, when
// the record is made; an application installed later in the run stays eligible until the next.
class SelfAdUnitData {
public:
    std::vector<std::shared_ptr<SelfAdUnitAsset>> assets;
    std::string url;
    int priority = 0;
    std::string id;
    bool packageInstalled = false;

    SelfAdUnitData(std::string url, int priority, std::string id);

    // Ready to show: not installed, and at least one picture in the cache.
    bool IsLoaded() const;

    // One of the loaded pictures, picked by weight, as a promotion for the place `fromAd`
    // ("interstitial", "quit"); none when no picture is loaded or all weigh nothing.
    std::optional<SelfAdUnit> GetAdAsset(std::string_view fromAd) const;

    // url + "&referrer=" + the encoded "utm_source=<this game's package id>&utm_campaign=
    // <picture>,<place>": the store learns which game, picture and place led to the click.
    std::string ClickUrl(std::string_view assetName, std::string_view fromAd) const;

    // Percent-encoding of the UTF-8 bytes of `text`: letters, digits and - _ . ~ ! ' ( ) * stay,
    // every other byte becomes % and two uppercase hexadecimal digits.
    static std::string EscapeDataString(std::string_view text);
};

}  // namespace noughts::promo
