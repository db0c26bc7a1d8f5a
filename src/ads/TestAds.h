#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace noughts::engine {
class GameObject;
}  // namespace noughts::engine

namespace noughts::inline ads {

// The ad networks of this machine: phones load banners and interstitials from closed SDKs; here a
// network of the given name answers every load after a short delay on the frame loop (a unit id
// that is empty or contains "fail" fails, so retries can be seen) and draws a clearly marked
// test ad. Both kinds live under the view given at creation and are taken away with the object.

// A banner docked at the bottom of the canvas, hidden until shown.
class TestBannerAd {
public:
    TestBannerAd(std::string network, std::string unitId, engine::GameObject* parent);
    ~TestBannerAd();
    TestBannerAd(const TestBannerAd&) = delete;
    TestBannerAd& operator=(const TestBannerAd&) = delete;

    void Load(const std::vector<std::string>& keywords);
    // Shows the loaded banner `offset` canvas units above the bottom edge.
    void Show(float offset = 0);
    void Hide();
    bool IsShown() const;
    // How far up from the canvas's bottom edge the shown banner reaches (its offset and its
    // height), in canvas units; 0 while it is hidden.
    float CoveredFromBottom() const;

    static constexpr float kHeight = 110;

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;

    struct Slot;

private:
    std::shared_ptr<Slot> slot_;
};

// A full-screen interstitial with a close button named "AdClose"; a press on the ad itself is a
// click.
class TestInterstitialAd {
public:
    TestInterstitialAd(std::string network, std::string unitId, engine::GameObject* parent);
    ~TestInterstitialAd();
    TestInterstitialAd(const TestInterstitialAd&) = delete;
    TestInterstitialAd& operator=(const TestInterstitialAd&) = delete;

    void Load(const std::vector<std::string>& keywords);
    // Shows the loaded interstitial (onOpened); nothing when none is loaded.
    void Show();
    bool IsShown() const;

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailed;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onClicked;

private:
    std::shared_ptr<TestBannerAd::Slot> slot_;
};

}  // namespace noughts::ads
