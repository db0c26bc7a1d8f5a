#include "match/AIPowerful.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <typeinfo>

#include "TempDir.h"
#include "ai/AIEngine.h"
#include "ai/DifficultyEngines.h"
#include "ai/GameEngine.h"
#include "ai/HeuristicEngine.h"
#include "ai/Tile.h"
#include "ai/master/MasterAi.h"
#include "ai/minmax/MinMaxAi.h"
#include "engine/backend/ResetEngine.h"
#include "engine/core/Singleton.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "match/DataAI.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"

namespace noughts {

// The adapter speaks the computer opponent's language throughout.
using namespace noughts::ai;
namespace {

// An engine that answers a fixed cell (or nothing) and records which call was made.
class FixedAnswer : public AIEngine {
public:
    // x is the column and y the row; a negative x makes GetBestMove answer that there is no move.
    FixedAnswer(int w, int h, int link, GameEngine& grid, int x, int y)
        : AIEngine(w, h, link, grid, {}), x_(x), y_(y) {}
    // The result points into the engine's own board, so it is not the caller's to free and lasts
    // no longer than the engine.
    Position* GetBestMove() override {
        ++best;
        return x_ < 0 ? nullptr : &m_BoardCross(x_, y_);
    }
    // Negative coordinates are not caught here, so an engine without a move may be asked only
    // after a first move has been mirrored.
    Position* GetFirstBestMove(float, float) override {
        ++first;
        return &m_BoardCross(x_, y_);
    }
    // The counters show which of the two routines the adapter chose.
    int best = 0;
    int first = 0;

private:
    int x_;
    int y_;
};

// An engine of the face that records what it was asked and answers the first empty cell.
class Recorder : public Engine {
public:
    int Move(const EnginePosition& position, const EngineLimits& limits) override {
        moved = {position, limits};
        for (size_t cell = 0; cell < position.cells.size(); ++cell) {
            if (position.cells[cell] == Side::None) {
                return static_cast<int>(cell);
            }
        }
        // A full board has no cell to give.
        return -1;
    }
    void ThinkAhead(const EnginePosition& position, const EngineLimits& limits) override {
        ahead = {position, limits};
    }
    // Held by value, so settings changed after a call do not alter what was recorded.
    struct Asked {
        EnginePosition position;
        EngineLimits limits;
    };
    // Empty until the call has been made; a later call replaces the earlier record.
    std::optional<Asked> moved;
    std::optional<Asked> ahead;
};

// A fresh scene, singletons and data directory per test.
class AdapterTest : public ::testing::Test {
protected:
    // dir_ is a member of the fixture, so the directory exists before SetUp and is still there
    // while TearDown resets the engine.
    void SetUp() override { engine::Files::SetDataDir(dir_.path()); }
    void TearDown() override { engine::ResetEngine(); }

    // The engine reached as the registry reaches the heuristic ones, through their wrapper.
    static AIPowerful::EngineFactory Fixed(int x, int y, FixedAnswer** out) {
        // Nothing is built yet: *out is filled when the adapter runs the factory in StartGame. The
        // variable behind out must therefore outlive that call, and the pointer in it goes stale
        // once the adapter drops the engine.
        return [x, y, out](const EngineSetup& setup) {
            return std::make_unique<HeuristicEngine>(
                setup,
                [x, y, out](int w, int h, int link, GameEngine& grid, const SettingsSource&) {
                    auto engine = std::make_unique<FixedAnswer>(w, h, link, grid, x, y);
                    *out = engine.get();
                    return std::unique_ptr<AIEngine>(std::move(engine));
                });
        };
    }

