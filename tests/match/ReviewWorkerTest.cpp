/*
 * Holds the reviews made through the worker against those ReviewMatch makes from the same moves,
 * both on the worker's own thread and through its text jobs and answers. A worker is polled until
 * it is done and then asked for its result; the text route drives a MatchReviewer by hand. The
 * last test turns kept match records into SGF games and checks which move lists are refused.
 */
#include "match/ReviewWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "match/Define.h"
#include "match/RecordGame.h"

namespace noughts {
namespace {

// The worker's review is the one the command line prints: the same positions judged the same.
TEST(ReviewWorkerTest, JudgesOffTheCallersThreadAndAgreesWithTheWholeReview) {
    const std::vector<int32_t> moves = {4, 1, 0, 8, 6, 3, 2};
    ReviewWorker worker(3, 3, Define::Pieces::X, moves);
    // The loop gives up after 60000 polls of at least 1 ms, about a minute, so a worker that does
    // not finish fails the assertion below instead of hanging the run.
    for (int polls = 0; !worker.Done() && polls < 60000; ++polls) {
        worker.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(worker.Done());
    const MatchReview whole = ReviewMatch(3, 3, Define::Pieces::X, moves);
    const MatchReview got = worker.Result();
    EXPECT_EQ(got.summary, whole.summary);
    ASSERT_TRUE(got.turning.has_value());
    EXPECT_EQ(got.turning->move, 2);
    EXPECT_EQ(got.moves.size(), moves.size());
}

// Dropped while it judges a big board, the worker stops inside the search and is joined.
TEST(ReviewWorkerTest, ADroppedWorkerStopsInsideItsSearch) {
    auto worker = std::make_unique<ReviewWorker>(9, 5, Define::Pieces::X,
                                                 std::vector<int32_t>{40, 41, 32, 31, 48});
    worker->Poll();
    // The destructor runs here while the job may still be going, so reaching the next line is the
    // whole check.
    worker.reset();
    SUCCEED();
}

// The browser's worker gets each position as a text and answers with one: judged that way, a
// match gets the very review the command line prints.
TEST(ReviewWorkerTest, JudgementsThroughTheWorkersTextsGiveTheWholeReview) {
    struct Match {
        int32_t size;
        int32_t link;
        std::vector<int32_t> moves;
    };
    // X wins both with move 7: 2-4-6 on the 3x3 board, 10-11-12-13 on the 5x5 one.
    const Match matches[] = {{3, 3, {4, 1, 0, 8, 6, 3, 2}}, {5, 4, {11, 0, 12, 1, 13, 2, 10}}};
    for (const Match& m : matches) {
        SCOPED_TRACE(m.size);
        MatchReviewer reviewer(m.size, m.link, Define::Pieces::X, m.moves);
        while (!reviewer.Done()) {
            // No position means nothing has to be searched for this move, and Step judges it in
            // place. Otherwise the judgement travels as text and comes back through Take, so the
            // loop ends only if both ways move the reviewer on.
            const std::optional<ai::HintPosition> position = reviewer.SearchAt(reviewer.Judged());
            if (!position) {
                reviewer.Step();
                continue;
            }
            const std::string answer =
                ReviewWorker::AnswerJob(ReviewWorker::JudgeJob(*position, reviewer.MaxNodes()));
            const std::optional<ai::Judgement> judgement = ReviewWorker::ReadAnswer(answer);
            ASSERT_TRUE(judgement.has_value()) << answer;
            reviewer.Take(*judgement);
        }
        const MatchReview whole = ReviewMatch(m.size, m.link, Define::Pieces::X, m.moves);
        const MatchReview got = reviewer.Result();
        EXPECT_EQ(got.summary, whole.summary);
        ASSERT_EQ(got.moves.size(), whole.moves.size());
        for (size_t i = 0; i < got.moves.size(); ++i) {
            EXPECT_EQ(got.moves[i].standing, whole.moves[i].standing) << i;
            EXPECT_EQ(got.moves[i].bestCell, whole.moves[i].bestCell) << i;
            EXPECT_EQ(got.moves[i].graph, whole.moves[i].graph) << i;
        }
    }
    // Three numbers alone are not enough: "3 99 0" is refused like the texts with a field too few
    // or too many.
    for (const char* junk : {"", "3 1", "3 99 0", "x 1 0", "3 1 0 7", "-1 -1 0 junk"}) {
        EXPECT_FALSE(ReviewWorker::ReadAnswer(junk).has_value()) << junk;
    }
}

TEST(RecordGameTest, AKeptMatchBecomesARecordOrSaysWhyNot) {
    MatchRecord record;
    record.level = DataLevel(3, 3, Define::LevelGrade::hard);
    record.opener = Define::Pieces::O;
    record.moves = {0, 4, 1, 5, 2};
    record.winSide = Define::Pieces::O;
    auto game = GameOfRecord(record);
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the reason; run on a good game it would throw.
    ASSERT_TRUE(std::holds_alternative<SgfGame>(game)) << std::get<std::string>(game);
    EXPECT_EQ(std::get<SgfGame>(game).playerO, "You");
    EXPECT_EQ(std::get<SgfGame>(game).playerX, "Computer (Hard)");
    EXPECT_TRUE(std::get<SgfGame>(game).finished);
    EXPECT_EQ(std::get<SgfGame>(game).winSide, Define::Pieces::O);
    EXPECT_EQ(ResultWord(record), "Won");

    // In turn: a cell played twice, the cell just past the last one (8), a negative cell, and a
    // sixth move after O has already filled 0-1-2.
    for (std::vector<int32_t> bad : {std::vector<int32_t>{0, 0}, {9}, {-1}, {0, 4, 1, 5, 2, 6}}) {
        record.moves = bad;
        EXPECT_TRUE(std::holds_alternative<std::string>(GameOfRecord(record))) << bad.size();
    }
    record.level = DataLevel(12, 5);
    record.moves = {0};
    EXPECT_TRUE(std::holds_alternative<std::string>(GameOfRecord(record)));
    // winSide is still O from above, but on this level the result names the side instead of saying
    // "Won".
    EXPECT_EQ(ResultWord(record), "O won");
}

}  // namespace
}  // namespace noughts
