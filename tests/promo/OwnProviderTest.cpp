#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "PromoFixture.h"
#include "ads/AdConfig.h"
#include "ads/AdSdk.h"
#include "ads/SelfAdWrapper.h"
#include "promo/SelfAd.h"

namespace noughts {
namespace {

using AdEvent = AdBase::AdEvent;

// The "own" provider and the mediator's back key over a catalogue filled by hand, with the
// promotion dialogs as the user interface would register them: each records what it was given.
class OwnProviderTest : public testing::PromoTest {
protected:
    void SetUp() override {
        // Runs first because it resets the engine and sets the package id com.a.b, which the
        // expected referrers below contain.
        PromoTest::SetUp();
        AdSdk::SetQuitWindowOpener([this] {
            ++plainQuitWindows_;
            return true;
        });
        // The callback drops the sender and keeps only the order of events. selfAd is read after
        // Init, since Init is what fills it.
        wrapper_.Init(nullptr, conf_, [this](AdBase*, AdEvent e) { events_.push_back(e); });
        ad_ = wrapper_.selfAd;
    }
    void TearDown() override {
        // The registered lambdas capture this and are held outside the fixture, so they are
        // replaced with empty ones before the fixture is destroyed.
        AdSdk::SetPromotionDialogs({});
        AdSdk::SetQuitWindowOpener({});
        PromoTest::TearDown();
    }

    void RegisterDialogs() {
        // The order is positional: the interstitial dialog comes first, the quit dialog second.
        AdSdk::SetPromotionDialogs({
            [this](const SelfAdUnit& unit, std::function<void()> onClosed) {
                interstitials_.push_back(unit);
                // Kept rather than called, so that a test decides when the dialog closes and can
                // look at the events in between.
                onClosed_ = std::move(onClosed);
                return true;
            },
            [this](const SelfAdUnit& unit) {
                quits_.push_back(unit);
                return true;
            },
        });
    }
    // One ready promotion in both orientations, and an icon.
    void FillCatalogue() {
        ad_->showAd = true;
        ad_->selfAdIconList.push_back(std::make_shared<SelfAdIconData>("i.png", "/c/i", 1, ""));
        // A picture given by name alone has weight 1 and counts as loaded. With one application
        // and one picture per orientation the result does not depend on the random draw, and the
        // names p1 and l1 tell which list was used.
        ad_->portraitSelfAdUnitList.push_back(App("com.x", 1, {{"p1.png"}}, "U"));
        ad_->landscapeSelfAdUnitList.push_back(App("com.x", 1, {{"l1.png"}}, "U"));
    }

