/*
 * Runs whole matches through MatchSession and checks undo, keeping and restoring, rejected
 * records, and the log and names of moves. A session needs NewSeries and then StartMatch; after
 * that each move is played and closed by RoundFinish, which passes the turn on. A computer's turn
 * has more steps: it thinks, its reply is deferred as a pending state, that state arrives, and
 * only then is the move played. Restoring goes through a MatchRecord, which must reproduce the
 * session in any of these steps.
 */
#include "match/MatchSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/EngineRegistry.h"
#include "engine/backend/ResetEngine.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "match/DataAI.h"
#include "match/Define.h"
#include "match/MoveList.h"

namespace noughts {
namespace {

using State = MatchState;
constexpr int O = Define::Pieces::O;
constexpr int X = Define::Pieces::X;

class MatchSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngine();
        // A fixed seed after the reset makes the engine's random choices start from the same point
        // in each test.
        engine::Random::Seed(7);
    }
    void TearDown() override { engine::ResetEngine(); }

    // A series on `level` with its first match started; `playTimes` odd lets X open.
    static void Start(MatchSession& s, const DataLevel& level, int32_t playTimes) {
        s.NewSeries(level);
        s.StartMatch(playTimes);
    }
    // The human to move plays `cell`.
    static void Human(MatchSession& s, int32_t cell) {
        DataPlayer* mover = s.HumanToMove();
        // A failed assertion returns from this helper only, which keeps the null mover from being
        // used; the calling test carries on.
        ASSERT_NE(mover, nullptr) << "no human to move in " << ToString(s.state());
        s.PlayMove(*mover, cell);
        s.RoundFinish();
    }
    static std::unique_ptr<DataAI> RandomX() {
        return std::make_unique<DataAI>(ai::FindEngine("random")->factory);
    }
    // The computer's turn as the screen runs it: it takes the last move in, its reply waits for
    // the pause, then it plays.
    static void ComputerTurn(MatchSession& s) {
        ASSERT_EQ(s.state(), State::playerX_turn);
        s.ComputerThinks();
        // Defer only notes the state to come, and ArrivePending enters it. Tests that stop between
        // the two see a reply that is still pending.
        s.Defer(State::playerX_AI_turn);
        s.ArrivePending();
        s.PlayComputerMove(*s.playerX);
        s.RoundFinish();
    }
};

