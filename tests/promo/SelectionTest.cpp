/*
 * Checks how a promotion is drawn by weight, what excludes an application or picture from the
 * draw, how the click-through address is built and when IsShowAd agrees. Most tests call Fill to
 * load the catalogue by hand and then query ad_; the walk and escape tests need no engine and use
 * the plain GoogleTest base. Where the outcome depends on chance, a RandomScript created just
 * before the call supplies the draw, and Pending() being 0 afterwards shows that the value was
 * used.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "PromoFixture.h"
#include "engine/services/Random.h"
#include "promo/SelfAd.h"
#include "promo/WeightedWalk.h"

namespace noughts {
namespace {

using engine::RandomScript;

// A catalogue filled by hand: SelfAd is made but no frame runs, so it never fetches.
class SelectionTest : public testing::PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        // Comes after the base SetUp, whose engine reset would otherwise follow the making of the
        // catalogue.
        ad_ = SelfAd::Instance();
    }

    SelfAd* ad_ = nullptr;

    // One icon, the given applications in portrait, and one ready application in landscape.
    void Fill(std::vector<SelfAdUnitData> portrait) {
        ad_->showAd = true;
        // The icon and the landscape application are appended while the portrait list is replaced,
        // so Fill is meant to be called once per test.
        ad_->selfAdIconList.push_back(
            std::make_shared<SelfAdIconData>("i1.png", "/cache/i1", 1, ""));
        ad_->portraitSelfAdUnitList = std::move(portrait);
        // Landscape is always ready after Fill, so a test that varies only the portrait list knows
        // which side caused a refusal.
        ad_->landscapeSelfAdUnitList.push_back(App("com.l", 1, {{"l1.png"}}));
    }
};

// --- The weighted walk ----------------------------------------------------------------------

struct DrawCase {
    const char* name;
    // The scripted draw, from 0 up to one less than the total weight.
    int r;
    const char* picked;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightedDrawTest : public SelectionTest, public ::testing::WithParamInterface<DrawCase> {};

// Weights 3 and 1: records (3, first) and (4, second); the walk from the last stops at the
// first record whose total is not above r.
TEST_P(WeightedDrawTest, ThreeAndOneSplitTheDraws) {
    Fill({App("com.first", 3, {{"first.png"}}), App("com.second", 1, {{"second.png"}})});
    // The third list holds the integer draws. The script must exist before GetRandomAdUnit runs.
    RandomScript script({}, {}, {GetParam().r});
    const SelfAdUnitData* unit = ad_->GetRandomAdUnit(ad_->portraitSelfAdUnitList);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->id, GetParam().picked);
    EXPECT_EQ(script.Pending(), 0u);
    // The logged total is the running sum after each application: 3 for the first, then 3 + 1 = 4.
    EXPECT_TRUE(
        log_.Contains("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = True, total = 3"));
    EXPECT_TRUE(
        log_.Contains("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = True, total = 4"));
}

// The pick is the earliest record whose total is above r. For r = 2 both 3 and 4 are above, so the
// first wins; for r = 3 only 4 is, so the second wins. That gives three draws to one, as the
// weights ask.
INSTANTIATE_TEST_SUITE_P(Draws, WeightedDrawTest,
                         ::testing::Values(DrawCase{"r0", 0, "com.first"},
                                           DrawCase{"r1", 1, "com.first"},
                                           DrawCase{"r2", 2, "com.first"},
                                           DrawCase{"r3", 3, "com.second"}),
                         testing::ByName{});

struct WalkCase {
    const char* name;
    // Must be as long as weights: the test indexes both with the same counter.
    std::vector<bool> ready;
    std::vector<int> weights;
    std::vector<int> draws;  // r for each pick, in turn
    // Sets how many rounds run, so it has an entry even where draws is empty.
    std::vector<int> picks;  // the index picked for each draw; -1: none
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightedWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WeightedWalkTest, PicksByTheRunningTotals) {
    const WalkCase& c = GetParam();
    // Each round builds a new walk and a new script, so no total or unused value carries over into
    // the next draw.
    for (std::size_t d = 0; d < c.picks.size(); ++d) {
        WeightedWalk walk;
        for (std::size_t i = 0; i < c.ready.size(); ++i) {
            walk.Add(i, c.ready[i], c.weights[i]);
        }
        RandomScript script({}, {}, {});
        // Cases that expect no scripted draw leave the script empty.
        if (d < c.draws.size()) {
            script.PushUtilsInt(c.draws[d]);
        }
        const std::optional<std::size_t> pick = walk.Pick();
        // An empty result becomes -1, which no index can be, so one list of integers can describe
        // both outcomes.
        EXPECT_EQ(pick ? static_cast<int>(*pick) : -1, c.picks[d]) << "draw " << d;
        EXPECT_EQ(script.Pending(), 0u) << "draw " << d;
    }
}

// In the first case the totals run 2, 2, 3: draws 0 and 1 fall to index 0 and draw 2 to index 2.
// In weight_zero_never_picked they run 0, 2, 2, and the earliest total above the draw is at index
// 1 both times. A negative weight counts as 0, giving 0, 2 rather than a falling total.
INSTANTIATE_TEST_SUITE_P(
    Lists, WeightedWalkTest,
    ::testing::Values(
        // Not-ready candidates add nothing and are skipped.
        WalkCase{"not_ready_skipped", {true, false, true}, {2, 9, 1}, {0, 1, 2}, {0, 0, 2}},
        WalkCase{"weight_zero_never_picked", {true, true, true}, {0, 2, 0}, {0, 1}, {1, 1}},
        // Total 0: the draw is 0 without a scripted value, and the walk stops at once.
        WalkCase{"all_weights_zero", {true, true}, {0, 0}, {}, {-1}},
        // No draw at all when nothing is ready: the script stays untouched.
        WalkCase{"nothing_ready", {false, false}, {1, 1}, {}, {-1}},
        WalkCase{"empty_list", {}, {}, {}, {-1}},
        WalkCase{"negative_weighs_nothing", {true, true}, {-5, 2}, {0, 1}, {1, 1}}),
    testing::ByName{});

// The true sum of 4,000,000,000 does not fit a 32-bit int, and signed overflow is undefined
// behaviour, so the total stops at the maximum. The last Add is not ready: it adds nothing but
// still returns the current total.
TEST(WeightedWalkTotals, SaturateInsteadOfOverflowing) {
    WeightedWalk walk;
    EXPECT_EQ(walk.Add(0, true, 2'000'000'000), 2'000'000'000);
    EXPECT_EQ(walk.Add(1, true, 2'000'000'000), std::numeric_limits<int>::max());
    EXPECT_EQ(walk.Add(2, false, 5), std::numeric_limits<int>::max());
}

// --- What is never picked ------------------------------------------------------------------

TEST_F(SelectionTest, AnInstalledApplicationIsNeverPicked) {
    // Set before Fill because the application record notes whether its package is installed when
    // it is built.
    engine::Device::SetInstalledPackages({"com.installed"});
    // The installed application has a loaded picture and 100 times the weight, so if it took part,
    // twenty unscripted draws would be all but certain to hit it.
    Fill({App("com.installed", 100, {{"cached.png"}}), App("com.other", 1, {{"other.png"}})});
    EXPECT_TRUE(ad_->portraitSelfAdUnitList[0].packageInstalled);
    EXPECT_FALSE(ad_->portraitSelfAdUnitList[0].IsLoaded());
    for (int i = 0; i < 20; ++i) {
        const SelfAdUnitData* unit = ad_->GetRandomAdUnit(ad_->portraitSelfAdUnitList);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->id, "com.other");
    }
    // The total stays 0 after the installed application: its weight of 100 was not added.
    EXPECT_TRUE(
        log_.Contains("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = False, total = 0"));
}

TEST_F(SelectionTest, AnApplicationInstalledLaterStaysEligibleThisRun) {
    Fill({App("com.later", 1, {{"later.png"}})});
    // The record was built while the package was absent and is not updated, so the application can
    // still be offered.
    engine::Device::SetInstalledPackages({"com.later"});
    EXPECT_TRUE(ad_->GetAvaiableAd("quit", true));
}

TEST_F(SelectionTest, OnlyInstalledApplicationsGiveNothing) {
    engine::Device::SetInstalledPackages({"com.installed"});
    Fill({App("com.installed", 1, {{"cached.png"}})});
    // Asking for portrait does not fall back to the ready landscape application that Fill added.
    EXPECT_FALSE(ad_->GetAvaiableAd("quit", true));
    EXPECT_FALSE(ad_->IsShowAd());
}

struct AssetDrawCase {
    const char* name;
    int r;
    const char* picked;
};

void PrintTo(const AssetDrawCase& c, std::ostream* os) {
    *os << c.name;
}

class AssetDrawTest : public SelectionTest, public ::testing::WithParamInterface<AssetDrawCase> {};

// Only pictures on disk take part: weights 1 (not loaded), 2 and 1 give records (2, b), (3, c).
TEST_P(AssetDrawTest, PicksAmongTheLoadedPicturesByWeight) {
    // Each picture is name, weight, loaded. Because a.png is left out the total is 3, not 4, so
    // the valid draws are 0 to 2.
    const SelfAdUnitData app =
        App("com.x", 1, {{"a.png", 1, false}, {"b.png", 2, true}, {"c.png", 1, true}});
    RandomScript script({}, {}, {GetParam().r});
    // Asks the record directly, skipping the draw among applications, so the single scripted value
    // goes to the choice of picture.
    const std::optional<SelfAdUnit> unit = app.GetAdAsset("interstitial");
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->assetName, GetParam().picked);
    // This field carries the cache path, while assetName carries the name in the catalogue.
    EXPECT_EQ(unit->texutre, std::string("/cache/") + GetParam().picked);
}

// With totals 2 and 3, draws 0 and 1 are below 2 and give b.png; draw 2 is not, so it gives c.png.
INSTANTIATE_TEST_SUITE_P(Draws, AssetDrawTest,
                         ::testing::Values(AssetDrawCase{"r0", 0, "b.png"},
                                           AssetDrawCase{"r1", 1, "b.png"},
                                           AssetDrawCase{"r2", 2, "c.png"}),
                         testing::ByName{});

TEST_F(SelectionTest, AnApplicationWithoutALoadedPictureGivesNothing) {
    const SelfAdUnitData app = App("com.x", 1, {{"a.png", 1, false}});
    // The application is not installed here; lacking a loaded picture is enough to make it not
    // ready.
    EXPECT_FALSE(app.IsLoaded());
    EXPECT_FALSE(app.GetAdAsset("quit"));
}

// --- The click-through address --------------------------------------------------------------

TEST_F(SelectionTest, TheReferrerNamesThisGameThePictureAndThePlace) {
    const std::string u = "market://details?id=com.promoted";
    Fill({App("com.promoted", 1, {{"p1.png"}}, u)});
    const std::optional<SelfAdUnit> unit = ad_->GetAvaiableAd("quit", true);
    ASSERT_TRUE(unit);
    // The equals sign, ampersand and comma inside the referrer are escaped so that they stay part
    // of its value; a bare ampersand would start a new parameter of the address.
    EXPECT_EQ(unit->url, u + "&referrer=utm_source%3Dcom.a.b%26utm_campaign%3Dp1.png%2Cquit");
    EXPECT_EQ(unit->assetName, "p1.png");
    EXPECT_EQ(unit->texutre, "/cache/p1.png");
}

TEST_F(SelectionTest, TheReferrerFollowsThePlaceAsked) {
    Fill({App("com.promoted", 1, {{"p1.png"}}, "U")});
    const std::optional<SelfAdUnit> unit = ad_->GetAvaiableAd("interstitial", true);
    ASSERT_TRUE(unit);
    // The address given is not parsed: even one without a question mark gets the referrer appended
    // with an ampersand. The place asked for becomes the last part of the campaign.
    EXPECT_EQ(unit->url, "U&referrer=utm_source%3Dcom.a.b%26utm_campaign%3Dp1.png%2Cinterstitial");
}

struct EscapeCase {
    const char* name;
    // A std::string, not a C string, so that a case can contain a NUL byte.
    std::string text;
    const char* escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    EXPECT_EQ(SelfAdUnitData::EscapeDataString(GetParam().text), GetParam().escaped);
}

// Encoding works on bytes, not characters: the two bytes C3 A9 form one letter in UTF-8 and become
// two escapes. A space becomes %20 and not a plus, and a literal plus is escaped too. The
// control_and_nul text is built with an explicit length of 2, since otherwise it would end at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeTest,
    ::testing::Values(EscapeCase{"letters_and_digits", "AZaz09", "AZaz09"},
                      EscapeCase{"kept_marks", "-_.~!'()*", "-_.~!'()*"},
                      EscapeCase{"query_marks", "=&,?#/:", "%3D%26%2C%3F%23%2F%3A"},
                      EscapeCase{"space_plus_percent", " +%", "%20%2B%25"},
                      EscapeCase{"utf8_bytes_in_upper_case_hex", "\xc3\xa9", "%C3%A9"},
                      EscapeCase{"control_and_nul", std::string("\n\0", 2), "%0A%00"},
                      EscapeCase{"empty", "", ""}),
    testing::ByName{});

// --- Whether a promotion may be shown ------------------------------------------------------

TEST_F(SelectionTest, EverythingReadyShows) {
    Fill({App("com.x", 1, {{"p1.png"}})});
    EXPECT_TRUE(ad_->IsShowAd());
    EXPECT_TRUE(log_.Contains(
        "SelfAd IsShowAd iconReady = True, portraitReady = True, landscapeReady = True"));
}

TEST_F(SelectionTest, ShowOffAnswersFalseWithoutALogLine) {
    Fill({App("com.x", 1, {{"p1.png"}})});
    ad_->showAd = false;
    EXPECT_FALSE(ad_->IsShowAd());
    // No line at all means the switch is tested before the readiness of icons and pictures is
    // worked out and logged.
    EXPECT_FALSE(log_.Contains("SelfAd IsShowAd"));
    // The quit dialog does not ask IsShowAd: a promotion is still there for it.
    EXPECT_TRUE(ad_->GetAvaiableAd("quit", true));
}

TEST_F(SelectionTest, NoReadyLandscapeApplicationMeansNoShowYetAQuitPromotion) {
    Fill({App("com.x", 1, {{"p1.png"}})});
    // The asset is held by shared pointer and changed in place, so the application stays in the
    // list but has no picture to show.
    ad_->landscapeSelfAdUnitList[0].assets[0]->isLoaded = false;
    EXPECT_FALSE(ad_->IsShowAd());
    EXPECT_TRUE(log_.Contains(
        "SelfAd IsShowAd iconReady = True, portraitReady = True, landscapeReady = False"));
    EXPECT_TRUE(ad_->GetAvaiableAd("quit", true));
}

TEST_F(SelectionTest, NoIconMeansNoShow) {
    Fill({App("com.x", 1, {{"p1.png"}})});
    // Both orientations remain ready, so the missing icon alone must cause the refusal.
    ad_->selfAdIconList.clear();
    EXPECT_FALSE(ad_->IsShowAd());
    EXPECT_TRUE(log_.Contains("SelfAd IsShowAd iconReady = False"));
}

TEST_F(SelectionTest, GetAvaiableAdLogsThePortraitCountWhicheverOrientationIsAsked) {
    Fill({App("com.x", 1, {{"p1.png"}}), App("com.y", 1, {{"p2.png"}})});
    // False asks for landscape. That list has one application and portrait has two, so the logged
    // count of 2 can only be the portrait one.
    const std::optional<SelfAdUnit> unit = ad_->GetAvaiableAd("quit", false);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->assetName, "l1.png");
    EXPECT_TRUE(log_.Contains("SelfAd GetAvaiableAd portraitSelfAdUnitList.Count = 2"));
}

}  // namespace
}  // namespace noughts
