/*
 * Compares what BoardRebuilder writes into a board with a reference built on a blank board through
 * BoardHelper. Each round draws a random case, gets the expected board from EngineRebuild, lets
 * the rebuilder work on a copy, and compares the two byte by byte. Both must receive the side's
 * pieces in the same order, because the costs are sums of floats and another order of adding can
 * change the last bits. The generators have fixed seeds, so a failing round comes back on the next
 * run.
 */
#include "ai/minmax/BoardRebuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "ai/Tile.h"
#include "ai/eval/BoardHelper.h"

namespace noughts::ai {
namespace {

// Field by field, bit for bit: the search orders cells by exact float comparisons.
void ExpectSameBoards(const Board& expected, const Board& actual, const std::string& where) {
    ASSERT_EQ(expected.States().size(), actual.States().size());
    for (std::size_t i = 0; i < expected.States().size(); ++i) {
        const Position& a = expected.States()[i];
        const Position& b = actual.States()[i];
        // memcmp is stricter than == on floats: 0.0 and -0.0 count as different here, though ==
        // calls them equal.
        ASSERT_EQ(std::memcmp(&a, &b, sizeof(Position)), 0)
            << where << "cell " << a.x << "," << a.y << ": sums " << a.sumExpandWaysAndCostSum
            << " vs " << b.sumExpandWaysAndCostSum << ", cost " << a.costSum << " vs " << b.costSum;
    }
}

// The engines' rebuild of `symbols` for `side`, the side's pieces in the order of `pieces`.
Board EngineRebuild(const Board& symbols, int side, const std::vector<Position*>& pieces,
                    int length) {
    Board board(symbols.W(), symbols.H());
    std::vector<const Position*> all;
    for (const Position& p : symbols.States()) {
        if (p.type != Tile::TYPE_NONE) {
            all.push_back(&p);
        }
    }
    std::vector<Tile> tiles;
    for (const Position* p : all) {
        tiles.emplace_back(p->x, p->y, p->type);
    }
    BoardHelper::SetTiles(tiles, board);
    BoardHelper::SumBoard(side, board, pieces, length);
    // The empty cells are asked for only after SetTiles has marked the pieces; taken earlier, the
    // list would still hold the occupied cells.
    BoardHelper::ExpandBoard(board.GetEmptyPositions(), board, side, length);
    return board;
}

// A random position: board sizes 1 to 9, run length 1 to 5, a side, and a fill of up to 80 %.
struct RandomCase {
    int w;
    int h;
    int length;
    int side;
    Board symbols;
};

RandomCase DrawCase(std::mt19937& gen) {
    const int w = 1 + static_cast<int>(gen() % 9);
    const int h = 1 + static_cast<int>(gen() % 9);
    // Drawn apart from the sizes, so a run may be longer than the board: length 5 on a 2 x 3 board
    // is a valid case.
    const int length = 1 + static_cast<int>(gen() % 5);
    const int side = gen() % 2 == 0 ? Tile::TYPE_CROSS : Tile::TYPE_CIRCLE;
    const int fill = static_cast<int>(gen() % 80);
    Board symbols(w, h);
    for (Position& p : symbols.States()) {
        const int roll = static_cast<int>(gen() % 100);
        p.type = roll < fill / 2 ? Tile::TYPE_CROSS
                 : roll < fill   ? Tile::TYPE_CIRCLE
                                 : Tile::TYPE_NONE;
    }
    return {w, h, length, side, std::move(symbols)};
}

std::vector<int> CellsOf(const std::vector<Position*>& pieces, int w) {
    std::vector<int> cells;
    for (const Position* p : pieces) {
        // The row-major index, with the order of the pieces kept: on a board 4 wide, x 1 and y 2
        // give 2 * 4 + 1 = 9.
        cells.push_back(p->y * w + p->x);
    }
    return cells;
}

TEST(BoardRebuilder, SameValuesAsTheEngineRebuildOnRandomBoards) {
    std::mt19937 gen(2024);
    for (int round = 0; round < 2000; ++round) {
        RandomCase c = DrawCase(gen);
        const int w = c.w;
        const int length = c.length;
        const int side = c.side;
        Board& symbols = c.symbols;
        for (Position& p : symbols.States()) {
            p.costSum = 3.5f;  // stale values are overwritten
            p.expandDiagLeftWays = 2;
        }
        // The side's pieces row by row, one of them moved to the end (a search node's order).
        std::vector<Position*> pieces = symbols.GetPlayerPositions(side);
        if (pieces.size() > 1) {
            // Pieces a, b, c, d with moved = 1 become a, c, d, b; when the last one is picked the
            // order stays as it was.
            const std::size_t moved = gen() % pieces.size();
            Position* p = pieces[moved];
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(moved));
            pieces.push_back(p);
        }
        Board expected = EngineRebuild(symbols, side, pieces, length);
        Board actual(symbols);
        BoardRebuilder::Rebuild(actual, side, CellsOf(pieces, w), length);
        ExpectSameBoards(expected, actual,
                         symbols.Visualize() + "length " + std::to_string(length) + ": ");
        // An ASSERT inside ExpectSameBoards leaves only that function, so the test has to ask for
        // the failure itself to stop at the first bad round.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

TEST(BoardRebuilder, AfterOneMoveSameValuesAsAFullRebuild) {
    std::mt19937 gen(77);
    for (int round = 0; round < 2000; ++round) {
        RandomCase c = DrawCase(gen);
        const int w = c.w;
        const int length = c.length;
        const int side = c.side;
        Board& symbols = c.symbols;
        std::vector<Position*> empty = symbols.GetEmptyPositions();
        if (empty.empty()) {
            continue;
        }
        // Built before the move is marked on symbols, otherwise the parent would already contain
        // the move.
        Board parent = EngineRebuild(symbols, side, symbols.GetPlayerPositions(side), length);

        Position* move = empty[gen() % empty.size()];
        // Drawn independently of side: the move either adds a piece to the evaluated side or only
        // takes an empty cell away from it.
        const int mover = gen() % 2 == 0 ? Tile::TYPE_CROSS : Tile::TYPE_CIRCLE;
        // The child's pieces of the side: the parent's row by row, then the move.
        std::vector<Position*> pieces = symbols.GetPlayerPositions(side);
        // Marked after pieces was collected; the other way round, a move of the side would be
        // listed in its row and then a second time at the end.
        move->type = mover;
        if (mover == side) {
            pieces.push_back(move);
        }
        Board expected = EngineRebuild(symbols, side, pieces, length);

        // Starts from the parent's evaluated values with just one type changed, the state from
        // which RebuildAfterMove has to reach the full rebuild's result.
        Board actual(parent);
        actual(move->x, move->y).type = mover;
        BoardRebuilder::RebuildAfterMove(actual, side, CellsOf(pieces, w), length,
                                         move->y * w + move->x);
        ExpectSameBoards(expected, actual,
                         symbols.Visualize() + "length " + std::to_string(length) + ", move " +
                             std::to_string(move->x) + "," + std::to_string(move->y) + ": ");
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace noughts::ai
