/*
 * Holds one application's pictures for one orientation, tells whether it can be promoted and turns
 * a picked picture into a promotion with its click address. IsLoaded is the test for the
 * application; GetAdAsset then chooses among its loaded pictures.
 */
#include "promo/SelfAdUnitData.h"

#include <algorithm>

#include "engine/services/Device.h"
#include "engine/services/Utils.h"
#include "promo/WeightedWalk.h"

namespace noughts::inline promo {

SelfAdUnitData::SelfAdUnitData(std::string address, int rank, std::string package)
    : url(std::move(address)), priority(rank), id(std::move(package)) {
    // Asked once here, so a later installation goes unnoticed by this record. The member is used
    // because `package` has been moved from.
    packageInstalled = engine::Utils::IsPackageInstalled(this->id);
}

bool SelfAdUnitData::IsLoaded() const {
    return !packageInstalled &&
           std::any_of(assets.begin(), assets.end(), [](const auto& a) { return a->isLoaded; });
}

// Looks only at the pictures; packageInstalled is left to IsLoaded.
std::optional<SelfAdUnit> SelfAdUnitData::GetAdAsset(std::string_view fromAd) const {
    WeightedWalk walk;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        walk.Add(i, assets[i]->isLoaded, assets[i]->priority);
    }
    const std::optional<std::size_t> pick = walk.Pick();
    if (!pick) {
        return std::nullopt;
    }
    const SelfAdUnitAsset& asset = *assets[*pick];
    return SelfAdUnit{asset.assetName, ClickUrl(asset.assetName, fromAd), asset.assetUrl};
}

std::string SelfAdUnitData::ClickUrl(std::string_view assetName, std::string_view fromAd) const {
    std::string referrer = "utm_source=" + engine::Device::PackageId() + "&utm_campaign=";
    referrer += assetName;
    referrer += ',';
    referrer += fromAd;
    // Escaping the whole referrer turns its "&" into "%26" and keeps it one parameter.
    return url + "&referrer=" + EscapeDataString(referrer);
}

std::string SelfAdUnitData::EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kKept = "-_.~!'()*";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // As a signed char, byte 0xE9 would be negative and give a bad index; unsigned, it becomes
        // "%E9".
        const auto byte = static_cast<unsigned char>(c);
        const bool alnum = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9');
        if (alnum || kKept.find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace noughts::promo
