#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Singleton.h"

namespace noughts {

namespace engine {
class GameObject;
}

// The one entry point of advertising and analytics for the game: events, interstitials, the
// quit prompt on the menu, the store page for rating, sending the application to the background
// and the pause and resume notifications. Without the analytics configuration (a desktop run
// with no online parameters) there are no providers: no banner or interstitial is ever shown
// and events go nowhere.
class AdSdk : public engine::Singleton<AdSdk> {
public:
    // Once, by the controller when it is created.
    void Init();
    void OnEvent(std::string_view eventId);
    void ShowInterstitial();
    void ShowQuit();
    void ShowRate();
    void SentToBack();
    void OnPause();
    void OnResume();

    // The store page of this game: "market://details?id=" and the package id.
    static std::string StorePageUrl(std::string_view packageId);

    // How the plain quit window opens; the controller registers it when it is created (and
    // clears it when it goes). Answers false when there is no quit window to open.
    using QuitWindowOpener = std::function<bool()>;
    static void SetQuitWindowOpener(QuitWindowOpener opener);

private:
    bool isInited = false;
    // ShowInterstitial says once per run that there is nothing to show.
    bool interstitialNoticeLogged = false;
    // When the application last went to the background; a resume without a pause counts as a
    // long absence.
    std::optional<std::chrono::system_clock::time_point> pauseDT;
};

}  // namespace noughts
