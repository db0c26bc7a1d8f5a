#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBase.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "promo/SelfAdUnitData.h"

namespace noughts::engine {
class Analytics;
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ads {

class AdConfig;

// The one entry point of advertising and analytics for the game. At start it reaches the
// analytics service (where there is one), polls the online parameters once a second until the
// provider list arrives, and creates the providers it names. It then chooses banners and
// interstitials by the providers' weights, offers an interstitial at the result screen under the
// interval rule and after a long absence, decides what the back key on the menu opens, opens the
// store page for rating and sends the application to the background. With the "own" provider the
// back key offers a promotion in the promotion quit dialog when one is ready. Without the analytics
// service (no online parameters) there is no configuration: no banner or interstitial, events go
// only to the log, the back key opens the plain quit window.
class AdSdk : public engine::Singleton<AdSdk> {
public:
    // The analytics service, for online parameters and events; and for the start, pause and
    // resume notifications (the same service here). Null without one.
    engine::Analytics* onlineConf = nullptr;
    engine::Analytics* umengClass = nullptr;
    std::vector<std::unique_ptr<AdBase>> adList;
    AdBase* currentBanner = nullptr;
    engine::GameObject* canvasGo = nullptr;
    std::unique_ptr<AdConfig> adConfg;
    bool showSelfAd = false;
    bool isInited = false;
    // When the application last went to the background; a resume without a pause counts as a
    // long absence.
    std::optional<std::chrono::system_clock::time_point> pauseDT;

    AdSdk();
    ~AdSdk() override;

    // Once, by the controller when it is created; `go` is the canvas the ads attach to.
    void Init(engine::GameObject* go);
    // The online parameter's text, or the empty string (no service, or not arrived yet).
    static std::string GetOnlineParam(std::string_view key);

    void OnEvent(std::string_view eventId);
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void OnAdEvent(AdBase* ad, AdBase::AdEvent adEvent);
    void ShowQuit();
    void ShowRate();
    void SentToBack();
    void OnPause();
    void OnResume();
    // Keeps the screens' safe area clear of the banner that shows (engine::SafeArea).
    void Update() override;

    // The store page of this game: "market://details?id=" and the package id.
    static std::string StorePageUrl(std::string_view packageId);

    // How the plain quit window opens; the controller registers it when it is created (and
    // clears it when it goes). Answers false when there is no quit window to open.
    using QuitWindowOpener = std::function<bool()>;
    static void SetQuitWindowOpener(QuitWindowOpener opener);

    // How the two promotion dialogs of the user interface open; the controller registers them
    // when it is created (and clears them with an empty set when it goes). Each answers whether
    // its dialog opened.
    struct PromotionDialogs {
        // The promotion interstitial showing `adUnit`; `onClosed` runs when it closes.
        std::function<bool(const SelfAdUnit& adUnit, std::function<void()> onClosed)>
            showInterstitial;
        // The promotion quit dialog showing `adUnit`.
        std::function<bool(const SelfAdUnit& adUnit)> showQuit;
    };
    static void SetPromotionDialogs(PromotionDialogs dialogs);
    static const PromotionDialogs& GetPromotionDialogs();

private:
    engine::Routine Configure();
    engine::Routine ShowLater(AdBase* ad, int seconds);
    void InitAds();
    // The provider chosen by weight among the loaded ones, or null.
    AdBase* Choose(bool banner);
    // ShowInterstitial says once per run that there is nothing to show.
    bool interstitialNoticeLogged = false;
};

}  // namespace noughts::ads