    AdConfig conf_;
    SelfAdWrapper wrapper_;
    // Borrowed from wrapper_, not owned here.
    SelfAd* ad_ = nullptr;
    std::vector<AdEvent> events_;
    std::vector<SelfAdUnit> interstitials_;
    std::vector<SelfAdUnit> quits_;
    std::function<void()> onClosed_;
    int plainQuitWindows_ = 0;
};

TEST_F(OwnProviderTest, InitMakesTheCatalogueSingleton) {
    EXPECT_EQ(ad_, SelfAd::Instance());
    EXPECT_TRUE(log_.Contains("SelfAdWrapper Init"));
}

TEST_F(OwnProviderTest, LoadedFollowsWhetherAPromotionMayBeShown) {
    EXPECT_FALSE(wrapper_.IsInterstitalLoaded());
    FillCatalogue();
    EXPECT_TRUE(wrapper_.IsInterstitalLoaded());
    // Only the switch changes; the icon and pictures stay ready, so the switch alone must turn the
    // answer to false.
    ad_->showAd = false;
    EXPECT_FALSE(wrapper_.IsInterstitalLoaded());
    EXPECT_FALSE(wrapper_.IsBannerLoaded());
}

TEST_F(OwnProviderTest, AnInterstitialOpensTheDialogAndReportsOpenedThenClosed) {
    FillCatalogue();
    RegisterDialogs();
    wrapper_.ShowInterstitial();
    EXPECT_TRUE(log_.Contains("SelfAdWrapper ShowInterstitial"));
    ASSERT_EQ(interstitials_.size(), 1u);
    EXPECT_EQ(interstitials_[0].assetName, "p1.png");  // portrait
    // Percent-decoded, the referrer reads utm_source=com.a.b&utm_campaign=p1.png,interstitial.
    EXPECT_EQ(interstitials_[0].url,
              "U&referrer=utm_source%3Dcom.a.b%26utm_campaign%3Dp1.png%2Cinterstitial");
    // Checked before onClosed_ runs: opening alone must not report a close.
    EXPECT_EQ(events_, (std::vector<AdEvent>{AdEvent::interstitial_opened}));
    ASSERT_TRUE(onClosed_);
    onClosed_();
    EXPECT_EQ(events_,
              (std::vector<AdEvent>{AdEvent::interstitial_opened, AdEvent::interstitial_closed}));
}

TEST_F(OwnProviderTest, WithoutAPromotionNothingOpensAndNoEventIsRaised) {
    RegisterDialogs();
    wrapper_.ShowInterstitial();
    EXPECT_TRUE(log_.Contains("adUnit == null!!!!"));
    EXPECT_TRUE(interstitials_.empty());
    EXPECT_TRUE(events_.empty());
}

TEST_F(OwnProviderTest, WithoutARegisteredDialogItSaysSoAndRaisesNothing) {
    FillCatalogue();
    wrapper_.ShowInterstitial();
    EXPECT_TRUE(log_.Contains("uiInterstitial == null create one!"));
    // The absence of this line shows that a promotion was found and that the missing dialog is
    // what stopped the show.
    EXPECT_FALSE(log_.Contains("adUnit == null!!!!"));
    EXPECT_TRUE(events_.empty());
}

TEST_F(OwnProviderTest, ADialogThatDoesNotOpenRaisesNothing) {
    FillCatalogue();
    AdSdk::SetPromotionDialogs(
        {[](const SelfAdUnit&, std::function<void()>) { return false; }, nullptr});
    wrapper_.ShowInterstitial();
    EXPECT_TRUE(events_.empty());
}

// --- The back key on the menu ---------------------------------------------------------------

struct QuitCase {
    const char* name;
    bool showSelfAd;
    bool promotion;
    bool dialogs;
    // The expected outcome, where the three flags above are the conditions.
    bool promotionQuit;  // the promotion quit dialog opens; else the plain quit window
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowQuitTest : public OwnProviderTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(ShowQuitTest, OpensThePromotionQuitDialogOnlyWithEverythingInPlace) {
    const QuitCase& c = GetParam();
    AdSdk::Instance()->showSelfAd = c.showSelfAd;
    if (c.promotion) {
        FillCatalogue();
        ad_->showAd = false;  // the quit dialog does not ask whether promotions are on
    }
    if (c.dialogs) {
        RegisterDialogs();
    }
    AdSdk::Instance()->ShowQuit();
    // Together with the next check this demands exactly one window per key press: either the
    // promotion dialog or the plain one, never both or neither.
    EXPECT_EQ(quits_.size(), c.promotionQuit ? 1u : 0u);
    EXPECT_EQ(plainQuitWindows_, c.promotionQuit ? 0 : 1);
    if (c.promotionQuit) {
        EXPECT_EQ(quits_[0].url, "U&referrer=utm_source%3Dcom.a.b%26utm_campaign%3Dp1.png%2Cquit");
    }
    // Without the "own" provider the catalogue is not even asked.
    EXPECT_EQ(log_.Contains("SelfAd GetAvaiableAd"), c.showSelfAd);
}

// The first row meets all three conditions and each other row drops exactly one, so a failing row
// points at the condition that is no longer honoured.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowQuitTest,
    ::testing::Values(QuitCase{"everything_in_place", true, true, true, true},
                      QuitCase{"no_own_provider", false, true, true, false},
                      QuitCase{"no_promotion_loaded", true, false, true, false},
                      QuitCase{"no_dialog_registered", true, true, false, false}),
    testing::ByName{});

}  // namespace
}  // namespace noughts
