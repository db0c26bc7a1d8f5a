#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "match/DataLevel.h"
#include "ui/GameContrl.h"

namespace noughts::testing {
namespace {

// Two menu presses close together, then Play on the setup dialog the second one opens: whatever
// the gap, the second press lands, the dialog is ready when it takes the press, and the match
// starts on its choices.
class MenuRaceTest : public ScreensTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuRaceTest, PlayAfterTwoQuickMenuPressesStartsTheChosenMatch) {
    const int gap = GetParam();
    ASSERT_TRUE(h->Click("UIMenu/TowPlayers")) << h->LastError();
    h->Frames(gap);
    // The menu still takes the second press: the first press's dialog is only opening.
    ASSERT_TRUE(h->Click("UIMenu/OnePlayer")) << h->LastError();
    // The one-player setup comes up over the other; press Play as soon as it takes presses.
    bool played = false;
    for (int frame = 0; frame < 60 && !played; ++frame) {
        played = h->Click("UITipOnePlayer/Play");
        if (!played) {
            h->Frames(1);
        }
    }
    ASSERT_TRUE(played) << h->LastError();
    h->Advance(kSettle);
    ASSERT_TRUE(h->IsActive("UIGame"));
    const auto& level = GameContrl::gGameCtrl->GetPresentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->RowNum, 6);
    EXPECT_EQ(level->LinkNum, 4);
}

INSTANTIATE_TEST_SUITE_P(Gaps, MenuRaceTest, ::testing::Values(1, 3, 6, 9, 12, 14),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param) + "Frames";
                         });

}  // namespace
}  // namespace noughts::testing
