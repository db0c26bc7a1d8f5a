#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace noughts::inline ads {

// The mediator's settings, read from the online parameters: which providers to create, whether
// banners and interstitials are shown at all, and how often interstitials may appear. Every
// parameter is a text of key=value items separated by ";". Nothing is stored: the parameters are
// read again in every run.
class AdConfig {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::vector<std::string> providers;  // in the order the parameter lists them
    bool showBanner = false;
    bool showInterstitial = false;
    // Interstitials only at play counts 1, 1 + n, 1 + 2n, ...; below 1 never.
    int showInterval = 0;
    bool isInit = false;  // a provider list has been read

    // The items of `paramStr`: every piece between ";" that splits at "=" into exactly two parts,
    // in text order, nothing trimmed; other pieces are skipped.
    static Pairs ParserParams(std::string_view paramStr);

    Pairs GetBannerOpts() const;
    Pairs GetInterstitialOpts() const;
    Pairs GetAdBuildOpts() const;
    // The items of the parameter named `param` (a provider's name followed by "_ids").
    Pairs GetAdConfiguration(std::string_view param) const;

    // "ad_provider": every item whose value is "1" names a provider.
    void ParseProvider();
    // "ad_opts" (banner_on, full_on) and "full_opts_extra" (times).
    void ParseAdOpts();
    void Init();
};

}  // namespace noughts::ads
