#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "TempDir.h"
#include "ads/AdSdk.h"
#include "app/headless/Harness.h"
#include "data/DataStats.h"
#include "match/DataLevel.h"

namespace noughts {
namespace {

// The whole game with online parameters, on the fixed step and seed 1: the providers are made
// two seconds after start, and their test networks answer a load 0.4 s later.
class MediatorTest : public ::testing::Test {
protected:
    void Start(const std::map<std::string, std::string>& params) {
        const std::filesystem::path file = dir_ / "params.json";
        std::ofstream out(file);
        out << "{";
        const char* sep = "";
        for (const auto& [k, v] : params) {
            out << sep << '"' << k << "\":\"" << v << '"';
            sep = ",";
        }
        out << "}";
        out.close();
        app::PlayOptions o = Options();
        o.onlineParams = file;
        h = std::make_unique<app::Harness>(o);
        h->Advance(3.0);
    }
    // The harness's defaults with the data in this test's own directory.
    app::PlayOptions Options() const {
        app::PlayOptions o = app::Harness::DefaultOptions();
        o.dataDir = dir_ / "data";
        return o;
    }
    size_t Count(const std::string& text) const { return h->Log().Count(text); }
    // A match starts: the play count goes up by one, as the match screen raises it.
    static void CountAMatch() { DataStats::Instance()->StartGame(DataLevel(3, 3)); }

    testing::TempDir dir_;  // outlives the harness
    std::unique_ptr<app::Harness> h;
};

const std::map<std::string, std::string> kTwoNetworks = {
    {"ad_provider", "admob=1;fb=1"},     {"ad_opts", "banner_on=1;full_on=1"},
    {"full_opts_extra", "times=3"},      {"banner_opts", "admob_b=5;fb_b=0"},
    {"full_opts", "admob_f=5;fb_f=0"},   {"admob_ids", "admob_b=banner;admob_f=full"},
    {"fb_ids", "fb_b=banner;fb_f=full"},
};

TEST_F(MediatorTest, IntervalThreeOffersInterstitialsAtPlayCountsOneFourSevenTen) {
    Start(kTwoNetworks);
    std::vector<int> offered;
    for (int p = 1; p <= 10; ++p) {
        CountAMatch();
        size_t before = Count(", IsInterstitalLoaded = ");
        AdSdk::Instance()->ShowInterstitial();
        if (Count(", IsInterstitalLoaded = ") > before) {
            offered.push_back(p);
        }
    }
    EXPECT_EQ(offered, (std::vector<int>{1, 4, 7, 10}));
}

// Weights 5 and 0 with both loaded: every draw of 0 to 4 falls to the first, and the walk visits
// the second provider's record (total 5) first.
TEST_F(MediatorTest, AWeightOfNothingIsNeverChosen) {
    auto params = kTwoNetworks;
    params["full_opts_extra"] = "times=1";
    Start(params);
    ASSERT_TRUE(h->LogContains("Interstitial ad loaded."));
    CountAMatch();
    for (int i = 0; i < 12; ++i) {
        AdSdk::Instance()->ShowInterstitial();
        h->Advance(3.1);  // the 0 to 3 s delay
    }
    EXPECT_EQ(Count("AdAdmob ShowInterstitial"), 12u);
    EXPECT_FALSE(h->LogContains("TestAds: fb interstitial shown"));
    EXPECT_TRUE(h->LogContains("rnd = 0, kv.Key = 5"));
}

TEST_F(MediatorTest, TheCurrentBannerIsNotShownAgain) {
    Start(kTwoNetworks);
    ASSERT_TRUE(h->IsActive("TestBanner"));
    EXPECT_EQ(Count("Refresh banner hide current banner"), 1u);
    AdSdk::Instance()->ShowBanner();
    AdSdk::Instance()->ShowBanner();
    EXPECT_EQ(Count("Refresh banner hide current banner"), 1u);
    EXPECT_EQ(Count("AdAdmob ShowBanner"), 1u);
}

TEST_F(MediatorTest, OnlyAnAbsenceOfMoreThanAMinuteOffersAnInterstitial) {
    auto params = kTwoNetworks;
    params["full_opts_extra"] = "times=1";
    Start(params);
    CountAMatch();
    const std::string offer = "ShowInterstitial adConfg.showInterstitial = True";
    h->Pause(30);
    EXPECT_EQ(Count(offer), 0u) << "30 s away";
    h->Pause(61);
    EXPECT_EQ(Count(offer), 1u) << "61 s away";
}

TEST_F(MediatorTest, FourFailuresGiveThreeRetriesAndFourFailureEvents) {
    Start({{"ad_provider", "admob=1"},
           {"ad_opts", "banner_on=1"},
           {"banner_opts", "admob_b=1"},
           {"admob_ids", "admob_b=will-fail"}});
    h->Advance(3.0);  // far longer than four loads take
    EXPECT_EQ(Count("TestAds: admob loads a banner"), 4u) << "one request, three retries";
    EXPECT_EQ(Count("RequestBanner OnAdFailedToLoad error: "), 4u);
    EXPECT_EQ(AdSdk::Instance()->adList.front()->bannerFailedTimes, 4);
    EXPECT_FALSE(h->IsActive("TestBanner"));
}

TEST_F(MediatorTest, BackOnTheMenuOpensThePlainQuitWindowWithoutAPromotion) {
    Start({{"ad_provider", "own=1"}});
    ASSERT_TRUE(AdSdk::Instance()->showSelfAd);
    h->Back();
    h->Advance(0.6);
    EXPECT_TRUE(h->IsActive("UIQuitWindow"));
}

TEST_F(MediatorTest, WithoutOnlineParametersThereIsNoConfigurationAtAll) {
    h = std::make_unique<app::Harness>(Options());
    h->Advance(5.0);
    EXPECT_EQ(AdSdk::Instance()->adConfg, nullptr);
    EXPECT_TRUE(AdSdk::Instance()->adList.empty());
    EXPECT_FALSE(h->LogContains("ParseProvider"));
    AdSdk::Instance()->ShowInterstitial();
    AdSdk::Instance()->ShowBanner();
    EXPECT_FALSE(h->IsActive("TestBanner"));
}

}  // namespace
}  // namespace noughts
