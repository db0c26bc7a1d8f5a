// Computes the table of src/ai/master/MasterOpenings.cpp: on each board it covers, for every
// first move up to the board's symmetries, the reply after which a long search of the first
// mover finds its win latest (of equals, the one the search orders first). The search is stopped by
// nodes, not by the clock, so a run prints the same table on any machine.
//
//   noughts_master_openings [NODES [SIZE]]   (4000000 nodes a reply, boards 6 and 7 by default)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterScore.h"
#include "ai/master/MasterSearch.h"

using namespace noughts::ai::master;

namespace {

bool IsCanonical(const MasterBoard& board, int cell) {
    for (int s = 1; s < MasterBoard::kSymmetries; ++s) {
        if (board.Image(s, cell) < cell) {
            return false;
        }
    }
    return true;
}

void ReplyTable(int size, int link, uint64_t nodes) {
    MasterRules rules;
    rules.size = size;
    rules.link = link;
    MasterBoard board(rules);
    for (int opening = 0; opening < board.Cells(); ++opening) {
        if (!IsCanonical(board, opening)) {
            continue;
        }
        board.Play(opening, 1);
        // The replies in the search's own order, so a tie goes to the reply it would play.
        std::vector<int> replies;
        for (int reply = 0; reply < board.Cells(); ++reply) {
            if (board.At(reply) == kEmpty && board.Near(reply, 2)) {
                replies.push_back(reply);
            }
        }
        std::stable_sort(replies.begin(), replies.end(), [&board](int a, int b) {
            return board.CellValue(a, 2) > board.CellValue(b, 2);
        });
        int bestReply = -1;
        int bestValue = kInfinity;
        for (int reply : replies) {
            board.Play(reply, 2);
            MasterSearch search(rules);
            MasterLimits limits;
            limits.budget = std::chrono::hours(1);
            limits.maxNodes = nodes;
            // The first mover's value: the lower, the later its win (or none found).
            const int value = search.Think(board, limits).value;
            board.Undo();
            if (value < bestValue) {
                bestValue = value;
                bestReply = reply;
            }
        }
        board.Undo();
        std::printf("    {%d, %d, %2d, %2d},  // first mover's value %d\n", size, link, opening,
                    bestReply, bestValue);
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t nodes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 4000000;
    if (argc > 2) {
        ReplyTable(std::atoi(argv[2]), 4, nodes);
        return 0;
    }
    for (int size : {6, 7}) {
        ReplyTable(size, 4, nodes);
    }
    return 0;
}
