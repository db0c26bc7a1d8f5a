// The ads take room, never controls: with a test banner docked, every control of every screen
// lies above it; and a shown interstitial is a layer of its own for the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"

namespace noughts::testing {
namespace {

struct Network {
    const char* name;
    const char* params;  // the online parameters that make this network's ads the only ones
    float bannerTop;     // how far up the docked banner reaches, in canvas units
};

const Network kNetworks[] = {
    {"Admob",
     R"({"ad_provider": "admob=1", "ad_opts": "banner_on=1;full_on=1", "full_opts_extra": "times=1",
         "banner_opts": "admob_b=5", "full_opts": "admob_f=1",
         "admob_ids": "admob_b=test-banner;admob_f=test-interstitial"})",
     110},
    {"Facebook",
     R"({"ad_provider": "fb=1", "ad_opts": "banner_on=1;full_on=1", "full_opts_extra": "times=1",
         "banner_opts": "fb_b=5", "full_opts": "fb_f=1",
         "fb_ids": "fb_b=test-banner;fb_f=test-interstitial"})",
     170},
};

void PrintTo(const Network& n, std::ostream* os) {
    *os << n.name;
}

bool InsideAnAd(const engine::GameObject* o) {
    for (; o != nullptr; o = o->parent()) {
        if (o->name().rfind("TestAd_", 0) == 0) {
            return true;
        }
    }
    return false;
}

// The lowest canvas y of the view's (scaled, rotated) rectangle.
float Bottom(const engine::GameObject* view) {
    const engine::RectTransform& r = view->rectTransform();
    const engine::Affine toCanvas = r.LocalToCanvas();
    const engine::Vec2 min = r.rectMin();
    const engine::Vec2 size = r.size();
    float bottom = 1e9f;
    for (engine::Vec2 corner : {min, engine::Vec2{min.x + size.x, min.y},
                                engine::Vec2{min.x, min.y + size.y}, min + size}) {
        bottom = std::min(bottom, toCanvas.Apply(corner).y);
    }
    return bottom;
}

class AdRoom : public ScreensTest, public ::testing::WithParamInterface<Network> {
protected:
    void SetUp() override {
        std::ofstream(dataDir_.emplace().path() / "params.json") << GetParam().params;
        app::PlayOptions options = Options();
        options.onlineParams = dataDir_->path() / "params.json";
        Start(options);
        h->Advance(2.5);  // the parameters, then the providers, then the banner's load
        ASSERT_TRUE(h->IsActive("TestBanner")) << "the banner docks";
    }

    // Every control a press could reach lies above the banner.
    void ExpectEveryControlAboveTheBanner(const char* screen) {
        int controls = 0;
        for (engine::Selectable* s : engine::Scene::FindObjectsOfType<engine::Selectable>()) {
            if (!s->isActiveAndEnabled() || InsideAnAd(s->gameObject())) {
                continue;
            }
            ++controls;
            EXPECT_GE(Bottom(s->gameObject()), GetParam().bannerTop - 0.01f)
                << screen << ": " << s->gameObject()->name() << " reaches under the banner";
        }
        EXPECT_GT(controls, 0) << screen;
    }
};

TEST_P(AdRoom, NoControlOfAnyScreenLiesUnderTheBanner) {
    ExpectEveryControlAboveTheBanner("menu");
    Press("UIMenu/Levels");
    ExpectEveryControlAboveTheBanner("level select");
    BackAndSettle();
    Press("UIMenu/OnePlayer");
    ExpectEveryControlAboveTheBanner("one-player setup");
    Press("UITipOnePlayer/OnClose");
    Press("UIMenu/TowPlayers");
    Press("UITipTowPlayer/Play");
    ASSERT_TRUE(h->IsActive("UIGame"));
    ExpectEveryControlAboveTheBanner("match");
    Press("UIGame/Options");
    ExpectEveryControlAboveTheBanner("options over the match");
}

// The interstitial that the result brings is closed by back, and only it: the result and the
// match under it stay, and the next back is the result's own.
TEST_P(AdRoom, BackClosesTheInterstitialOnlyAndTheResultStays) {
    Press("UIMenu/TowPlayers");
    Press("UITipTowPlayer/Play");
    // 6X6, four in a row; X opens the first match of an installation.
    for (int cell : {0, 6, 1, 7, 2, 8, 3}) {
        ASSERT_TRUE(h->Click("UIGame/Cell" + std::to_string(cell))) << h->LastError();
    }
    for (int i = 0; i < 60 * 4 && !h->IsActive("TestInterstitial"); ++i) {
        h->Frames(1);
    }
    ASSERT_TRUE(h->IsActive("TestInterstitial"));
    ASSERT_TRUE(h->IsActive("UITipGameScore"));

    BackAndSettle();
    EXPECT_FALSE(h->IsActive("TestInterstitial"));
    EXPECT_TRUE(h->IsActive("UITipGameScore")) << "the result stays";
    EXPECT_TRUE(h->IsActive("UIGame"));
    EXPECT_EQ(TextAt("UITipGameScore/uiScore"), "0 : 1");
    EXPECT_TRUE(h->IsActive("TestBanner")) << "the banner is back once the ad closed";

    BackAndSettle();
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
}

INSTANTIATE_TEST_SUITE_P(Networks, AdRoom, ::testing::ValuesIn(kNetworks),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::testing
