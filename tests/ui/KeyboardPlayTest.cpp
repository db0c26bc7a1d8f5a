// Matches played from the keyboard on the headless application, keys sent as a script sends
// them (through the backend into Input and the focus system).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"
#include "app/headless/Harness.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Key.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Selectable.h"
#include "ui/BoardCursor.h"

namespace noughts {
namespace {

using engine::Key;
using engine::KeyPress;

// Seconds of game time given to a screen or dialog to finish opening or closing.
constexpr double kOpened = 0.3;

class KeyboardPlayTest : public ::testing::Test {
protected:
    // May be called again within a test to begin another match. The old harness goes before the
    // engine is reset, and the new one is built only on the reset engine. The data directory stays
    // the same for the whole test.
    void Start(const std::string& level) {
        app::PlayOptions options = app::Harness::DefaultOptions();
        options.level = app::ParseLevelOption(level);
        ASSERT_TRUE(options.level.has_value());
        options.dataDir = dataDir_.path();
        h.reset();
        engine::ResetEngine();
        h = std::make_unique<app::Harness>(options);
        h->Advance(kOpened);
    }
    void TearDown() override {
        h.reset();
        engine::ResetEngine();
    }
    // Adds no waiting between the keys, so a later key can arrive while a dialog is still closing.
    void Keys(std::initializer_list<KeyPress> presses) {
        for (const KeyPress& p : presses) {
            h->PressKey(p);
        }
    }
    bool Has(int cell, const char* piece) const {
        return h->IsActive("UIGame/Cell" + std::to_string(cell) + "/" + piece);
    }
    // Counts by walking the cells until an index has no object, so it fits any board size: on 3x3
    // it stops at Cell9.
    int Pieces() const {
        int n = 0;
        for (int i = 0; h->Find("UIGame/Cell" + std::to_string(i)) != nullptr; ++i) {
            // The two checks are joined before the choice is made, so a cell adds one at most.
            n += Has(i, "Xpieces") || Has(i, "Opieces") ? 1 : 0;
        }
        return n;
    }
    BoardCursor* Cursor() const {
        engine::GameObject* view = h->Find("UIGame/BoardCursor");
        return view != nullptr ? view->GetComponent<BoardCursor>() : nullptr;
    }
    // An empty string means that nothing is ringed.
    std::string Ringed() const {
        engine::Selectable* s = engine::Focus::RingTarget();
        return s != nullptr ? s->gameObject()->name() : "";
    }

