// The table of replies to a first stone: every first stone on a covered board gets an empty
// cell, the same reply up to the board's symmetries, and boards or positions the table does not
// hold get none.
#include "ai/master/MasterOpenings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/master/MasterPictures.h"

namespace noughts::ai::master {
namespace {

MasterBoard Empty(int size, int link, bool exactLink = false) {
    MasterRules rules;
    rules.size = size;
    rules.link = link;
    rules.exactLink = exactLink;
    return MasterBoard(rules);
}

// The first stone's image with the smallest cell: the table's own entry for it.
int Smallest(const MasterBoard& board, int cell) {
    int smallest = cell;
    for (int s = 1; s < MasterBoard::kSymmetries; ++s) {
        smallest = std::min(smallest, board.Image(s, cell));
    }
    return smallest;
}

uint64_t KeyAfterReply(MasterBoard board, int opening) {
    board.Play(opening, 1);
    const int reply = OpeningReply(board);
    EXPECT_GE(reply, 0) << "no reply to " << opening;
    if (reply < 0) {
        return 0;
    }
    EXPECT_EQ(board.At(reply), kEmpty) << "reply to " << opening;
    board.Play(reply, 2);
    return board.CanonicalKey();
}

class OpeningReplyTest : public ::testing::TestWithParam<int> {};

TEST_P(OpeningReplyTest, EveryFirstStoneGetsTheTablesReplyUpToSymmetry) {
    const MasterBoard board = Empty(GetParam(), 4);
    for (int opening = 0; opening < board.Cells(); ++opening) {
        EXPECT_EQ(KeyAfterReply(board, opening), KeyAfterReply(board, Smallest(board, opening)))
            << "first stone " << opening;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, OpeningReplyTest, ::testing::Values(6, 7),
                         [](const auto& testCase) {
                             return std::to_string(testCase.param) + "x4";
                         });

TEST(OpeningReplyLimitTest, NoneWhereTheTableDoesNotHold) {
    struct Case {
        const char* what;
        MasterBoard board;
        int stones;
    };
    Case cases[] = {
        {"empty board", Empty(7, 4), 0},           {"two stones in", Empty(7, 4), 2},
        {"another board", Empty(5, 4), 1},         {"another run", Empty(7, 5), 1},
        {"exact runs only", Empty(7, 4, true), 1},
    };
    for (Case& c : cases) {
        for (int i = 0; i < c.stones; ++i) {
            c.board.Play(i, i % 2 + 1);
        }
        EXPECT_EQ(OpeningReply(c.board), -1) << c.what;
    }
}

}  // namespace
}  // namespace noughts::ai::master
