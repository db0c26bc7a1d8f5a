// One back press closes one layer: the topmost one. Back on the quit prompt over the menu
// (MenuFlowTest) and on the result over a match (CampaignTest) have tests of their own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ScreensFixture.h"

namespace noughts::testing {
namespace {

class BackLayers;

struct BackCase {
    const char* name;
    void (BackLayers::*open)();         // opens the layers, ending with the top one showing
    std::vector<const char*> active;    // after one back press
    std::vector<const char*> inactive;  // after one back press
    const char* score;                  // of the match still showing, or null
};

void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

class BackLayers : public ScreensTest, public ::testing::WithParamInterface<BackCase> {
public:
    // A campaign match won once and started again, so that its score is 1 : 0.
    void MatchWithAScore() {
        StartCampaignLevel(1);
        WinTopRowAsO();
        DismissRatingIfAsked();
        Press("UITipGameScore/TryAgain");
        ASSERT_EQ(TextAt("UIGame/mScoreTxt"), "1 : 0");
    }
    void OptionsOverMatch() {
        MatchWithAScore();
        Press("UIGame/Options");
    }
    // The first win of an installation asks for a rating over the result.
    void RatingOverResultOverMatch() {
        StartCampaignLevel(1);
        WinTopRowAsO();
    }
    void OptionsFromLevelSelect() {
        Press("UIMenu/Levels");
        Press("UILevel/Options");
    }
    void ListOverSetup() {
        Press("UIMenu/OnePlayer");
        Press("UITipOnePlayer/mDropdowmSize");
    }
};

TEST_P(BackLayers, OneBackPressClosesOnlyTheTopLayer) {
    const BackCase& c = GetParam();
    (this->*c.open)();
    if (HasFatalFailure()) {
        return;
    }
    for (const char* view : c.inactive) {
        ASSERT_TRUE(h->IsActive(view)) << view << " is open before the press";
    }

    BackAndSettle();
    for (const char* view : c.active) {
        EXPECT_TRUE(h->IsActive(view)) << view;
    }
    for (const char* view : c.inactive) {
        EXPECT_FALSE(h->IsActive(view)) << view;
    }
    if (c.score != nullptr) {
        EXPECT_EQ(TextAt("UIGame/mScoreTxt"), c.score) << "the series goes on";
    }
    EXPECT_FALSE(h->IsActive("UIQuitWindow"));
    EXPECT_FALSE(h->LogContains("RateController Rate star")) << "back gives no rating";
}

INSTANTIATE_TEST_SUITE_P(Layers, BackLayers,
                         ::testing::Values(BackCase{"OptionsOverMatch",
                                                    &BackLayers::OptionsOverMatch,
                                                    {"UIGame"},
                                                    {"UITipOptions"},
                                                    "1 : 0"},
                                           BackCase{"RatingOverResultOverMatch",
                                                    &BackLayers::RatingOverResultOverMatch,
                                                    {"UITipGameScore", "UIGame"},
                                                    {"UITipRate"},
                                                    "1 : 0"},
                                           BackCase{"OptionsFromLevelSelect",
                                                    &BackLayers::OptionsFromLevelSelect,
                                                    {"UILevel"},
                                                    {"UITipOptions"},
                                                    nullptr},
                                           BackCase{"DropdownListOverSetup",
                                                    &BackLayers::ListOverSetup,
                                                    {"UITipOnePlayer"},
                                                    {"DropdownList"},
                                                    nullptr}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace noughts::testing
