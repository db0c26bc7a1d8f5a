#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "promo/SelfAdIconData.h"
#include "promo/SelfAdUnitData.h"

namespace noughts::inline promo {

struct JsonSelfAd;

// The promotion catalogue of this run. On its first frame it asks the promotion server for the
// catalogue of this game (once per run, no retry), turns it into icons and promoted applications
// for both orientations, and has every picture fetched into the cache. It then answers whether a
// promotion may be shown and picks one: an application by weight among the ready ones the user
// has not installed, then one of its pictures by weight.
class SelfAd : public engine::Singleton<SelfAd> {
public:
    // How often the catalogue request is looked at.
    static constexpr double kConfigPollSeconds = 0.1;
    // What is taken from a catalogue; the rest is ignored with a line.
    static constexpr std::size_t kMaxCatalogueBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxIcons = 8;
    static constexpr std::size_t kMaxApps = 8;
    static constexpr std::size_t kMaxPicturesPerApp = 4;  // in each orientation

    std::vector<std::shared_ptr<SelfAdIconData>> selfAdIconList;
    std::vector<SelfAdUnitData> portraitSelfAdUnitList;
    std::vector<SelfAdUnitData> landscapeSelfAdUnitList;
    bool showAd = false;

    void Start() override;

    // A promotion may be shown: the catalogue says "show", lists an icon and has a ready
    // application in both orientations.
    bool IsShowAd() const;
    // A promotion for the place `adType` ("interstitial", "quit"), from the portrait or the
    // landscape list; it does not look at "show" or at the icons.
    std::optional<SelfAdUnit> GetAvaiableAd(std::string_view adType, bool portrait);
    // One ready application picked by weight, or null.
    const SelfAdUnitData* GetRandomAdUnit(const std::vector<SelfAdUnitData>& selfAdUnitList) const;

    // Applies a catalogue document in order, up to the bounds above; a member it cannot use
    // stops it there with an error line, and what was built before stays. Read to its end, it
    // leaves in the picture cache only what it lists.
    void ApplyCatalogue(const JsonSelfAd& doc);

private:
    engine::Routine FetchConfig();
    // One record of an application for one orientation; none (logged) at a bad weight.
    std::optional<SelfAdUnitData> MakeUnitData(std::span<const std::string> pictures,
                                               const std::string& url, int priority,
                                               const std::string& id);
};

}  // namespace noughts::promo
