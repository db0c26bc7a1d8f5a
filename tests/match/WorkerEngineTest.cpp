/*
 * Checks that a move asked for through WorkerEngine is the move the wrapped engine would choose
 * itself. JobOf turns a position and its limits into one line of text, and AnswerJob reads such a
 * line, runs the named engine and answers with a cell or a refusal. The last test uses the wrapper
 * with no worker behind it, where calls go straight to the engine it holds.
 */
#include "match/WorkerEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/EngineRegistry.h"
#include "engine/services/Log.h"

namespace noughts::inline match {
namespace {

// Rows of 'X', 'O' and '.'.
ai::EnginePosition PositionOf(const std::vector<std::string>& rows, int link, ai::Side toMove) {
    ai::EnginePosition position;
    // The board is square by assumption: each row must be as long as there are rows, or cells no
    // longer matches size. Cells are stored row by row from the top.
    position.size = static_cast<int>(rows.size());
    position.link = link;
    position.toMove = toMove;
    for (const std::string& row : rows) {
        for (char c : row) {
            position.cells.push_back(c == 'X'   ? ai::Side::X
                                     : c == 'O' ? ai::Side::O
                                                : ai::Side::None);
        }
    }
    return position;
}

// Logging is switched for the whole process, so TearDown turns it back on for the tests that
// follow.
class WorkerEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEnabled(false); }
    void TearDown() override { engine::Log::SetEnabled(true); }

    // Stopped by nodes, so the worker's copy and the page agree on every machine.
    static ai::EngineLimits Nodes(uint64_t nodes) {
        ai::EngineLimits limits;
        limits.budget = std::chrono::milliseconds(60000);
        limits.maxNodes = nodes;
        return limits;
    }
};

TEST_F(WorkerEngineTest, TheWorkersAnswerIsTheMoveTheEngineItselfPlays) {
    const ai::EnginePosition position =
        PositionOf({".......", ".......", "..XO...", "..OX...", "...XO..", ".......", "......."}, 5,
                   ai::Side::X);
    const ai::EngineLimits limits = Nodes(3000);
    const std::string job = WorkerEngine::JobOf("master", position, limits);
    // Name, size, link, two flags, milliseconds, nodes, side to move, then one digit per cell: 0
    // empty, 1 O, 2 X. The row "..XO..." becomes 0021000.
    EXPECT_EQ(job, "master 7 5 0 1 60000 3000 2 0000000000000000210000012000000210000000000000000");

    const ai::EngineEntry* master = ai::FindEngine("master");
    ASSERT_NE(master, nullptr);
    const int direct = master->factory(ai::EngineSetup{7, 5})->Move(position, limits);
    EXPECT_EQ(WorkerEngine::AnswerJob(job), std::to_string(direct));
}

TEST_F(WorkerEngineTest, AJobThatIsNotAMoveIsRefusedWithAReason) {
    // Apart from the first two and the 10x10 one, each job spoils a single field of "master 3 3 0
    // 1 150 0 2 000000000", so the refusal can be traced to that field.
    const char* jobs[] = {
        "",
        "master",
        "nobody 3 3 0 1 150 0 2 000000000",   // no such engine
        "master 10 5 0 1 150 0 2 000000000",  // a board we do not play
        "master 3 4 0 1 150 0 2 000000000",   // a run longer than the board
        "master 3 3 0 1 0 0 2 000000000",     // no time at all
        "master 3 3 0 1 150 0 3 000000000",   // no such side
        "master 3 3 0 1 150 0 2 00000000",    // a cell short
        "master 3 3 0 1 150 0 2 000030000",   // not a side
        "master 3 3 0 1 150 -5 2 000000000",  // a negative node budget
    };
    for (const char* job : jobs) {
        // A move is answered as a plain number, so the leading '!' tells a refusal from a cell.
        EXPECT_EQ(WorkerEngine::AnswerJob(job), "!not a move job") << '"' << job << '"';
    }
}

TEST_F(WorkerEngineTest, WithoutAWorkerEveryCallGoesToTheEngineItself) {
    const ai::EnginePosition position =
        PositionOf({".....", ".XO..", ".OX..", "...X.", "..O.."}, 4, ai::Side::O);
    const ai::EngineLimits limits = Nodes(2000);
    const ai::EngineEntry* master = ai::FindEngine("master");
    // The direct answer comes from an engine of its own, so its search leaves nothing behind in
    // the one wrapped below.
    const int direct = master->factory(ai::EngineSetup{5, 4})->Move(position, limits);

    WorkerEngine wrapped("master", master->factory(ai::EngineSetup{5, 4}));
    // Thinking ahead on the same position must not change the move that follows.
    wrapped.ThinkAhead(position, limits);
    const int answered = wrapped.Move(position, limits);
    EXPECT_EQ(answered, direct);
    EXPECT_TRUE(wrapped.MoveReady());
}

}  // namespace
}  // namespace noughts::match
