#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ai/Side.h"
#include "ai/master/MasterPatterns.h"

namespace noughts::ai::master {

// Sides as the tile grid spells them (Tile::TYPE_CROSS, Tile::TYPE_CIRCLE); 0 is an empty cell.
constexpr int kEmpty = 0;
constexpr int Other(int side) {
    return 3 - side;
}
// The crossing from the match's sides to those numbers, for callers outside the master engine.
constexpr int NumberOf(Side side) {
    return side == Side::X ? 1 : side == Side::O ? 2 : kEmpty;
}

// How a game of the master engine ends.
struct MasterRules {
    int size = 3;  // board side, 3 to 9
    int link = 3;  // run length that wins, 3 to 5
    // Only a run of exactly `link` wins; a longer one wins for nobody.
    bool exactLink = false;
    // The referee's early draw: once at most 30 % of the board is empty and neither side could
    // complete a run even with every empty cell, the game is drawn.
    bool earlyDraw = true;
};

// The master engine's board: cells numbered row by row (cell = y * size + x, as the referee
// numbers them), and every window of `link` consecutive cells on a row, column or diagonal with
// the stones of each side in it. A move updates the windows through its cell, so line patterns,
// threats, the evaluation and the Zobrist keys of the board and its seven images under the
// square's symmetries are all kept incrementally.
class MasterBoard {
public:
    static constexpr int kMaxCells = 81;
    static constexpr int kSymmetries = 8;

    explicit MasterBoard(const MasterRules& rules);

    const MasterRules& Rules() const { return rules_; }
    int Size() const { return rules_.size; }
    int Cells() const { return cells_; }
    int At(int cell) const { return board_[cell]; }
    int Stones() const { return stones_; }
    int Empties() const { return cells_ - stones_; }
    // The side whose turn it is: the side with fewer stones, the first mover on a tie.
    int ToMove() const { return toMove_; }
    void SetToMove(int side) { toMove_ = side; }
    // The same in the match's sides.
    void SetToMove(Side side) { toMove_ = NumberOf(side); }
    void Play(int cell, Side side) { Play(cell, NumberOf(side)); }

    // Places `side` on the empty `cell` and hands the turn to the other side; Undo takes the
    // last placement back.
    void Play(int cell, int side);
    void Undo();

    // Whether the stone of `side` on `cell` completes a winning run.
    bool WinsAt(int cell, int side) const;
    // Whether either side has a winning run on the board.
    bool HasWinner() const;
    // Whether placing `side` on the empty `cell` would complete a winning run.
    bool WouldWin(int cell, int side) const;
    // The empty cells where `side` completes a run at once, at most `max` of them.
    int WinningCells(int side, int* out, int max) const;
    // The empty cells where a stone of `side` makes a run one short of winning in some window
    // free of the opponent (a four when the run is five), at most `max` of them.
    int FourMakers(int side, int* out, int max) const;
    // Whether no window is left that one side could still fill (the early draw's second half).
    bool NoLineLeft() const { return live_[0] == 0 && live_[1] == 0; }
    // The referee's early draw: at most 30 % empty and no line left.
    bool IsEarlyDraw() const;

    // A static value of the position for `side`: the side's open windows weighed by their
    // stones, less the opponent's.
    int Evaluate(int side) const;
    // How much a stone on the empty `cell` adds for `side` (attack) and takes from the other
    // side (defence): the windows through it, each weighed by the stones already in it.
    int CellValue(int cell, int side) const;
    // The pattern a stone of `side` on the empty `cell` makes on line `direction` (0 row,
    // 1 column, 2 and 3 the diagonals), kept up to date by every Play and Undo.
    Pattern LineAt(int cell, int side, int direction) const {
        return lines_[side - 1][cell][direction];
    }
    // What a stone of `side` on the empty `cell` makes over its four lines.
    Threat ThreatAt(int cell, int side) const { return threat_[side - 1][cell]; }
    // The line patterns' value of a stone of `side` on the empty `cell`: what it builds and,
    // weighed a little less, what it takes from the opponent.
    int PatternMoveValue(int cell, int side) const;
    // A static value of the position for `side` to move, from the patterns every empty cell
    // offers each side.
    int PatternEvaluate(int side) const;

    // Whether the empty cell touches a stone within `reach` cells in any direction.
    bool Near(int cell, int reach) const;

    // The position's Zobrist key, the side to move included.
    uint64_t Key() const { return keys_[0] ^ TurnKey(); }
    // The smallest of the eight keys: equal for a position and its mirror images.
    uint64_t CanonicalKey() const;
    // Where `cell` goes under symmetry `s` (0 is the identity).
    int Image(int s, int cell) const { return image_[s][cell]; }

private:
    struct Window {
        std::array<uint8_t, 5> cells;
        // The cells just before and after the window on its line, -1 off the board; a stone of
        // the window's side there makes the window's run too long under exactLink.
        int before;
        int after;
        std::array<uint8_t, 2> count;  // stones of side 1 and side 2
    };

    uint64_t TurnKey() const { return toMove_ == 2 ? 0x5DEECE66DA3F1C27ull : 0; }
    int WindowWeight(const Window& w, int side) const;
    int RunThrough(int cell, int side, int dx, int dy) const;
    void BuildWindows();
    void BuildSymmetries();

    MasterRules rules_;
    int cells_;
    int stones_ = 0;
    int toMove_ = 1;
    std::array<uint8_t, kMaxCells> board_{};
    std::vector<Window> windows_;
    std::array<std::vector<uint16_t>, kMaxCells> windowsOf_;
    std::array<int, 2> live_{};  // windows holding no stone of the other side, per side
    std::array<int, 6> weight_{};
    std::array<uint64_t, kSymmetries> keys_{};
    std::array<std::array<uint8_t, kMaxCells>, kSymmetries> image_{};
    std::vector<int> history_;

    // A stone on a cell changes the code of the cells around it on each line: which cell, on
    // which line, and by how much per unit of the stone's state.
    struct Touch {
        uint8_t cell;
        uint8_t direction;
        uint16_t weight;
    };
    void BuildPatternCodes();
    void TouchCodes(int cell, int side, int sign);
    const PatternTable* patterns_;
    const uint8_t* patternData_;
    std::array<std::vector<Touch>, kMaxCells> touches_;
    std::array<std::array<std::array<uint16_t, 4>, kMaxCells>, 2> code_{};
    // The patterns of every cell's lines and what they combine into, per side, read from the
    // table whenever a code changes.
    std::array<std::array<std::array<Pattern, 4>, kMaxCells>, 2> lines_{};
    std::array<std::array<Threat, kMaxCells>, 2> threat_{};
    // Empty cells where each side completes a run: most positions have none.
    std::array<int, 2> fives_{};
    void UpdateLine(int cell, int direction);
    void SetThreat(int side, int cell, Threat threat);
};

// The Zobrist number of `side` on `cell`, fixed for every board.
uint64_t ZobristOf(int cell, int side);

}  // namespace noughts::ai::master
