#include "ai/master/MasterOpenings.h"

namespace noughts::ai::master {

namespace {

struct Reply {
    int size;
    int link;
    int opening;  // the smallest of the first stone's images under the board's symmetries
    int reply;
};

// Made by bench/ai/MasterOpenings.cpp (noughts_master_openings 10000000): each reply searched
// by the master search for 10 million nodes with the first mover to play, the reply of the
// lowest value kept (of equals, the first in the search's own order). A value past 9900 is a win
// the search proved for the first mover (10000 less the stones when it comes); below -9900 the
// reply wins.
// The table reads better aligned.
// clang-format off
constexpr Reply kReplies[] = {
    {6, 4,  0, 14},  // first mover's value -9984
    {6, 4,  1, 14},  // first mover's value 9
    {6, 4,  2, 14},  // first mover's value -14
    {6, 4,  7, 14},  // first mover's value 9987
    {6, 4,  8, 15},  // first mover's value 9985
    {6, 4, 14, 21},  // first mover's value 9987
    {7, 4,  0, 16},  // first mover's value -9984
    {7, 4,  1, 17},  // first mover's value -9980
    {7, 4,  2, 17},  // first mover's value 9981
    {7, 4,  3, 17},  // first mover's value 22
    {7, 4,  8, 16},  // first mover's value 9987
    {7, 4,  9, 17},  // first mover's value 9985
    {7, 4, 10, 16},  // first mover's value 9989
    {7, 4, 16, 24},  // first mover's value 9989
    {7, 4, 17, 23},  // first mover's value 9989
    {7, 4, 24, 16},  // first mover's value 9989
};
// clang-format on

}  // namespace

int OpeningReply(const MasterBoard& board) {
    const MasterRules& rules = board.Rules();
    if (board.Stones() != 1 || rules.exactLink) {
        return -1;
    }
    int opening = -1;
    for (int cell = 0; cell < board.Cells() && opening < 0; ++cell) {
        if (board.At(cell) != kEmpty) {
            opening = cell;
        }
    }
    for (const Reply& entry : kReplies) {
        if (entry.size != rules.size || entry.link != rules.link) {
            continue;
        }
        for (int s = 0; s < MasterBoard::kSymmetries; ++s) {
            if (board.Image(s, opening) != entry.opening) {
                continue;
            }
            // The symmetry takes the opening onto the table's; the reply comes back through it.
            for (int cell = 0; cell < board.Cells(); ++cell) {
                if (board.Image(s, cell) == entry.reply) {
                    return board.At(cell) == kEmpty ? cell : -1;
                }
            }
        }
    }
    return -1;
}

}  // namespace noughts::ai::master