    testing::TempDir dir_;
};

// The class is compared through type_info; engineName serves the printed case and the test's name.
struct GradeCase {
    int grade;
    int playTimes;
    const std::type_info* engine;
    std::string_view engineName;
};

// The case for an engine class: GradeCase{grade, playTimes, &typeid(E), "E"}.
template <typename Engine>
GradeCase Expect(int grade, int playTimes) {
    return GradeCase{grade, playTimes, &typeid(Engine), engine::TypeName<Engine>()};
}

// The engine's own class, behind the wrapper of the heuristic ones.
const std::type_info& ClassOf(const Engine& engine) {
    // typeid on a reference to a polymorphic object gives its real class, which for a wrapped
    // engine would be HeuristicEngine whatever is inside. So the wrapper is opened first, and an
    // engine without one is taken as it is.
    if (const auto* heuristic = dynamic_cast<const HeuristicEngine*>(&engine)) {
        return typeid(heuristic->Inner());
    }
    return typeid(engine);
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, which it
// would otherwise show as raw bytes.
void PrintTo(const GradeCase& c, std::ostream* os) {
    *os << "grade " << c.grade << ", play count " << c.playTimes << ": " << c.engineName;
}

class EngineByGrade : public AdapterTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(EngineByGrade, StartGameChoosesByGradeAndPlayCount) {
    const GradeCase& c = GetParam();
    DataLevel level(5, 4, c.grade);
    AIPowerful adapter;
    adapter.StartGame(level, 2, c.playTimes);
    ASSERT_NE(adapter.aiEngine, nullptr);
    EXPECT_EQ(ClassOf(*adapter.aiEngine), *c.engine);
    // Size 5 and link 4 differ, so mixing up the two would show here.
    EXPECT_EQ(adapter.gameEngine->Width(), 5);
    EXPECT_EQ(adapter.linkNum, 4);
}

// Both numbers matter: play count 1 gives AIMedium at grade 1, AINightmare at grade 3 and MasterAi
// at grade 4. The last argument builds names such as Grade1Play3_AIEasy; GoogleTest needs them
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EngineByGrade,
                         ::testing::Values(Expect<AIEasy>(1, 3), Expect<AIMedium>(1, 1),
                                           Expect<AIHard>(1, 2), Expect<AIMedium>(2, 3),
                                           Expect<AIHard>(2, 4), Expect<AINightmare>(2, 5),
                                           Expect<AIHard>(3, 6), Expect<AINightmare>(3, 1),
                                           Expect<MinMaxAi>(3, 5), Expect<MasterAi>(4, 1),
                                           Expect<MasterAi>(4, 2)),
                         [](const ::testing::TestParamInfo<GradeCase>& testCase) {
                             return "Grade" + std::to_string(testCase.param.grade) + "Play" +
                                    std::to_string(testCase.param.playTimes) + "_" +
                                    std::string(testCase.param.engineName);
                         });

TEST_F(AdapterTest, OtherGradesGetNoEngine) {
    // EngineFor returns an empty factory for these grades, so callers have to test it before
    // calling it.
    EXPECT_FALSE(AIPowerful::EngineFor(0, 1));
    EXPECT_FALSE(AIPowerful::EngineFor(5, 1));
}

// A stored level can carry any grade; without an engine the computer still answers a cell.
TEST_F(AdapterTest, MatchOnALevelWithAnotherGradeProceeds) {
    for (int grade : {0, 5, -1, 7}) {
        SCOPED_TRACE(grade);
        DataLevel level(3, 3, grade);
        // The same DataBoard serves all four grades; starting it again clears the moves of the
        // round before.
        DataBoard::Instance()->StartGame(level);
        AIPowerful adapter;
        adapter.StartGame(level, 2);
        EXPECT_EQ(adapter.aiEngine, nullptr);
        EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 0) << "opening the match";
        // Piece 1 plays both moves with no reply between them, which leaves cell 2 as the first
        // empty one.
        for (int cell : {0, 1}) {
            DataBoard::Instance()->PlayStep(1, cell);
            adapter.ThinkingLastStep(*DataBoard::Instance());
        }
        EXPECT_EQ(adapter.gameEngine->At(1, 0).type, Tile::TYPE_CIRCLE);
        EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 2);
        // GetAIStep only names the cell; the mark reaches the grid with this call.
        adapter.AIPlayMove(2);
        EXPECT_EQ(adapter.gameEngine->At(2, 0).type, Tile::TYPE_CROSS);
    }
}

