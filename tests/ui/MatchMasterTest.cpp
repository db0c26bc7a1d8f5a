// The master engine's reply in a match: searched off the frame, it lands once found, and
// leaving the match or taking the move back stops the search at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "MatchFixture.h"
#include "match/DataBoard.h"

namespace noughts {
namespace {

class MatchMasterTest : public MatchFixture {
protected:
    // Frames run on (as the window's loop does) until `steps` moves are on the board.
    bool AwaitSteps(int steps) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Referee().stepNum < steps && std::chrono::steady_clock::now() < until) {
            h->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Referee().stepNum >= steps;
    }

    // 9x9 against the master: the computer opens the first match of a fresh data directory.
    void StartAndAnswerTheOpening() {
        Start("9,5,4,2");
        h->Advance(kOpened + 0.6);
        ASSERT_TRUE(AwaitSteps(1));
        ASSERT_TRUE(h->PlayAny());
    }
};

TEST_F(MatchMasterTest, TheReplyIsSearchedOffTheFrameAndLands) {
    StartAndAnswerTheOpening();
    ASSERT_TRUE(AwaitSteps(3));
    EXPECT_TRUE(h->LogContains("MasterAi move = "));
    EXPECT_EQ(Referee().stepNum, 3);
    // And the next turn is the player's again.
    EXPECT_TRUE(h->PlayAny());
}

TEST_F(MatchMasterTest, LeavingTheMatchWhileItThinksStopsTheSearch) {
    StartAndAnswerTheOpening();
    h->Advance(0.55);  // past the pacing: the reply is due and may still be searched
    const int32_t steps = Referee().stepNum;
    h->Back();
    h->Advance(1.0);
    EXPECT_TRUE(h->IsActive("UIMenu"));
    EXPECT_FALSE(h->IsActive("UIGame"));
    EXPECT_LE(Referee().stepNum, steps + 1) << "at most the reply found in time";
}

}  // namespace
}  // namespace noughts
