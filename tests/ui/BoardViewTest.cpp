/*
 * Checks the match screen's board, win line, opener, pauses and sounds on real views. The fixture
 * builds a canvas, the screen and a controller; Level then makes a board of a given shape, and
 * Play puts moves on the cell views and the board behind them without passing through clicks or
 * turns. Play ends no match by itself, so a test that wants the line or the result calls GameEnd
 * or OnRoundFinish afterwards. Tests of turns and pauses call StartGame after Level and then step
 * time with Frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "app/scene/views/GameViews.h"
#include "data/DataSetting.h"
#include "data/DataStats.h"
#include "data/GameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "match/DataBoard.h"
#include "match/Define.h"
#include "ui/GameContrl.h"
#include "ui/UICell.h"
#include "ui/UIGame.h"
#include "ui/UiFixture.h"

namespace noughts {
namespace {

// The match screen's real views on a 720-unit canvas, with a bare controller holding the level.
class BoardViewTest : public testing::UiFixture {
protected:
    // The order counts: the game's resources are registered before BuildGame makes the screen, and
    // the controller comes last because its setup takes both the screen and the canvas.
    void SetUp() override {
        UiFixture::SetUp();
        app::RegisterGameResources();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        game = app::BuildGame(canvas);
        GameContrl::Setup setup;
        setup.uiGame = game;
        setup.canvas = canvas;
        controller = engine::GameObject::Create("GameContrl")->AddComponent<GameContrl>(setup);
    }

    // A new series on an ad-hoc level of this shape, without showing the screen.
    void Level(int row, int link, int mode = Define::GameMode::PtoP) {
        // Any mode other than PtoP takes the three-argument level; callers pass PtoAI for it.
        auto level = mode == Define::GameMode::PtoP ? std::make_shared<DataLevel>(row, link)
                                                    : std::make_shared<DataLevel>(row, link, 1);
        // InitGame takes no level, so the controller is given it first. The board is then started
        // on the same level, which keeps the cell list and the board equal in size for Play.
        // StartGame of the screen is left to the tests that need it, as it also counts a match.
        controller->SetPresentLevel(level);
        game->gameObject()->SetActive(true);
        game->InitGame();
        game->session.MutableBoard().StartGame(*level);
        // Laid out by hand, so that a test can read cell sizes and positions at once, without
        // running a frame.
        game->mGrid->Layout();
    }

    // Plays `moves` (side, cell) on the board and the cell views.
    void Play(const std::vector<std::pair<int, int>>& moves) {
        // Side 1 is O and side 2 is X. Both the view and the board must get each move: the end is
        // read from the board, while the cell views hold what is drawn. A cell is used as an index
        // unchecked, so it must lie on the current board.
        for (auto [side, cell] : moves) {
            game->mListCells[static_cast<size_t>(cell)]->SetPiece(side);
            game->session.MutableBoard().PlayStep(side, cell);
        }
    }

    // Plain pointers, set anew in SetUp for each test; the fixture deletes none of them.
    engine::GameObject* canvas = nullptr;
    UIGame* game = nullptr;
    GameContrl* controller = nullptr;
};

TEST_F(BoardViewTest, SetGoalIconShowsExactlyOneBadge) {
    struct Case {
        int goal;
        int shown;  // 3, 4 or 5
    };
    // 6 and 0 have no badge of their own and fall back to the badge for 3. The five goals run on
    // one screen, so each call must also hide what the call before it showed.
    for (Case c : {Case{3, 3}, Case{4, 4}, Case{5, 5}, Case{6, 3}, Case{0, 3}}) {
        game->SetGoalIcon(c.goal);
        EXPECT_EQ(game->uiGoal3->activeSelf(), c.shown == 3) << "goal " << c.goal;
        EXPECT_EQ(game->uiGoal4->activeSelf(), c.shown == 4) << "goal " << c.goal;
        EXPECT_EQ(game->uiGoal5->activeSelf(), c.shown == 5) << "goal " << c.goal;
    }
}

TEST_F(BoardViewTest, SevenBySevenFillsTheCanvasWidthWithCellsInIndexOrder) {
    Level(7, 4);
    // 720 / 7 = 102.857: seven cells share the width with no gap between them.
    EXPECT_NEAR(game->mGrid->cellSize.x, 102.857f, 1e-3f);
    EXPECT_FLOAT_EQ(game->mGrid->cellSize.x, game->mGrid->cellSize.y);
    EXPECT_FLOAT_EQ(game->mCellsList->rectTransform().size().x, 720);
    EXPECT_FLOAT_EQ(game->mLineArea->rectTransform().size().y, 720);
    ASSERT_EQ(game->mListCells.size(), 49u);
    float c = 720.0f / 7.0f;
    for (int i = 0; i < 49; ++i) {
        UICell* cell = game->mListCells[static_cast<size_t>(i)];
        EXPECT_EQ(cell->cellIndex, i);
        EXPECT_EQ(cell->gameObject()->name(), "Cell" + std::to_string(i));
        engine::Vec2 at = cell->rectTransform().anchoredPosition;
        // Column is i % 7 and row is i / 7, and y falls as rows go down. Cell 9 is in column 2 of
        // row 1, so its centre is at 2.5 * 102.857 = 257.14 and -1.5 * 102.857 = -154.29.
        EXPECT_NEAR(at.x, (static_cast<float>(i % 7) + 0.5f) * c, 1e-3f) << "cell " << i;
        EXPECT_NEAR(at.y, -(static_cast<float>(i / 7) + 0.5f) * c, 1e-3f) << "cell " << i;
    }
}

TEST_F(BoardViewTest, ANewGridReplacesTheOldCells) {
    Level(9, 5);
    ASSERT_EQ(game->mListCells.size(), 81u);
    Level(3, 3);
    Frame();  // destruction is deferred to the end of the frame
    EXPECT_EQ(game->mListCells.size(), 9u);
    // The children are counted besides the list, because an old cell could have left the list and
    // still hang under the parent.
    EXPECT_EQ(game->mCellsList->childCount(), 9);
}

// Angles are in degrees, counted anticlockwise from pointing right, so a line going straight down
// is near 270. Moves alternate between the sides as in a real match.
struct LineCase {
    const char* name;
    std::vector<std::pair<int, int>> moves;  // the last one completes the run
    float angle;
    // First and last are the lowest and highest cell index of the run, not the order of play. The
    // rising diagonal therefore starts at cell 2, top right, and points down and left.
    int first;
    int last;
    const char* line;
    const char* point;
};

// GoogleTest finds this by argument lookup and prints it when a case fails; without it the struct
// would be shown as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name << ": moves";
    for (auto [side, cell] : c.moves) {
        *os << " " << (side == Define::Pieces::O ? "O" : "X") << cell;
    }
    *os << ", " << c.line << " at " << c.angle << " degrees from cell " << c.first << " to "
        << c.last;
}

class WinLineTest : public BoardViewTest, public ::testing::WithParamInterface<LineCase> {};

// The line starts at the centre of the run's lowest cell, is as long as the distance to the
// highest and, turned by the drawn angle about its left end, ends on that cell's centre.
TEST_P(WinLineTest, DrawsTheLineOverTheRunWithMarkersOnItsEnds) {
    const LineCase& c = GetParam();
    Level(3, 3);
    Play(c.moves);
    // Asserted before GameEnd, so that a case whose moves make no finished match stops here and
    // not at a missing line.
    ASSERT_TRUE(game->session.MutableBoard().isEnd);
    game->GameEnd();

    // The list holds the line, then the marker on the first cell, then the marker on the last. The
    // size is asserted because the lines below index into it.
    ASSERT_EQ(game->mLine.size(), 3u);
    engine::GameObject* line = game->mLine[0];
    EXPECT_EQ(line->name(), c.line);
    EXPECT_EQ(game->mLine[1]->name(), c.point);
    EXPECT_EQ(game->mLine[2]->name(), c.point);
    EXPECT_EQ(line->parent(), game->mLineArea);
    EXPECT_NEAR(line->rectTransform().rotation, c.angle, 0.01f);
    EXPECT_NEAR(line->rectTransform().size().y, 30.0f, 1e-3f) << "cells of 240 keep the thickness";

    UICell* first = game->mListCells[static_cast<size_t>(c.first)];
    UICell* last = game->mListCells[static_cast<size_t>(c.last)];
    EXPECT_EQ(line->rectTransform().anchoredPosition, first->rectTransform().anchoredPosition);
    EXPECT_EQ(game->mLine[1]->rectTransform().anchoredPosition,
              first->rectTransform().anchoredPosition);
    EXPECT_EQ(game->mLine[2]->rectTransform().anchoredPosition,
              last->rectTransform().anchoredPosition);
    // A marker covers one whole cell: 720 / 3 = 240.
    EXPECT_EQ(game->mLine[2]->rectTransform().size(), (engine::Vec2{240, 240}));

    // In the line's own coordinates its left end is the origin and its right end lies at its
    // width. Mapping both to the canvas applies the rotation, so the two distances below test
    // angle and length together.
    engine::Vec2 start = line->rectTransform().LocalToCanvas().Apply({0, 0});
    engine::Vec2 end =
        line->rectTransform().LocalToCanvas().Apply({line->rectTransform().size().x, 0});
    EXPECT_LT((start - first->rectTransform().CanvasCentre()).Length(), 0.5f);
    // The end gets more room than the start because the drawn angles are about 0.046 degrees off
    // the exact ones. Over a diagonal of 679 units that moves the end by about 0.54; over a row of
    // 480 by about 0.38.
    EXPECT_LT((end - last->rectTransform().CanvasCentre()).Length(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, WinLineTest,
    ::testing::Values(LineCase{"RisingDiagonalX",
                               {{1, 0}, {2, 2}, {1, 1}, {2, 4}, {1, 5}, {2, 6}},
                               224.954f,
                               2,
                               6,
                               "Line_red",
                               "Point_red"},
                      LineCase{"TopRowO",
                               {{1, 0}, {2, 4}, {1, 1}, {2, 8}, {1, 2}},
                               -0.0456f,
                               0,
                               2,
                               "Line_blue",
                               "Point_blue"},
                      LineCase{"LeftColumnO",
                               {{1, 0}, {2, 4}, {1, 3}, {2, 8}, {1, 6}},
                               269.954f,
                               0,
                               6,
                               "Line_blue",
                               "Point_blue"},
                      LineCase{"FallingDiagonalX",
                               {{1, 1}, {2, 0}, {1, 2}, {2, 4}, {1, 3}, {2, 8}},
                               -45.046f,
                               0,
                               8,
                               "Line_red",
                               "Point_red"}),
    testing::ByName{});

TEST_F(BoardViewTest, ADrawRecordsNoWinAndDrawsNoLine) {
    Level(3, 3);
    // O X O / O X X / X O O: the board fills without a run.
    Play({{1, 0}, {2, 1}, {1, 2}, {2, 4}, {1, 3}, {2, 5}, {1, 7}, {2, 6}, {1, 8}});
    ASSERT_TRUE(game->session.MutableBoard().isEnd);
    game->GameEnd();
    EXPECT_TRUE(game->mLine.empty());
    // A draw has a result of its own and adds to neither side's wins.
    EXPECT_EQ(game->session.result.gameResult, Define::GameResult::draw);
    EXPECT_EQ(game->session.result.playerOWins + game->session.result.playerXWins, 0);
}

TEST_F(BoardViewTest, NineByNineLineIsThinnerInProportionToTheCell) {
    Level(9, 5);
    // Cells 40 to 44 are the right-hand five of the middle row, which runs from 36 to 44.
    Play({{1, 40}, {2, 0}, {1, 41}, {2, 1}, {1, 42}, {2, 2}, {1, 43}, {2, 3}, {1, 44}});
    game->GameEnd();
    ASSERT_EQ(game->mLine.size(), 3u);
    // A cell is 720 / 9 = 80 wide, a third of the 240 on a 3x3 board, so the thickness falls from
    // 30 to 10.
    EXPECT_NEAR(game->mLine[0]->rectTransform().size().y, 30.0f * 80.0f / 240.0f, 1e-3f);
    // Five cells in a run are four steps from centre to centre: 4 * 80 = 320.
    EXPECT_NEAR(game->mLine[0]->rectTransform().size().x, 4 * 80.0f, 1e-3f);
}

struct OpenerCase {
    int stored;  // playTimes before the match starts
    UIGame::State opener;
};

void PrintTo(const OpenerCase& c, std::ostream* os) {
    *os << "playTimes " << c.stored << " stored, opened in " << ToString(c.opener);
}

// "After6Opens_playerX_turn", "AfterMinus2Opens_playerX_turn".
std::string OpenerName(const ::testing::TestParamInfo<OpenerCase>& info) {
    // Test names may not hold a minus sign, so a negative count is spelled out with its absolute
    // value.
    const int stored = info.param.stored;
    return "After" + (stored < 0 ? "Minus" + std::to_string(-stored) : std::to_string(stored)) +
           "Opens_" + std::string(ToString(info.param.opener));
}

class OpenerTest : public BoardViewTest, public ::testing::WithParamInterface<OpenerCase> {};

// The side to open is the parity of the count of matches started, this one included, also for a
// count below zero read from a tampered store.
TEST_P(OpenerTest, TheOpenerFollowsTheParityOfTheMatchCount) {
    const OpenerCase& c = GetParam();
    // Stored before StartGame, which raises the count by one and picks the opener from the raised
    // value. The assertion on playTimes below proves that the stored number was really the one
    // taken up.
    GameSaveData::Instance()->Save(DataStats::keyData,
                                   nlohmann::ordered_json{{"playTimes", c.stored}});
    Level(3, 3, Define::GameMode::PtoAI);
    game->StartGame();
    ASSERT_EQ(DataStats::Instance()->playTimes(), c.stored + 1);
    EXPECT_EQ(game->session.state(), c.opener);
}

// An odd count opens with X, an even one with O: 0 becomes 1, X; 1 becomes 2, O; -2 becomes -1, X;
// -3 becomes -2, O. In C++ -1 % 2 is -1, so a parity test against 1 would fail for the stored -2.
INSTANTIATE_TEST_SUITE_P(Counts, OpenerTest,
                         ::testing::Values(OpenerCase{0, UIGame::State::playerX_turn},
                                           OpenerCase{1, UIGame::State::playerO_turn},
                                           OpenerCase{6, UIGame::State::playerX_turn},
                                           OpenerCase{-2, UIGame::State::playerX_turn},
                                           OpenerCase{-3, UIGame::State::playerO_turn}),
                         OpenerName);

// Both pauses of a match last half a second of game time: the computer's move after its turn
// begins, and the result after the end. Until then the screen is idle and ignores clicks; the
// new state is set in the frame in which the half second is over.
TEST_F(BoardViewTest, TheComputersMoveAndTheResultEachWaitHalfASecond) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::pair<int, int>> moves;  // a finished match when not empty
        UIGame::State due;
        const char* logged;
    };
    // The computer's case must stay first: both cases share one store of counts, and X opens only
    // while the count is odd. The second case does not depend on the opener, since its moves are
    // placed directly.
    const std::vector<Case> cases = {
        {"computer's move",
         Define::GameMode::PtoAI,
         {},
         UIGame::State::playerX_AI_turn,
         "DelayChangeState s = playerX_AI_turn"},
        {"result",
         Define::GameMode::PtoP,
         {{1, 0}, {2, 4}, {1, 1}, {2, 8}, {1, 2}},
         UIGame::State::game_result,
         "DelayChangeState s = game_result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level(3, 3, c.mode);
        game->StartGame();
        if (!c.moves.empty()) {
            Play(c.moves);
            game->OnRoundFinish();
            ASSERT_EQ(game->session.state(), UIGame::State::end);
        } else {
            ASSERT_EQ(game->session.state(), UIGame::State::playerX_turn)
                << "X opens the first match";
        }
        // Captured from here on, so lines logged while the match was set up do not count.
        engine::LogCapture log;
        Frame();  // the pause begins
        // Taken after the frame that starts the pause, since the half second runs from that frame.
        const double due = engine::Time::time() + 0.5;
        ASSERT_EQ(game->session.state(), UIGame::State::ide);
        // Cell 5 is free in both cases, so a click on it could only be refused because of the
        // pause.
        UICell* empty = game->mListCells[5];
        // Stops one step short of the due time, leaving the frame that reaches it to be checked on
        // its own. The small margin absorbs rounding in the summed time.
        while (engine::Time::time() + engine::Time::kFixedStep < due - 1e-6) {
            Frame();
            ASSERT_EQ(game->session.state(), UIGame::State::ide) << "at " << engine::Time::time();
            empty->OnCellClick();
            ASSERT_EQ(empty->pieces, 0) << "a click during the pause is ignored";
        }
        EXPECT_FALSE(log.Contains(c.logged));
        Frame();
        EXPECT_EQ(game->session.state(), c.due);
        // Exactly one, so the change of state is neither lost nor made twice.
        EXPECT_EQ(log.Count(c.logged), 1u);
    }
}

TEST_F(BoardViewTest, AClickReachesTheScreenOnlyWhileTheCellIsEmpty) {
    Level(3, 3);
    UICell* cell = game->mListCells[4];
    int reports = 0;
    // This replaces the screen's own handler, so a click is only counted and places nothing. That
    // is why the piece is set by hand before the second click.
    cell->callback = [&](UICell* c) {
        EXPECT_EQ(c, cell);
        ++reports;
    };
    cell->OnCellClick();
    EXPECT_EQ(reports, 1);
    cell->SetPiece(Define::Pieces::O);
    cell->OnCellClick();
    EXPECT_EQ(reports, 1);
}

TEST_F(BoardViewTest, PiecesShowTheirImageAndPlayTheirSoundByTheSoundSetting) {
    Level(3, 3);
    for (bool sound : {true, false}) {
        DataSetting::Instance()->SetGameSound(sound);
        // Each setting gets its own cell, so the play count starts from zero and the silent pass
        // cannot see the sound of the first.
        UICell* cell = game->mListCells[sound ? 0 : 1];
        cell->SetPiece(Define::Pieces::X);
        EXPECT_TRUE(cell->Xpieces->activeSelf());
        EXPECT_FALSE(cell->Opieces->activeSelf());
        auto* placed = cell->Xpieces->GetComponent<engine::AudioSource>();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->timesPlayed(), sound ? 1 : 0) << "sound " << sound;
        // Piece 0 empties the cell again and must hide the image.
        cell->SetPiece(0);
        EXPECT_FALSE(cell->Xpieces->activeSelf());
    }
}

TEST_F(BoardViewTest, TheWinLineSoundFollowsTheSoundSetting) {
    for (bool sound : {true, false}) {
        DataSetting::Instance()->SetGameSound(sound);
        // A new level in each pass clears the last line. Otherwise the size below would not be
        // three again, and the chime counted might belong to the pass before.
        Level(3, 3);
        Play({{1, 0}, {2, 4}, {1, 1}, {2, 8}, {1, 2}});
        game->GameEnd();
        ASSERT_EQ(game->mLine.size(), 3u);
        auto* chime = game->mLine[0]->GetComponent<engine::AudioSource>();
        ASSERT_NE(chime, nullptr);
        EXPECT_EQ(chime->timesPlayed(), sound ? 1 : 0) << "sound " << sound;
    }
}

}  // namespace
}  // namespace noughts