// Undo rules, from the position each case sets up.
TEST_F(MatchSessionTest, UndoTakesBackWhatTheRulesAllow) {
    struct Case {
        const char* name;
        DataLevel level;
        int32_t playTimes;
        std::vector<int32_t> humanCells;  // O's (or both players') clicks; the computer answers
        bool replyPending;                // stop while the computer's reply is still to come
        bool canUndo;
        size_t movesLeft;
        State after;
    };
    // Undo goes back to the human's own last decision. With clicks 0 and 6 against the computer
    // there are four moves and two come off; with a reply still pending only the human's move
    // exists, so none remain. When the computer opened and nobody has answered, there is no human
    // move to take back.
    const std::vector<Case> cases = {
        {"two players: one move back",
         DataLevel(5, 4),
         2,
         {0, 1, 2},
         false,
         true,
         2,
         State::playerO_turn},
        {"computer: the reply comes back with the move",
         DataLevel(5, 4, 1),
         2,
         {0, 6},
         false,
         true,
         2,
         State::playerO_turn},
        {"computer: the pending reply is dropped",
         DataLevel(5, 4, 1),
         2,
         {0},
         true,
         true,
         0,
         State::playerO_turn},
        {"computer opened: its stone stays",
         DataLevel(5, 4, 1),
         1,
         {},
         false,
         false,
         1,
         State::playerO_turn},
        {"campaign: never", DataLevel(1, 5, 4, 1, 2), 2, {0}, false, false, 2, State::playerO_turn},
        {"over: never", DataLevel(3, 3), 2, {0, 3, 1, 4, 2}, false, false, 5, State::end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchSession s;
        Start(s, c.level, c.playTimes);
        const bool computer = s.playerX->isAI;
        if (computer) {
            // The level's own opponent is replaced by the random engine. The newcomer was not
            // there for StartMatch, so it is given its own StartGame.
            s.playerX = RandomX();
            s.playerX->StartGame(c.level, c.playTimes);
        }
        auto answer = [&](bool last) {
            if (computer && s.state() == State::playerX_turn) {
                // Only the answer to the last click may be left hanging; earlier ones must be
                // played or the human would not be on move again.
                if (last && c.replyPending) {
                    s.ComputerThinks();
                    s.Defer(State::playerX_AI_turn);
                } else {
                    ComputerTurn(s);
                }
            }
        };
        // Lets the computer open when the play count is odd. With no clicks to follow, this answer
        // is also the last; when O opens, the call does nothing.
        answer(c.humanCells.empty());
        for (size_t i = 0; i < c.humanCells.size(); ++i) {
            int32_t cell = c.humanCells[i];
            while (!s.Board().IsCellEmpty(cell)) {
                ++cell;  // the computer took it
            }
            Human(s, cell);
            answer(i + 1 == c.humanCells.size());
        }
        EXPECT_EQ(s.CanUndo(), c.canUndo);
        // Called even where CanUndo is false: the move count and the state must then be unchanged.
        s.Undo();
        EXPECT_EQ(s.Board().Moves().size(), c.movesLeft);
        EXPECT_EQ(s.state(), c.after);
        if (c.canUndo) {
            EXPECT_FALSE(s.Pending().has_value()) << "no reply lands after an undo";
        }
    }
}

// Every state a match passes through, kept and restored into a fresh session, is the same
// session: the record, the referee, the score, the participants' last cells and what is due.
TEST_F(MatchSessionTest, EveryStateResumesExactlyAsItWasKept) {
    for (const DataLevel& level : {DataLevel(3, 3, 1), DataLevel(5, 4), DataLevel(9, 5, 4)}) {
        SCOPED_TRACE(level.ToString());
        MatchSession s;
        // An odd play count makes X open, so the levels with a computer begin on the computer's
        // turn.
        Start(s, level, 3);
        // Score and hints are set away from their defaults, so a value missing from the record
        // would show after restoring.
        s.result.playerOWins = 2;
        s.result.playerXWins = 1;
        s.CountHint();
        int32_t next = 0;
        int kept = 0;
        auto keepAndCompare = [&] {
            const MatchRecord record = s.ToRecord();
            MatchSession resumed;
            // The assertion leaves only the lambda, and kept is raised on its last line, so a
            // failed restore is not counted.
            ASSERT_EQ(resumed.Restore(record), std::nullopt);
            EXPECT_EQ(resumed.ToRecord(), record);
            EXPECT_EQ(resumed.Board().GetChessBoard(), s.Board().GetChessBoard());
            EXPECT_EQ(resumed.Board().lastCell, s.Board().lastCell);
            EXPECT_EQ(resumed.state(), s.state());
            EXPECT_EQ(resumed.Pending(), s.Pending());
            EXPECT_EQ(resumed.playerO->hitCell, s.playerO->hitCell);
            EXPECT_EQ(resumed.playerX->hitCell, s.playerX->hitCell);
            EXPECT_EQ(resumed.HintsUsed(), 1);
            ++kept;
        };
        // Twelve turns at most, fewer if the match ends. A computer's turn is compared three
        // times: before it thinks, with its reply pending, and once the reply is due.
        for (int step = 0; step < 12 && !s.Over(); ++step) {
            keepAndCompare();
            if (s.state() == State::playerX_turn && s.playerX->isAI) {
                s.ComputerThinks();
                s.Defer(State::playerX_AI_turn);
                keepAndCompare();  // the computer's reply is pending
                s.ArrivePending();
                keepAndCompare();  // and due now
                s.PlayComputerMove(*s.playerX);
                s.RoundFinish();
                continue;
            }
            while (!s.Board().IsCellEmpty(next)) {
                ++next;
            }
            Human(s, next);
            // One row down and two columns right. On 5x5 the cells run 0, 7, 14, 21, then 28 % 25
            // = 3.
            next += level.RowNum + 2;  // spread out: no early win
            next %= level.RowNum * level.RowNum;
        }
        // Guards against a match that ends so early that hardly any state was compared.
        EXPECT_GE(kept, 5);
    }
}

// The resumed computer still answers: its reply was pending when the match was kept.
TEST_F(MatchSessionTest, TheResumedComputerPlaysItsPendingReply) {
    MatchSession s;
    Start(s, DataLevel(7, 4, 3), 2);
    // An even play count lets O open, here on the centre of the 7x7 board.
    Human(s, 24);
    s.ComputerThinks();
    s.Defer(State::playerX_AI_turn);
    MatchSession resumed;
    ASSERT_EQ(resumed.Restore(s.ToRecord()), std::nullopt);
    ASSERT_EQ(resumed.Pending(), State::playerX_AI_turn);
    resumed.ArrivePending();
    // The move comes from the computer that the restored session built for itself, not from the
    // one that did the thinking in the first session.
    const int32_t cell = resumed.PlayComputerMove(*resumed.playerX);
    resumed.RoundFinish();
    EXPECT_NE(cell, 24);
    EXPECT_EQ(resumed.Board().PieceAt(cell), X);
    EXPECT_EQ(resumed.state(), State::playerO_turn);
}

// A record that is not a match in play of ours restores nothing, says why, and leaves the
// session as it was.
TEST_F(MatchSessionTest, ABadRecordChangesNothing) {
    MatchRecord good;
    // On 3x3, O played 4 and X played 0, so O is to move, as the state says.
    good.level = DataLevel(3, 3);
    good.opener = O;
    good.moves = {4, 0};
    good.state = static_cast<int32_t>(State::playerO_turn);
    // The unspoiled record must pass, so that each rejection below comes from the one thing its
    // case changes.
    ASSERT_EQ(MatchSession::WhyNotResumable(good), std::nullopt);
    struct Case {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to a plain function pointer.
        void (*spoil)(MatchRecord&);
        const char* why;
    };
    const Case cases[] = {
        {"a board we do not play", [](MatchRecord& r) { r.level.RowNum = 12; }, "not one we play"},
        {"a run longer than the board", [](MatchRecord& r) { r.level.LinkNum = 5; },
         "not one we play"},
        {"a mode we do not play", [](MatchRecord& r) { r.level.GameMode = 7; }, "mode 7"},
        {"an opener that is no side", [](MatchRecord& r) { r.opener = 0; }, "neither O nor X"},
        {"a repeated move", [](MatchRecord& r) { r.moves.push_back(4); }, "move 3"},
        {"a move off the board", [](MatchRecord& r) { r.moves.push_back(9); }, "move 3"},
        {"a move after the end",
         [](MatchRecord& r) {
             // O completes 0, 1, 2 with the fifth move, so the sixth has no place. Six moves from
             // O do leave O to move, so the state agrees and only the extra move is wrong.
             r.moves = {0, 3, 1, 4, 2, 5};
             r.state = static_cast<int32_t>(State::playerO_turn);
         },
         "after the end"},
        {"a finished match",
         [](MatchRecord& r) {
             // The same five moves without the sixth: legal to the end, but there is nothing left
             // to resume.
             r.moves = {0, 3, 1, 4, 2};
         },
         "over"},
        {"the wrong side to move",
         [](MatchRecord& r) { r.state = static_cast<int32_t>(State::playerX_turn); },
         "does not follow"},
        {"a computer's reply in a two-player match",
         [](MatchRecord& r) {
             // One move from O makes X due, but this level has two human players, so a pending
             // computer reply cannot belong to it.
             r.moves = {4};
             r.state = static_cast<int32_t>(State::ide);
             r.pending = static_cast<int32_t>(State::playerX_AI_turn);
         },
         "does not follow"},
        {"a score below zero", [](MatchRecord& r) { r.xWins = -1; }, "below zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchSession s;
        // The session starts on another level with a stone on 12, so even a partly applied record
        // would differ from the one taken before.
        Start(s, DataLevel(5, 4), 2);
        Human(s, 12);
        const MatchRecord before = s.ToRecord();
        MatchRecord bad = good;
        c.spoil(bad);
        const std::optional<std::string> why = s.Restore(bad);
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(c.why), std::string::npos) << *why;
        EXPECT_EQ(s.ToRecord(), before);
    }
}

TEST_F(MatchSessionTest, EachMoveIsLoggedWithItsBoardCoordinates) {
    engine::LogCapture log;
    MatchSession s;
    Start(s, DataLevel(9, 5), 2);
    // Columns are letters from the left and rows are numbered from the bottom. On 9x9, cell 40 is
    // row 4, column 4, giving e and 9 - 4 = 5; cell 80 is the bottom right corner, i1.
    Human(s, 40);
    Human(s, 80);
    EXPECT_TRUE(log.Contains("Player 1 turn, play on cell 40"));
    EXPECT_TRUE(log.Contains("Move 1: O e5"));
    EXPECT_TRUE(log.Contains("Move 2: X i1"));
    EXPECT_EQ(MoveListText(s.Board().Moves(), 9, s.Opener()), "1. O e5  2. X i1");
}

TEST(MoveListTest, NamesAndCellsRoundTripOnEveryBoard) {
    for (int32_t side = 3; side <= 9; ++side) {
        for (int32_t cell = 0; cell < side * side; ++cell) {
            EXPECT_EQ(ParseCellName(CellName(cell, side), side), cell) << side << " " << cell;
        }
    }
    EXPECT_EQ(CellName(0, 3), "a3");
    EXPECT_EQ(CellName(8, 3), "c1");
    // On 3x3 the columns end at c and the rows run from 1 to 3, so d1, a0 and a4 are off the
    // board; capitals, a sign, extra digits and the reversed order are refused as well.
    for (const char* bad : {"", "a", "a0", "d1", "a4", "A1", "a-1", "a10", "1a"}) {
        EXPECT_EQ(ParseCellName(bad, 3), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace noughts
