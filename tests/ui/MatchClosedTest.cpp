#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/headless/Harness.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "ui/GameContrl.h"
#include "ui/UIGame.h"

namespace noughts {
namespace {

// A match left with the back key at every frame of its two half-second delays: the computer's
// answer and the pause before the result. Whenever it is closed, nothing of it stays behind: no
// result dialog or rating prompt over the screen the player went back to, no computer move that
// lands later, and the next match starts clean; a result already reached is still counted.
struct Moment {
    const char* delay;  // "computer" or "result"
    int frame;          // frames into that delay when back is pressed
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.delay << " delay, frame " << m.frame;
}

class MatchClosedTest : public ::testing::TestWithParam<Moment> {
protected:
    static const DataBoard& Referee() { return GameContrl::gGameCtrl->uiGame->session.Board(); }
    void Start(const char* level) {
        app::PlayOptions o = app::Harness::DefaultOptions();
        o.level = app::ParseLevelOption(level);
        h = std::make_unique<app::Harness>(o);
        h->Advance(0.4);
    }
    void Cell(int i) { ASSERT_TRUE(h->Click("UIGame/Cell" + std::to_string(i))) << h->LastError(); }
    // Back, then long enough for every delay and animation; only the menu may be showing.
    void BackAndCheckNothingLeft() {
        h->Back();
        h->Advance(1.5);
        EXPECT_TRUE(h->IsActive("UIMenu"));
        for (const char* screen : {"UIGame", "UITipGameScore", "UITipRate"}) {
            EXPECT_FALSE(h->IsActive(screen)) << screen << " is left open";
        }
    }
    std::unique_ptr<app::Harness> h;
};

TEST_P(MatchClosedTest, NothingOfTheMatchStaysBehind) {
    const Moment m = GetParam();
    if (std::string(m.delay) == "computer") {
        Start("3,3,1,2");           // against the computer, which opens the first match
        h->Advance(0.6);            // its opening move
        ASSERT_TRUE(h->PlayAny());  // now it is the computer's turn: its delay starts
        h->Frames(m.frame);
        const int32_t steps = Referee().stepNum;
        BackAndCheckNothingLeft();
        EXPECT_LE(Referee().stepNum, steps + 1) << "a move landed after the close";
        // The next match starts clean.
        GameContrl::gGameCtrl->StartFightGame(DataLevel(3, 3));
        h->Advance(1.0);
        EXPECT_EQ(Referee().stepNum, 0);
        EXPECT_TRUE(h->IsActive("UIGame"));
    } else {
        Start("3,3,1,1");  // two players: X opens the first match and wins on the top row
        for (int cell : {0, 3, 1, 4, 2}) {
            Cell(cell);
        }
        h->Frames(m.frame);
        BackAndCheckNothingLeft();
        EXPECT_EQ(Referee().winSide, 2) << "the result was reached all the same";
    }
}

std::vector<Moment> Moments() {
    std::vector<Moment> all;
    for (int f = 0; f <= 32; f += 2) {
        all.push_back({"computer", f});
        all.push_back({"result", f});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryOtherFrame, MatchClosedTest, ::testing::ValuesIn(Moments()),
                         [](const auto& testCase) {
                             return std::string(testCase.param.delay) + "Delay" +
                                    std::to_string(testCase.param.frame);
                         });

}  // namespace
}  // namespace noughts
