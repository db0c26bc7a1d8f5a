/*
 * Turns the online parameter texts into the settings the mediator and the providers act on.
 * ParserParams does the splitting for all of them; the getters return raw pairs, while the two
 * Parse methods fill the fields. AdSdk repeats those two until isInit is set.
 */
#include "ads/AdConfig.h"

#include "ads/AdSdk.h"
#include "engine/services/Log.h"
#include "engine/services/Utils.h"

namespace noughts::inline ads {

// "a=1;b;c=2=3;d=" gives (a, 1) and (d, ""): b has no "=" and c has two. After a final ";" `start`
// equals the size, which yields one empty piece that is skipped.
AdConfig::Pairs AdConfig::ParserParams(std::string_view paramStr) {
    Pairs pairs;
    size_t start = 0;
    while (start <= paramStr.size() && !paramStr.empty()) {
        size_t end = paramStr.find(';', start);
        std::string_view piece = paramStr.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        size_t eq = piece.find('=');
        if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos) {
            pairs.emplace_back(std::string(piece.substr(0, eq)), std::string(piece.substr(eq + 1)));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return pairs;
}

// Parsed afresh at each call; an empty list while the parameter has no text.
AdConfig::Pairs AdConfig::GetBannerOpts() const {
    return ParserParams(AdSdk::GetOnlineParam("banner_opts"));
}

AdConfig::Pairs AdConfig::GetInterstitialOpts() const {
    return ParserParams(AdSdk::GetOnlineParam("full_opts"));
}

AdConfig::Pairs AdConfig::GetAdBuildOpts() const {
    return ParserParams(AdSdk::GetOnlineParam("ad_build"));
}

AdConfig::Pairs AdConfig::GetAdConfiguration(std::string_view param) const {
    return ParserParams(AdSdk::GetOnlineParam(param));
}

// Appends without clearing, so another call after a list was read would name its providers twice.
void AdConfig::ParseProvider() {
    std::string providerStr = AdSdk::GetOnlineParam("ad_provider");
    engine::Log::Info(engine::Str("ParseProvider providerStr = ", providerStr));
    if (providerStr.empty()) {
        return;
    }
    for (const auto& [key, value] : ParserParams(providerStr)) {
        if (value == "1") {
            providers.push_back(key);
        }
    }
    // Set for any non-empty text: "admob=0" names no provider, yet still ends the polling.
    isInit = true;
}

// Overwrites only the settings whose keys are present, so it can run at each poll. Any switch
// value other than "1" means off.
void AdConfig::ParseAdOpts() {
    std::string adOptStr = AdSdk::GetOnlineParam("ad_opts");
    engine::Log::Info(engine::Str("ParseAdOpts adOptStr = ", adOptStr));
    for (const auto& [key, value] : ParserParams(adOptStr)) {
        if (key == "banner_on") {
            showBanner = value == "1";
        } else if (key == "full_on") {
            showInterstitial = value == "1";
        }
    }
    std::string adOptExtraStr = AdSdk::GetOnlineParam("full_opts_extra");
    engine::Log::Info(engine::Str("ParseAdOpts adOptExtraStr = ", adOptExtraStr));
    for (const auto& [key, value] : ParserParams(adOptExtraStr)) {
        if (key == "times") {
            showInterval = engine::Utils::ParserInt(value, 0);
        }
    }
}

void AdConfig::Init() {
    ParseProvider();
    ParseAdOpts();
}

}  // namespace noughts::ads