TEST_F(AdapterTest, PiecesAndCoordinatesMapBothWays) {
    DataLevel level(5, 4, 3);
    DataBoard::Instance()->StartGame(level);
    FixedAnswer* engine = nullptr;
    // Column 3, row 4 on a board five wide is cell 4 * 5 + 3 = 23, the answer expected below.
    AIPowerful adapter(Fixed(3, 4, &engine));
    adapter.StartGame(level, 2);
    EXPECT_EQ(adapter.myPiece, 2);
    EXPECT_EQ(adapter.opponentPiece, 1);

    engine::LogCapture log;
    // Cell 7 is column 7 % 5 = 2 and row 7 / 5 = 1.
    DataBoard::Instance()->PlayStep(1, 7);
    adapter.ThinkingLastStep(*DataBoard::Instance());
    EXPECT_TRUE(log.Contains("ThinkingLastStep lastCell = 2,1"));
    EXPECT_EQ(adapter.gameEngine->At(2, 1).type, Tile::TYPE_CIRCLE);

    EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 23);
    // The engine has to be told which mark it plays before it searches; piece 2 is the cross.
    EXPECT_EQ(engine->m_RequestType, Tile::TYPE_CROSS);
    EXPECT_EQ(engine->best, 1);
    EXPECT_TRUE(log.Contains("GetAIStep GetBestMove"));
    EXPECT_TRUE(log.Contains("GetAIStep postion = 3,4, move = 23"));

    adapter.AIPlayMove(23);
    EXPECT_EQ(adapter.gameEngine->At(3, 4).type, Tile::TYPE_CROSS);
    // A negative cell is ignored: the two tiles counted next are the opponent's at 7 and the
    // computer's at 23.
    adapter.AIPlayMove(-1);
    EXPECT_EQ(adapter.gameEngine->UndoableTiles(), 2);
    // The answer is -1 for an empty cell and for a taken one alike.
    EXPECT_EQ(adapter.GetScore(0), -1);
    EXPECT_EQ(adapter.GetScore(23), -1);
}

TEST_F(AdapterTest, CircleComputerMirrorsCrossesAsTheOpponent) {
    DataLevel level(3, 3, 1);
    DataBoard::Instance()->StartGame(level);
    FixedAnswer* engine = nullptr;
    AIPowerful adapter(Fixed(0, 0, &engine));
    // With piece 1 the computer is the circle, so the opponent's move at cell 5 (column 2, row 1)
    // must arrive as a cross.
    adapter.StartGame(level, 1);
    EXPECT_EQ(adapter.opponentPiece, 2);
    DataBoard::Instance()->PlayStep(2, 5);
    adapter.ThinkingLastStep(*DataBoard::Instance());
    EXPECT_EQ(adapter.gameEngine->At(2, 1).type, Tile::TYPE_CROSS);
    EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 0);
    EXPECT_EQ(engine->m_RequestType, Tile::TYPE_CIRCLE);
}

TEST_F(AdapterTest, OpeningTheMatchUsesTheFirstMoveRoutine) {
    DataLevel level(4, 3, 1);
    DataBoard::Instance()->StartGame(level);
    FixedAnswer* engine = nullptr;
    // Column 1, row 2 on a board four wide is cell 2 * 4 + 1 = 9.
    AIPowerful adapter(Fixed(1, 2, &engine));
    adapter.StartGame(level, 2);
    engine::LogCapture log;
    // With no move played there is nothing to mirror, so neither the grid nor the log may change.
    adapter.ThinkingLastStep(*DataBoard::Instance());
    EXPECT_EQ(adapter.gameEngine->UndoableTiles(), 0);
    EXPECT_FALSE(log.Contains("ThinkingLastStep"));
    EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 9);
    EXPECT_EQ(engine->first, 1);
    EXPECT_EQ(engine->best, 0);
    EXPECT_TRUE(log.Contains("GetAIStep GetFirstBestMove"));
}

TEST_F(AdapterTest, NoMoveFromTheEngineAnswersTheFirstEmptyCell) {
    DataLevel level(3, 3, 1);
    DataBoard::Instance()->StartGame(level);
    FixedAnswer* engine = nullptr;
    AIPowerful adapter(Fixed(-1, -1, &engine));
    adapter.StartGame(level, 2);
    // The moves come first so that the adapter takes the GetBestMove way, the one where this
    // engine can say it has no move. Cells 0 and 1 are then taken and 2 is the first empty one.
    for (int cell : {0, 1}) {
        DataBoard::Instance()->PlayStep(1, cell);
        adapter.ThinkingLastStep(*DataBoard::Instance());
    }
    EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 2);
}

