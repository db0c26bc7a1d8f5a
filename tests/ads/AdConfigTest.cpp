/*
 * Checks how advertising settings are read from text, from the bottom up: splitting "key=value"
 * pieces, reading integers, then filling an AdConfig from online parameters. The first two are
 * tables of cases run through one assertion each. The last goes through the engine's global
 * services and its simulated clock, so those tests reset the engine on both sides and step time by
 * hand.
 */
#include "ads/AdConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "ads/AdSdk.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Utils.h"

namespace noughts {
namespace {

using Pairs = AdConfig::Pairs;

// `pairs` is the whole expected result, in order; a piece that should be dropped is simply left
// out.
struct ParamsCase {
    const char* name;
    const char* text;
    Pairs pairs;
};

// GoogleTest finds this through the namespace of ParamsCase, so the two must stay together. The
// brackets make blanks and empty values visible in a failure message.
void PrintTo(const ParamsCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.text << "\" gives";
    for (const auto& [key, value] : c.pairs) {
        *os << " [" << key << "]=[" << value << "]";
    }
}

class ParserParamsTest : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(ParserParamsTest, KeepsExactlyThePiecesWithOneEqualsSign) {
    EXPECT_EQ(AdConfig::ParserParams(GetParam().text), GetParam().pairs);
}

// In "a=1;b;c=2=3;;d=" the pieces b and the empty one have no equals sign and c=2=3 has two, so
// only a and d remain, d with an empty value. Repeated keys are both kept, which a map could not
// express.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParserParamsTest,
    ::testing::Values(
        ParamsCase{"Empty", "", {}},
        ParamsCase{"SkipsMalformedPieces", "a=1;b;c=2=3;;d=", {{"a", "1"}, {"d", ""}}},
        ParamsCase{"KeepsOrderAndRepeats", "x=1;y=2;x=3", {{"x", "1"}, {"y", "2"}, {"x", "3"}}},
        ParamsCase{"TrimsNothing", " a = 1 ;b=", {{" a ", " 1 "}, {"b", ""}}},
        ParamsCase{"EmptyKey", "=v;", {{"", "v"}}}),
    testing::ByName{});

struct IntCase {
    const char* name;
    const char* text;
    int value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.text << "\" reads as " << c.value;
}

class ParserIntTest : public ::testing::TestWithParam<IntCase> {};

// The default is -7 because no valid case reads as -7, so a fallback cannot pass for a parsed
// number.
TEST_P(ParserIntTest, ReadsADecimalIntegerOrGivesTheDefault) {
    EXPECT_EQ(engine::Utils::ParserInt(GetParam().text, -7), GetParam().value);
}

// The limits are tested on both sides: 2147483647 is read, 2147483648 gives the default. The Long
// cases pad with zeros, so overflow has to be judged by value and not by the count of digits. The
// smallest int is written as -2147483647 - 1 because 2147483648 itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParserIntTest,
    ::testing::Values(IntCase{"Plain", "42", 42}, IntCase{"Signs", "-3", -3},
                      IntCase{"Plus", "+5", 5}, IntCase{"WhiteSpace", " \t12 \n", 12},
                      IntCase{"Largest", "2147483647", 2147483647},
                      IntCase{"Smallest", "-2147483648", -2147483647 - 1},
                      IntCase{"TooLarge", "2147483648", -7}, IntCase{"Huge", "99999999999999", -7},
                      IntCase{"Letters", "x", -7}, IntCase{"Trailing", "3x", -7},
                      IntCase{"Empty", "", -7}, IntCase{"SignOnly", "-", -7},
                      IntCase{"InnerBlank", "1 2", -7}, IntCase{"LeadingZeros", "0000000000001", 1},
                      IntCase{"LongSmallest", "-000000000000002147483648", -2147483647 - 1},
                      IntCase{"LongZero", "+00000000000000000000000000000000000000", 0},
                      IntCase{"LongOverflow", "100000000000000000000000000000000000007", -7},
                      IntCase{"LongNegativeOverflow", "-0000000000002147483649", -7},
                      IntCase{"LongWithJunk", "00000000000001x", -7}),
    testing::ByName{});

// The configuration as the mediator reads it, from online parameters that have arrived.
class AdConfigTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetEngine(); }
    void TearDown() override { engine::ResetEngine(); }
    // Init takes no arguments, so the parameters reach it through global state: configure the
    // service, request the update, connect it to AdSdk, let time pass, and only then call Init.
    // The two steps add up to 1.1 seconds, just past the arrival.
    static AdConfig Parsed(std::map<std::string, std::string> params) {
        engine::Analytics::ConfigureWith(std::move(params));
        engine::Analytics::Reach()->updateOnlineConfig();
        AdSdk::Instance()->onlineConf = engine::Analytics::Reach();
        engine::Scene::Step(0.5);  // the parameters arrive a second after start
        engine::Scene::Step(0.6);
        AdConfig conf;
        conf.Init();
        return conf;
    }
};

// "own=0" is dropped, and fb stays ahead of admob because the text lists it first.
TEST_F(AdConfigTest, ProvidersAreThoseSetToOneInTheirOrder) {
    AdConfig conf = Parsed({{"ad_provider", "fb=1;own=0;admob=1"}});
    EXPECT_EQ(conf.providers, (std::vector<std::string>{"fb", "admob"}));
    EXPECT_TRUE(conf.isInit);
}

// "full_on=true" leaves interstitials off, since only "1" counts.
TEST_F(AdConfigTest, OnlyTheTextOneSwitchesOn) {
    AdConfig conf = Parsed({{"ad_provider", "admob=1"},
                            {"ad_opts", "banner_on=1;full_on=true"},
                            {"full_opts_extra", "times=x"}});
    EXPECT_TRUE(conf.showBanner);
    EXPECT_FALSE(conf.showInterstitial);
    EXPECT_EQ(conf.showInterval, 0) << "a number that is not one reads as 0: never";
}

// Covers two ways to have no parameters. The first Init runs with no time stepped, so the
// requested update is still on its way; the second runs with no service connected.
TEST_F(AdConfigTest, NothingBeforeTheParametersArriveOrWithoutTheService) {
    engine::Analytics::ConfigureWith({{"ad_provider", "admob=1"}});
    engine::Analytics::Reach()->updateOnlineConfig();
    AdSdk::Instance()->onlineConf = engine::Analytics::Reach();
    AdConfig early;
    early.Init();
    EXPECT_FALSE(early.isInit) << "not yet arrived";
    engine::Analytics::Reset();
    AdSdk::Instance()->onlineConf = nullptr;
    // Two seconds is longer than an arrival takes, so the empty result below comes from the absent
    // service and not from asking too early.
    engine::Scene::Step(2.0);
    AdConfig none;
    none.Init();
    EXPECT_FALSE(none.isInit);
    EXPECT_TRUE(none.providers.empty());
    EXPECT_EQ(AdSdk::GetOnlineParam("ad_provider"), "");
}

}  // namespace
}  // namespace noughts
