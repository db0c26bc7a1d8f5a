/*
 * Checks the four difficulty engines from their set-up to the moves they choose: which strategies
 * they use and in what order, which ranks they open with, and how their random draws lead to a
 * cell. The fixture owns the grid and builds an engine from a drawn position. Decisions are driven
 * by RandomScript, whose values must be listed in the order in which the engine draws them, so a
 * changed draw order breaks these tests even if the moves stay sensible. Where a whole range
 * matters, a fixed seed and many repetitions are used instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "ai/BoardPictures.h"
#include "ai/DifficultyEngines.h"
#include "ai/strategy/Strategies.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::RandomScript;
using testing::Cell;
using testing::CellOf;
using testing::FillGrid;
using testing::Picture;

using testing::O;
using testing::X;

// Lets one test loop over the engine classes, or take one as a parameter, and build it through
// Make.
enum class Kind { Easy, Medium, Hard, Nightmare };

std::string Name(Kind k) {
    switch (k) {
        case Kind::Easy:
            return "Easy";
        case Kind::Medium:
            return "Medium";
        case Kind::Hard:
            return "Hard";
        case Kind::Nightmare:
            return "Nightmare";
    }
    // Reached only for a value outside the enum; it gives the function a result on every path.
    return "";
}

// Builds square boards only: `n` serves as both width and height.
std::unique_ptr<AIEngine> Make(Kind k, int n, int toWin, GameEngine& grid) {
    switch (k) {
        case Kind::Easy:
            return std::make_unique<AIEasy>(n, n, toWin, grid);
        case Kind::Medium:
            return std::make_unique<AIMedium>(n, n, toWin, grid);
        case Kind::Hard:
            return std::make_unique<AIHard>(n, n, toWin, grid);
        case Kind::Nightmare:
            return std::make_unique<AINightmare>(n, n, toWin, grid);
    }
    return nullptr;
}

// Log output to stderr is a process-wide setting, so it is switched off for each test and on again
// afterwards. LogCapture still receives the lines while it is off.
class DifficultyFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }
    void TearDown() override { engine::Log::SetStderr(true); }

    std::unique_ptr<AIEngine> Engine(Kind k, const Picture& rows, int toWin, int side) {
        // The grid must be filled first, because FillGrid gives it the size that Width() reports
        // on the next line. Only square pictures fit, as the width is used for the height as well.
        FillGrid(grid, rows);
        auto e = Make(k, grid.Width(), toWin, grid);
        // The side the engine is asked to move for; the tests set it before calling GetBestMove.
        e->m_RequestType = side;
        return e;
    }

    // Every engine a test builds gets a reference to this grid, so it lives in the fixture and
    // outlasts them.
    GameEngine grid;
};

// Crosses to move: the cross can win at (2,0), the circle threatens (2,1).
const Picture kBothThreaten = {"XX_", "OO_", "___"};

// Compares the dynamic types of a strategy list, in order, with the types given as template
// arguments.
template <typename... S>
void ExpectStrategies(const StrategyList& list) {
    // Pointers are stored because type_info objects cannot be copied. The pack expands in the
    // order written, so index i belongs to the i-th type argument.
    const std::vector<const std::type_info*> expected = {&typeid(S)...};
    // An assertion, so that the loop never indexes past the end of `expected`.
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(typeid(*list[i]), *expected[i]) << "strategy " << i;
    }
}

// The order is part of the behaviour: with finishing first an engine takes its own win, while
// Nightmare, with defence first, blocks instead. NightmareBlocksBeforeItFinishes shows the effect
// on a board where both are possible.
TEST(DifficultyEnginesTest, StrategyListsInTheirOrder) {
    ExpectStrategies<AggresiveFinishingAIStrategy, DefensiveAIStrategy>(AIEasy::STRATEGIES());
    ExpectStrategies<AggresiveFinishingAIStrategy, OffensiveAIStrategy, DefensiveAIStrategy,
                     BestValueMoveAIStrategy>(AIMedium::STRATEGIES());
    ExpectStrategies<AggresiveFinishingAIStrategy, DefensiveAIStrategy, OffensiveAIStrategy,
                     BestValueMoveAIStrategy>(AIHard::STRATEGIES());
    ExpectStrategies<DefensiveAIStrategy, OffensiveAIStrategy, AggresiveFinishingAIStrategy,
                     BestValueMoveAIStrategy>(AINightmare::STRATEGIES());
}

TEST_F(DifficultyFixture, EnginesOfAClassShareTheirStrategies) {
    grid.NewGrid(5, 5);
    AIHard a(5, 5, 4, grid);
    AIHard b(5, 5, 4, grid);
    // The same objects, not equal copies: anything a strategy stored in itself would be shared by
    // all engines of the class.
    EXPECT_EQ(a.Strategies()[0].get(), b.Strategies()[0].get());
    EXPECT_EQ(a.Strategies()[0].get(), AIHard::STRATEGIES()[0].get());
}

// The four classes read one table of profiles: each engine plays the row of its own level with
// its class's strategy objects, and no two levels share a strategy object.
TEST_F(DifficultyFixture, EveryClassPlaysTheProfileOfItsLevel) {
    grid.NewGrid(5, 5);
    struct Level {
        Kind kind;
        Difficulty difficulty;
        const StrategyList& strategies;
    };
    const Level levels[] = {{Kind::Easy, Difficulty::Easy, AIEasy::STRATEGIES()},
                            {Kind::Medium, Difficulty::Medium, AIMedium::STRATEGIES()},
                            {Kind::Hard, Difficulty::Hard, AIHard::STRATEGIES()},
                            {Kind::Nightmare, Difficulty::Nightmare, AINightmare::STRATEGIES()}};
    // Collects addresses from all levels. Its size can match `total` only if no strategy object
    // occurs twice, within a level or between two.
    std::set<const IAIStrategy*> objects;
    std::size_t total = 0;
    for (const Level& level : levels) {
        auto e = Make(level.kind, 5, 4, grid);
        const auto* engine = dynamic_cast<const DifficultyEngine*>(e.get());
        ASSERT_NE(engine, nullptr) << Name(level.kind);
        // Addresses are compared, so the engine has to refer to the table's own row and not to a
        // copy with equal contents.
        EXPECT_EQ(&engine->Profile(), &ProfileOf(level.difficulty)) << Name(level.kind);
        EXPECT_EQ(engine->Profile().difficulty, level.difficulty) << Name(level.kind);
        ASSERT_EQ(engine->Strategies().size(), level.strategies.size()) << Name(level.kind);
        for (std::size_t i = 0; i < level.strategies.size(); ++i) {
            EXPECT_EQ(engine->Strategies()[i].get(), level.strategies[i].get()) << Name(level.kind);
            objects.insert(level.strategies[i].get());
        }
        total += level.strategies.size();
    }
    EXPECT_EQ(objects.size(), total);
}

TEST_F(DifficultyFixture, ConstructionAnnouncesTheEngine) {
    grid.NewGrid(3, 3);
    const std::pair<Kind, const char*> cases[] = {{Kind::Easy, "START AIEasy"},
                                                  {Kind::Medium, "START AIMedium"},
                                                  {Kind::Hard, "START AIHard"}};
    for (const auto& [kind, line] : cases) {
        // A new capture for each engine, so a count of one means that this construction logged
        // exactly one line.
        LogCapture log;
        Make(kind, 3, 3, grid);
        ASSERT_EQ(log.Lines().size(), 1u) << Name(kind);
        EXPECT_EQ(log.Lines()[0].text, line);
    }
    LogCapture log;
    Make(Kind::Nightmare, 3, 3, grid);
    // Nightmare is kept out of the table above because it announces nothing.
    EXPECT_TRUE(log.Lines().empty());
}

struct OpeningCase {
    Kind kind;
    int n;
    // Ranks are indexes into the cells ordered by expansion value, 0 being the best.
    int low;
    int high;  // last rank drawn, inclusive
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << Name(c.kind) << " on " << c.n << "x" << c.n << ", ranks " << c.low << " to " << c.high;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from DifficultyFixture.
class OpeningRangeTest : public DifficultyFixture,
                         public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningRangeTest, DrawsFromTheEnginesRankRange) {
    const OpeningCase& c = GetParam();
    grid.NewGrid(c.n, c.n);
    // Boards smaller than five need three in a row, larger ones five.
    auto e = Make(c.kind, c.n, c.n < 5 ? 3 : 5, grid);
    Board ranking = e->BoardExpandDefault();
    const std::vector<Cell> ranked = testing::CellsOf(ranking.GetPositionsByExpand());
    // Looks a move up by its coordinates, so it need not point into `ranking`. A cell that is not
    // found gets the list's length as its rank, one past the last valid rank.
    auto rankOf = [&](Position* p) {
        return static_cast<int>(std::find(ranked.begin(), ranked.end(), CellOf(p)) -
                                ranked.begin());
    };
    {
        // Feeding both ends of the range shows that each is accepted and mapped to its own rank.
        RandomScript script({c.low, c.high});
        EXPECT_EQ(rankOf(e->GetFirstBestMove(0, 0)), c.low);
        EXPECT_EQ(rankOf(e->GetFirstBestMove(0.5f, 0.9f)), c.high);  // arguments are ignored
        EXPECT_EQ(script.Pending(), 0u);
    }
    // The seed makes the run repeatable. The widest range is Easy on 9x9, ranks 8 to 27, so 600
    // draws leave about 30 for each of its 20 ranks.
    engine::Random::Seed(17);
    std::set<int> seen;
    for (int i = 0; i < 600; ++i) {
        seen.insert(rankOf(e->GetFirstBestMove(0, 0)));
    }
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
    // With both ends already checked, the number of different ranks shows that there are no gaps
    // between them.
    EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
}

std::vector<OpeningCase> OpeningCases() {
    struct Row {
        int n, easyLow, easyHigh, hardHigh, nightmareHigh;
    };
    // Easy and Medium share a range that starts below the best cells on boards larger than 3x3,
    // while Hard and Nightmare always start at rank 0. On 5x5, for example, Easy and Medium draw
    // ranks 2 to 7, Hard 0 to 2 and Nightmare 0 to 4.
    const Row rows[] = {{3, 0, 2, 0, 0},  {4, 1, 4, 1, 2},   {5, 2, 7, 2, 4},   {6, 3, 11, 4, 6},
                        {7, 4, 16, 6, 8}, {8, 6, 21, 8, 11}, {9, 8, 27, 11, 15}};
    std::vector<OpeningCase> out;
    for (const Row& r : rows) {
        out.push_back({Kind::Easy, r.n, r.easyLow, r.easyHigh});
        out.push_back({Kind::Medium, r.n, r.easyLow, r.easyHigh});
        out.push_back({Kind::Hard, r.n, 0, r.hardHigh});
        out.push_back({Kind::Nightmare, r.n, 0, r.nightmareHigh});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryEngineAndSize, OpeningRangeTest, ::testing::ValuesIn(OpeningCases()),
                         [](const auto& testCase) {
                             // Gives names such as Hard5; they are unique because each engine
                             // occurs once for each size.
                             return Name(testCase.param.kind) + std::to_string(testCase.param.n);
                         });

// ---- easy and medium: a cost-sum candidate of one side's board ----

struct CostSumCase {
    const char* name;
    Kind kind;
    // Decides whose board is used. Easy takes its own board at 0.69 and the opponent's at 0.7;
    // Medium changes over between 0.49 and 0.5.
    float boardCoin;
    // Decides between the best cell and a random candidate. Easy still draws a candidate at 0.24
    // but not at 0.25; Medium does at 0.19 but not at 0.2.
    float randomCoin;
    int candidate;  // index drawn when the random pick happens, else -1
    Cell answer;
};

void PrintTo(const CostSumCase& c, std::ostream* os) {
    *os << c.name << ": " << Name(c.kind) << ", board coin " << c.boardCoin << ", random coin "
        << c.randomCoin;
}

class CostSumEngineTest : public DifficultyFixture,
                          public ::testing::WithParamInterface<CostSumCase> {};

// Takes EasyRandomCandidate as an example: 0.69 selects the cross board, 0.24 asks for a random
// candidate, and index 3 of (2,0), (2,1), (0,2), (1,2), (2,2) is (1,2).
TEST_P(CostSumEngineTest, PlaysTheChosenBoardsCostSumCandidate) {
    const CostSumCase& c = GetParam();
    auto e = Engine(c.kind, kBothThreaten, 3, X);
    // Draws: the aggressive strategy's pick of the finishing cell (2,0), the board coin, the
    // two starting values of the advanced cut, the performance index, the random-pick coin and,
    // when that coin is below the performance, the candidate index.
    RandomScript script({0, 0}, {c.boardCoin, 0.5f, 0.5f, c.randomCoin});
    // The index is scripted only when it will be drawn; otherwise it would stay pending and fail
    // the last check.
    if (c.candidate >= 0) {
        script.PushRange(c.candidate);
    }
    EXPECT_EQ(CellOf(e->GetBestMove()), c.answer);
    EXPECT_EQ(script.Pending(), 0u);
}

// Cost sums: the cross board has (2,0) = 6 and 0 elsewhere; the circle board (2,1) = 6,
// (2,0) and (0,2) = 2.828, 0 elsewhere. Candidates of the circle board (two best values):
// (2,1), (2,0), (0,2); of the cross board: (2,0), then (2,1), (0,2), (1,2), (2,2).
INSTANTIATE_TEST_SUITE_P(
    Picks, CostSumEngineTest,
    ::testing::Values(
        CostSumCase{"EasyBlocksOnTheOpponentsBoard", Kind::Easy, 0.8f, 0.9f, -1, {2, 1}},
        CostSumCase{"EasyExtendsOnItsOwnBoard", Kind::Easy, 0.69f, 0.25f, -1, {2, 0}},
        CostSumCase{"EasyRandomCandidate", Kind::Easy, 0.69f, 0.24f, 3, {1, 2}},
        CostSumCase{"EasyRandomCandidateOfOpponent", Kind::Easy, 0.7f, 0.1f, 2, {0, 2}},
        CostSumCase{"MediumUsesItsOwnBoardBelowHalf", Kind::Medium, 0.49f, 0.2f, -1, {2, 0}},
        CostSumCase{"MediumOpponentBoardFromHalf", Kind::Medium, 0.5f, 0.9f, -1, {2, 1}},
        CostSumCase{"MediumRandomCandidate", Kind::Medium, 0.5f, 0.19f, 1, {2, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(DifficultyFixture, EasyAndMediumAnswerNothingWhenTheBaseDoes) {
    for (Kind k : {Kind::Easy, Kind::Medium, Kind::Hard, Kind::Nightmare}) {
        // The one empty cell, (2,2), completes no line for either side. Each of the four engines
        // must then log the draw and return null instead of playing it.
        auto e = Engine(k, {"XOX", "XOO", "OX_"}, 3, X);
        LogCapture log;
        EXPECT_EQ(e->GetBestMove(), nullptr) << Name(k);
        EXPECT_EQ(log.Count("!! REMIZA !!"), 1u) << Name(k);
    }
}

// ---- hard ----

TEST_F(DifficultyFixture, HardPlaysTheStrategiesMoveUnlessThePerformanceDrawIsBelow) {
    // 0.05 is the lowest value that still gives the strategies' move; the next test uses 0.049 to
    // get a random one.
    for (float draw : {0.05f, 0.5f, 1.0f}) {
        auto e = Engine(Kind::Hard, kBothThreaten, 3, X);
        LogCapture log;
        // The float order is the same as for Easy and Medium: board coin, two starting values of
        // the advanced cut, then the performance draw.
        RandomScript script({0, 0}, {0.9f, 0.5f, 0.5f, draw});
        // Both sides could complete a line here, but finishing comes first in Hard's list, so it
        // wins at (2,0) instead of blocking (2,1).
        EXPECT_EQ(CellOf(e->GetBestMove()), (Cell{2, 0})) << draw;
        EXPECT_EQ(script.Pending(), 0u);
        ASSERT_EQ(log.Count("AIHard === GetBestMove position"), 1u);
        // Count looks only at the text, so the level has to be read from the line itself.
        for (const auto& line : log.Lines()) {
            if (line.text == "AIHard === GetBestMove position") {
                EXPECT_EQ(line.level, LogLevel::Info);
            }
        }
    }
}

TEST_F(DifficultyFixture, HardSometimesPlaysARandomCandidate) {
    auto e = Engine(Kind::Hard, kBothThreaten, 3, X);
    LogCapture log;
    {
        // The third index is the candidate pick, drawn only on this path. The board coin of 0.9
        // selects the opponent's board, here the circle's.
        RandomScript script({0, 0, 0}, {0.9f, 0.5f, 0.5f, 0.049f});
        Position* move = e->GetBestMove();
        // Checked before the candidates are rebuilt below, since that call draws starting values
        // as well.
        EXPECT_EQ(script.Pending(), 0u);
        // The circle board's best expansion-and-cost cells, cut to 30 % plus the last entry.
        std::vector<Position*> candidates =
            e->BoardCircle().GetSumExpandWaysAndCostSumAdvanced(0.3f, 2);
        ASSERT_FALSE(candidates.empty());
        // Pointer equality: the move is a cell of the engine's own circle board, so it is valid
        // only as long as the engine exists.
        EXPECT_EQ(move, candidates[0]);
    }
    // The two messages mark the two paths, so exactly one of them may appear.
    EXPECT_EQ(log.Count("AIHard === GetPositionsByCostSum position Random"), 1u);
    EXPECT_EQ(log.Count("AIHard === GetBestMove position"), 0u);
}

// ---- nightmare ----

TEST_F(DifficultyFixture, NightmareBlocksBeforeItFinishes) {
    engine::Random::Seed(2);
    // The draws are not scripted here; ten new engines show that the block does not depend on
    // them.
    for (int i = 0; i < 10; ++i) {
        auto e = Engine(Kind::Nightmare, kBothThreaten, 3, X);
        EXPECT_EQ(CellOf(e->GetBestMove()), (Cell{2, 1}));
    }
    // Without a threat against it, it finishes.
    auto e = Engine(Kind::Nightmare, {"XX_", "O__", "__O"}, 3, X);
    // The circles at (0,1) and (2,2) share no line, so there is nothing to block and the finishing
    // strategy gets its turn.
    EXPECT_EQ(CellOf(e->GetBestMove()), (Cell{2, 0}));
}

TEST_F(DifficultyFixture, TheLastEmptyCellIsEveryEnginesAnswer) {
    engine::Random::Seed(9);
    for (Kind k : {Kind::Easy, Kind::Medium, Kind::Hard, Kind::Nightmare}) {
        for (int i = 0; i < 10; ++i) {
            // Unlike the drawn board above, (2,2) completes the cross diagonal from (0,0), so
            // there is a move to find whatever the draws are.
            auto e = Engine(k, {"XOX", "OXO", "OX_"}, 3, X);
            EXPECT_EQ(CellOf(e->GetBestMove()), (Cell{2, 2})) << Name(k);
        }
    }
}

TEST_F(DifficultyFixture, OpeningOnThreeByThree) {
    engine::Random::Seed(4);
    std::set<Cell> easy;
    for (int i = 0; i < 200; ++i) {
        grid.NewGrid(3, 3);
        // CellOf copies the coordinates while the temporary engine is still alive; keeping the
        // returned pointer beyond this statement would not be safe.
        EXPECT_EQ(CellOf(AIHard(3, 3, 3, grid).GetFirstBestMove(0, 0)), (Cell{1, 1}));
        EXPECT_EQ(CellOf(AINightmare(3, 3, 3, grid).GetFirstBestMove(0, 0)), (Cell{1, 1}));
        easy.insert(CellOf(AIEasy(3, 3, 3, grid).GetFirstBestMove(0, 0)));
    }
    // Ranks 0 to 2 on 3x3 are the centre and the two top corners. The bottom corners rank lower
    // and never come up.
    EXPECT_EQ(easy, (std::set<Cell>{{1, 1}, {0, 0}, {2, 0}}));
}

}  // namespace
}  // namespace noughts::ai