TEST_F(AdapterTest, EveryStartGameBringsAFreshGridAndEngine) {
    DataLevel level(3, 3, 1);
    DataBoard::Instance()->StartGame(level);
    int made = 0;
    FixedAnswer* engine = nullptr;
    AIPowerful adapter([&made, fixed = Fixed(0, 0, &engine)](const EngineSetup& setup) {
        ++made;  // counted: a freed engine's address may well be reused by the next one
        return fixed(setup);
    });
    adapter.StartGame(level, 2);
    // A mark on the first grid, so that the count of 0 after the second StartGame proves the grid
    // is new and not merely resized.
    adapter.AIPlayMove(4);
    adapter.StartGame(DataLevel(4, 3, 1), 2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(adapter.gameEngine->UndoableTiles(), 0);
    EXPECT_EQ(adapter.gameEngine->Width(), 4);
}

// The engine is asked about the grid's position with the computer's side to move, by the rules
// and limits of the settings as they are at that moment; ahead of time too when asked to.
TEST_F(AdapterTest, TheEngineGetsThePositionAndTheSettingsOfTheMove) {
    DataLevel level(4, 3, 1);
    DataBoard::Instance()->StartGame(level);
    Recorder* engine = nullptr;
    EngineSettings settings;
    settings.exactLink = true;
    settings.earlyDraw = false;
    AIPowerful adapter(
        [&engine](const EngineSetup& setup) {
            EXPECT_NE(setup.grid, nullptr) << "the adapter lends its grid";
            auto made = std::make_unique<Recorder>();
            // The bare pointer is kept before ownership moves to the adapter; it stays good while
            // the adapter holds this engine.
            engine = made.get();
            return std::unique_ptr<Engine>(std::move(made));
        },
        [&settings] { return settings; });
    // Has to be set before ThinkingLastStep, which is where the ThinkAhead call is made.
    adapter.thinkAhead = true;
    adapter.StartGame(level, 1);  // the computer plays O
    // Changed after StartGame on purpose: an adapter that kept the settings it started with would
    // miss the 42 ms in both calls.
    settings.limits.budget = std::chrono::milliseconds(42);
    DataBoard::Instance()->PlayStep(2, 5);
    adapter.ThinkingLastStep(*DataBoard::Instance());
    ASSERT_TRUE(engine->ahead);
    settings.limits.maxNodes = 99;
    // Recorder answers the first empty cell, and X took only cell 5.
    EXPECT_EQ(adapter.GetAIStep(*DataBoard::Instance()), 0);
    ASSERT_TRUE(engine->moved);
    // No move is played between the two calls, so both must have been given the same position: one
    // X stone and O to move.
    for (const Recorder::Asked& asked : {*engine->ahead, *engine->moved}) {
        const EnginePosition& p = asked.position;
        EXPECT_EQ(p.size, 4);
        EXPECT_EQ(p.link, 3);
        EXPECT_TRUE(p.exactLink);
        EXPECT_FALSE(p.earlyDraw);
        EXPECT_EQ(p.toMove, Side::O);
        ASSERT_EQ(p.cells.size(), 16u);
        EXPECT_EQ(p.cells[5], Side::X);
        EXPECT_EQ(p.Stones(), 1);
        EXPECT_EQ(asked.limits.budget, std::chrono::milliseconds(42));
    }
    // maxNodes was raised to 99 between the calls, so the first must still show 0 and the second
    // the new value.
    EXPECT_EQ(engine->ahead->limits.maxNodes, 0u);
    EXPECT_EQ(engine->moved->limits.maxNodes, 99u);
}

TEST_F(AdapterTest, ComputerParticipantForwardsToItsAdapter) {
    DataLevel level(3, 3, 3);
    DataBoard::Instance()->StartGame(level);
    FixedAnswer* engine = nullptr;
    DataAI ai(Fixed(2, 2, &engine));
    EXPECT_EQ(ai.piece, 2);
    EXPECT_TRUE(ai.isAI);
    // -1 while no cell has been chosen.
    EXPECT_EQ(ai.hitCell, -1);
    ai.StartGame(level, 0);
    DataBoard::Instance()->PlayStep(1, 4);
    ai.Thinking(*DataBoard::Instance());
    // Cell 4 on 3x3 is column 1, row 1, mirrored by Thinking as the opponent's circle.
    EXPECT_EQ(ai.ai->gameEngine->At(1, 1).type, Tile::TYPE_CIRCLE);
    // The fixed answer at column 2, row 2 is cell 2 * 3 + 2 = 8.
    EXPECT_EQ(ai.GetHitCell(*DataBoard::Instance()), 8);
    ai.PlayMove(8);
    EXPECT_EQ(ai.ai->gameEngine->At(2, 2).type, Tile::TYPE_CROSS);
    EXPECT_EQ(ai.DebugGetCellScore(3), -1);

    // Made without a factory, the participant must start with the same piece and still count as
    // the computer.
    DataAI plain;
    EXPECT_EQ(plain.piece, 2);
    EXPECT_TRUE(plain.isAI);
}

}  // namespace
}  // namespace noughts