    // Declared before the harness and so destroyed after it.
    testing::TempDir dataDir_;
    std::unique_ptr<app::Harness> h;
};

const KeyPress kReturn{Key::Return};
const KeyPress kSpace{Key::Space};
const KeyPress kTab{Key::Tab};

TEST_F(KeyboardPlayTest, TheCursorMovesOverTheCellsAndPlaysThemAsPressesWould) {
    Start("3,3,1,1");  // two players, X first
    ASSERT_NE(Cursor(), nullptr);
    Keys({KeyPress{Key::Down}});
    EXPECT_EQ(Ringed(), "BoardCursor") << "the first key shows the cursor";
    EXPECT_EQ(Cursor()->cell(), 4) << "on the middle cell";
    EXPECT_EQ(Pieces(), 0);
    Keys({kReturn});
    EXPECT_TRUE(Has(4, "Xpieces"));
    Keys({kSpace});
    EXPECT_FALSE(Has(4, "Opieces")) << "a taken cell stays as it is";
    EXPECT_TRUE(h->LogContains("Player 2 turn, play on cell 4"));

    // WASD as the arrows; the cursor stops at the board's edge.
    Keys({KeyPress{Key::W}, KeyPress{Key::Up}, KeyPress{Key::A}, KeyPress{Key::Left}});
    // From cell 4, W goes to 1 and Up stays there; A goes to 0 and Left stays there.
    EXPECT_EQ(Cursor()->cell(), 0);
    // O takes cell 0, then the cursor goes 1, 4, 5, 8. It passes over the taken cell 4 like any
    // other.
    Keys({kReturn, KeyPress{Key::D}, KeyPress{Key::S}, KeyPress{Key::Right}, KeyPress{Key::Down}});
    EXPECT_EQ(Cursor()->cell(), 8);
    Keys({kReturn});
    EXPECT_TRUE(Has(0, "Opieces"));
    EXPECT_TRUE(Has(8, "Xpieces"));
}

TEST_F(KeyboardPlayTest, TheBoardIsOneStopAmongTheScreensButtons) {
    Start("3,3,1,1");
    Keys({kTab});
    EXPECT_EQ(Ringed(), "OnClose");
    Keys({kTab});
    EXPECT_EQ(Ringed(), "Options");
    Keys({kTab});
    EXPECT_EQ(Ringed(), "BoardCursor");
    // Tab alone brings the cursor up on the middle cell, so Return can play without an arrow key
    // first.
    Keys({kReturn});
    EXPECT_TRUE(Has(4, "Xpieces"));
    // The second field of KeyPress is Shift: the ring steps back from the board to the options
    // button.
    Keys({KeyPress{Key::Tab, true}, kReturn});
    EXPECT_TRUE(h->IsActive("UITipOptions")) << "Return on the options button opens them";
    h->Advance(kOpened);
    // Any target will do here; what matters is that the ring is not lost when the dialog covers
    // the button.
    EXPECT_NE(Ringed(), "") << "the ring goes on in the dialog";
    h->Back();
    h->Advance(kOpened);
    ASSERT_FALSE(h->IsActive("UITipOptions"));
    EXPECT_EQ(Ringed(), "Options") << "the screen gets its focus back";
}

TEST_F(KeyboardPlayTest, KeysPlayNoCellOutOfTurnUnderADialogOrAfterTheEnd) {
    Start("3,3,1,2");  // the computer opens
    Keys({KeyPress{Key::Down}, kReturn});
    EXPECT_EQ(Pieces(), 0) << "the computer's turn";
    // Long enough for the half-second pause before the computer's move to run out.
    h->Advance(0.7);
    ASSERT_EQ(Pieces(), 1);

    ASSERT_TRUE(h->Click("UIGame/Options")) << h->LastError();
    h->Advance(kOpened);
    ASSERT_TRUE(h->IsActive("UITipOptions"));
    // Return here may act on the dialog but must not reach the board, and Tab must not lead out to
    // it.
    Keys({kReturn, KeyPress{Key::Up}, KeyPress{Key::Left}, kTab});
    EXPECT_NE(Ringed(), "BoardCursor");
    EXPECT_EQ(Pieces(), 1) << "the match lies under the options";
    h->Back();
    h->Advance(kOpened);
    ASSERT_FALSE(h->IsActive("UITipOptions"));

    Start("3,3,1,1");
    // X takes 0, 1 and 2 and wins with the fifth press, so four cells are still free and only the
    // end of the match can stop a move.
    for (int cell : {0, 3, 1, 4, 2}) {
        ASSERT_TRUE(h->Click("UIGame/Cell" + std::to_string(cell))) << h->LastError();
    }
    // The first Down only shows the cursor on cell 2, the last one pressed; the second moves it to
    // 5, where Return must do nothing.
    Keys({KeyPress{Key::Down}, KeyPress{Key::Down}, kReturn});
    EXPECT_EQ(Cursor()->cell(), 5) << "one below the last cell pressed";
    EXPECT_EQ(Pieces(), 5) << "the match is over";
}

TEST_F(KeyboardPlayTest, NPlaysAgainFromTheResultAndOnlyThere) {
    Start("3,3,1,1");
    Keys({KeyPress{Key::N}});
    EXPECT_FALSE(h->LogContains("playTimes = 2")) << "no result dialog, nothing to play again";
    for (int cell : {0, 3, 1, 4, 2}) {
        ASSERT_TRUE(h->Click("UIGame/Cell" + std::to_string(cell))) << h->LastError();
    }
    // Past the half-second pause between the end of a match and its result dialog.
    h->Advance(0.6);
    ASSERT_TRUE(h->IsActive("UITipGameScore"));
    // The first key starts match 2. Had the second been taken as well, the log would show a third.
    Keys({KeyPress{Key::N}, KeyPress{Key::N}});  // the second while the dialog closes
    h->Advance(0.5);
    EXPECT_FALSE(h->IsActive("UITipGameScore"));
    EXPECT_TRUE(h->LogContains("StartGame DataStats.Instance.playTimes = 2"));
    EXPECT_FALSE(h->LogContains("playTimes = 3")) << "a closing dialog takes no keys";
    EXPECT_EQ(Pieces(), 0);
}

TEST_F(KeyboardPlayTest, DigitsPlayTheCellsOfASmallBoardInReadingOrder) {
    Start("3,3,1,1");
    // Digit n stands for cell n - 1: X plays cell 0, O plays cell 4, and X's try at cell 4 is
    // refused.
    Keys({KeyPress{Key::Digit1}, KeyPress{Key::Digit5}, KeyPress{Key::Digit5}});
    EXPECT_TRUE(Has(0, "Xpieces"));
    EXPECT_TRUE(Has(4, "Opieces"));
    EXPECT_EQ(Pieces(), 2) << "a taken cell stays as it is";
    EXPECT_EQ(Cursor()->cell(), 4) << "the cursor goes along";
    ASSERT_TRUE(h->Click("UIGame/Options")) << h->LastError();
    h->Advance(kOpened);
    // Cell 8 is free, so only the open dialog can keep this move off the board.
    Keys({KeyPress{Key::Digit9}});
    EXPECT_EQ(Pieces(), 2) << "the match lies under the options";

    // Digit 1 would name a free cell here too, so the refusal comes from the board's size.
    Start("4,3,1,1");
    Keys({KeyPress{Key::Digit1}});
    EXPECT_EQ(Pieces(), 0) << "digits are for 3x3 only";
}

TEST_F(KeyboardPlayTest, APressOnACellMovesTheCursorThereAndTheKeysGoOn) {
    Start("3,3,1,1");
    ASSERT_TRUE(h->Click("UIGame/Cell0")) << h->LastError();
    EXPECT_EQ(Ringed(), "") << "no ring after a press";
    Keys({KeyPress{Key::Right}});
    EXPECT_EQ(Ringed(), "BoardCursor");
    EXPECT_EQ(Cursor()->cell(), 0) << "the first key shows the cursor where the press was";
    // The cursor is already showing, so this Right does move it, from 0 to 1, where O plays.
    Keys({KeyPress{Key::Right}, kReturn});
    EXPECT_TRUE(Has(1, "Opieces"));
    ASSERT_TRUE(h->Click("UIGame/Cell8")) << h->LastError();
    EXPECT_TRUE(Has(8, "Xpieces"));
    // The press hid the ring again: the first Up shows the cursor on 8, the second moves it to 5.
    Keys({KeyPress{Key::Up}, KeyPress{Key::Up}, kReturn});
    EXPECT_EQ(Cursor()->cell(), 5);
    EXPECT_TRUE(Has(5, "Opieces"));
}

}  // namespace
}  // namespace noughts
