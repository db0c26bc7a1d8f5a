/*
 * Holds a board whose derived data follow each stone, so a search can play and take back moves
 * without rescanning. Play and Undo adjust window counts, the live-window counters and eight
 * Zobrist keys, then pass the change through the pattern codes to the line patterns, threats and
 * five counters of the empty cells nearby. The constructor prepares the tables these updates walk
 * through. Undo has to reverse Play strictly last in, first out, because the patterns of occupied
 * cells are left as they were when the cell was filled.
 */
#include "ai/master/MasterBoard.h"

#include <algorithm>
#include <cassert>

namespace noughts::ai::master {

namespace {

// Each step can be inverted, so different inputs give different numbers.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The index here is the `direction` of LineAt. Each axis is listed in one sense only, so
// BuildWindows meets a window once; code that needs the other sense negates the step.
constexpr int kDirections[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};

}  // namespace

// Sides are 1 and 2, so cell * 3 + side differs for every pair: cell 0 gives 1 and 2, cell 1 gives
// 4 and 5.
uint64_t ZobristOf(int cell, int side) {
    return SplitMix(static_cast<uint64_t>(cell * 3 + side));
}

// `patternData_` is read through `patterns_`, which works because the class declares `patterns_`
// first; keep that order.
MasterBoard::MasterBoard(const MasterRules& rules)
    : rules_(rules),
      cells_(rules.size * rules.size),
      patterns_(&PatternTable::For(rules.link, rules.exactLink)),
      patternData_(patterns_->Data()) {
    assert(rules.size >= 3 && rules.size <= 9 && rules.link >= 3 && rules.link <= 5 &&
           rules.link <= rules.size &&
           "the master engine plays boards of 3 to 9 and runs of 3 to 5");
    // A window's stones weigh by powers of eight, so one more stone outweighs every window of
    // one stone fewer that a cell can share.
    int w = 1;
    // With a link of 5 the weights for one to four stones are 1, 8, 64 and 512. Entry 0 and the
    // entry for a full window stay 0.
    for (int c = 1; c < rules_.link; ++c) {
        weight_[c] = w;
        w *= 8;
    }
    BuildWindows();
    BuildSymmetries();
    BuildPatternCodes();
    history_.reserve(kMaxCells);
}

// A code sums, over the neighbours on one line, the place value of each offset times that
// neighbour's state. The cell's own content is left out, so a stone never alters the codes of the
// cell it stands on.
void MasterBoard::BuildPatternCodes() {
    const int n = rules_.size;
    const int reach = patterns_->Reach();
    auto inside = [n](int x, int y) { return x >= 0 && x < n && y >= 0 && y < n; };
    for (int cell = 0; cell < cells_; ++cell) {
        const int x = cell % n;
        const int y = cell / n;
        for (int d = 0; d < 4; ++d) {
            const auto [dx, dy] = kDirections[d];
            for (int offset = -reach; offset <= reach; ++offset) {
                if (offset == 0) {
                    continue;
                }
                const int nx = x + dx * offset;
                const int ny = y + dy * offset;
                const auto weight = static_cast<uint16_t>(patterns_->PlaceValue(offset));
                if (!inside(nx, ny)) {
                    // Off the board blocks both sides alike.
                    for (auto& codes : code_) {
                        codes[cell][d] =
                            static_cast<uint16_t>(codes[cell][d] + weight * PatternTable::kBlocked);
                    }
                    continue;
                }
                // The neighbour at `offset` is touched by a stone there: this cell's code.
                touches_[ny * n + nx].push_back(
                    Touch{static_cast<uint8_t>(cell), static_cast<uint8_t>(d), weight});
            }
        }
    }
    // The lines start zeroed, so the patterns of the empty board must be read once before any
    // Play.
    for (int cell = 0; cell < cells_; ++cell) {
        for (int d = 0; d < 4; ++d) {
            UpdateLine(cell, d);
        }
    }
}

// `sign` is 1 to place and -1 to lift. A stone is kOwn in its side's codes and kBlocked in the
// other's. The casts wrap modulo 65536, so lifting restores exactly the code from before.
void MasterBoard::TouchCodes(int cell, int side, int sign) {
    auto& own = code_[side - 1];
    auto& other = code_[Other(side) - 1];
    for (const Touch& t : touches_[cell]) {
        own[t.cell][t.direction] =
            static_cast<uint16_t>(own[t.cell][t.direction] + sign * t.weight * PatternTable::kOwn);
        other[t.cell][t.direction] = static_cast<uint16_t>(
            other[t.cell][t.direction] + sign * t.weight * PatternTable::kBlocked);
        // An occupied cell's patterns are read again only once it is empty, and Undo empties
        // cells in the reverse order of Play: by then its codes are what they were when it was
        // filled, and so are the patterns kept from that time.
        if (board_[t.cell] == kEmpty) {
            UpdateLine(t.cell, t.direction);
        }
    }
}

void MasterBoard::UpdateLine(int cell, int direction) {
    for (int side : {1, 2}) {
        auto& lines = lines_[side - 1][cell];
        const auto pattern = static_cast<Pattern>(patternData_[code_[side - 1][cell][direction]]);
        // Most stones leave the pattern of a cell a few steps away as it was.
        if (pattern != lines[direction]) {
            lines[direction] = pattern;
            // The threat combines all four lines, so one changed line means combining them again.
            SetThreat(side, cell, CombineFast(lines[0], lines[1], lines[2], lines[3]));
        }
    }
}

// Adds the new state less the old one to the five counter: a cell that stops being a five
// contributes 0 - 1 = -1. The slot must be overwritten only after that.
void MasterBoard::SetThreat(int side, int cell, Threat threat) {
    Threat& slot = threat_[side - 1][cell];
    if (board_[cell] == kEmpty) {
        fives_[side - 1] += (threat == Threat::Five ? 1 : 0) - (slot == Threat::Five ? 1 : 0);
    }
    slot = threat;
}

namespace {

// What a combination of lines adds on top of the lines' own values: two threats at once are
// worth far more than either.
int ThreatBonus(Threat threat) {
    switch (threat) {
        case Threat::Five:
            return 100000;
        case Threat::DoubleFour:
            return 8000;
        case Threat::FourThree:
            return 4000;
        case Threat::DoubleThree:
            return 1500;
        default:
            return 0;
    }
}

}  // namespace

// Attack and defence weigh 4 to 3. By the bonuses alone, making a double four scores 32000 and
// denying one 24000, while taking the opponent's five scores 300000 and so outranks both.
int MasterBoard::PatternMoveValue(int cell, int side) const {
    int attack = ThreatBonus(ThreatAt(cell, side));
    int defence = ThreatBonus(ThreatAt(cell, Other(side)));
    for (int d = 0; d < 4; ++d) {
        attack += PatternValue(LineAt(cell, side, d));
        defence += PatternValue(LineAt(cell, Other(side), d));
    }
    return attack * 4 + defence * 3;
}

// The results for the two sides are not negatives of each other: with 100 on both, either side
// gets (600 - 500) / 4 = 25. Pass the side that is to move.
int MasterBoard::PatternEvaluate(int side) const {
    int own = 0;
    int their = 0;
    for (int cell = 0; cell < cells_; ++cell) {
        if (board_[cell] != kEmpty) {
            continue;
        }
        for (int d = 0; d < 4; ++d) {
            own += PatternValue(LineAt(cell, side, d));
            their += PatternValue(LineAt(cell, Other(side), d));
        }
    }
    // The side to move is a tempo ahead: its patterns count for more.
    return (own * 6 - their * 5) / 4;
}

// Testing the far end is enough, since the cells between two ends on the board are on it too. A 3
// by 3 board with link 3 gets eight windows: three rows, three columns and two diagonals.
void MasterBoard::BuildWindows() {
    const int n = rules_.size;
    const int k = rules_.link;
    auto inside = [n](int x, int y) { return x >= 0 && x < n && y >= 0 && y < n; };
    for (const auto& [dx, dy] : kDirections) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int ex = x + dx * (k - 1);
                const int ey = y + dy * (k - 1);
                if (!inside(ex, ey)) {
                    continue;
                }
                Window window{};
                for (int i = 0; i < k; ++i) {
                    window.cells[i] = static_cast<uint8_t>((y + dy * i) * n + x + dx * i);
                }
                // On a board of size 5 with link 3, the row window over cells 1, 2, 3 has 0 before
                // it and 4 after it.
                window.before = inside(x - dx, y - dy) ? (y - dy) * n + x - dx : -1;
                window.after = inside(ex + dx, ey + dy) ? (ey + dy) * n + ex + dx : -1;
                const auto index = static_cast<uint16_t>(windows_.size());
                windows_.push_back(window);
                for (int i = 0; i < k; ++i) {
                    windowsOf_[window.cells[i]].push_back(index);
                }
            }
        }
    }
    // On an empty board every window is still open to both sides.
    live_ = {static_cast<int>(windows_.size()), static_cast<int>(windows_.size())};
}

// Bits 1 and 2 of `s` mirror x and y, and bit 4 swaps the axes afterwards. On a 3 by 3 board cell
// 0 goes to 2 under s = 1 and to 6 under s = 5.
void MasterBoard::BuildSymmetries() {
    const int n = rules_.size;
    for (int s = 0; s < kSymmetries; ++s) {
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                int a = x;
                int b = y;
                if (s & 1) {
                    a = n - 1 - a;
                }
                if (s & 2) {
                    b = n - 1 - b;
                }
                if (s & 4) {
                    std::swap(a, b);
                }
                image_[s][y * n + x] = static_cast<uint8_t>(b * n + a);
            }
        }
    }
}

void MasterBoard::Play(int cell, int side) {
    assert(cell >= 0 && cell < cells_ && board_[cell] == kEmpty && "a move goes to an empty cell");
    // The five counters cover empty cells only, so the cell being filled leaves the count of both
    // sides.
    for (int s : {1, 2}) {
        fives_[s - 1] -= threat_[s - 1][cell] == Threat::Five ? 1 : 0;
    }
    board_[cell] = static_cast<uint8_t>(side);
    ++stones_;
    history_.push_back(cell);
    for (uint16_t index : windowsOf_[cell]) {
        Window& w = windows_[index];
        // The window no longer holds a run the other side could complete.
        if (w.count[side - 1]++ == 0) {
            --live_[Other(side) - 1];
        }
    }
    // Key `s` belongs to the board as seen under symmetry `s`, so the stone enters each key at its
    // image.
    for (int s = 0; s < kSymmetries; ++s) {
        keys_[s] ^= ZobristOf(image_[s][cell], side);
    }
    TouchCodes(cell, side, 1);
    toMove_ = Other(side);
}

void MasterBoard::Undo() {
    assert(!history_.empty() && "Undo follows a Play");
    const int cell = history_.back();
    history_.pop_back();
    const int side = board_[cell];
    board_[cell] = kEmpty;
    // The kept threats date from when this cell was filled; they hold again because every later
    // stone has already been lifted.
    for (int s : {1, 2}) {
        fives_[s - 1] += threat_[s - 1][cell] == Threat::Five ? 1 : 0;
    }
    --stones_;
    for (uint16_t index : windowsOf_[cell]) {
        Window& w = windows_[index];
        if (--w.count[side - 1] == 0) {
            ++live_[Other(side) - 1];
        }
    }
    // XOR with the same number a second time cancels it.
    for (int s = 0; s < kSymmetries; ++s) {
        keys_[s] ^= ZobristOf(image_[s][cell], side);
    }
    TouchCodes(cell, side, -1);
    // The turn returns to the side whose stone was lifted, whatever SetToMove had set before that
    // Play.
    toMove_ = side;
}

// Starts at 1 without reading the cell itself, then walks both ways until another content or the
// edge.
int MasterBoard::RunThrough(int cell, int side, int dx, int dy) const {
    const int n = rules_.size;
    const int x0 = cell % n;
    const int y0 = cell / n;
    int run = 1;
    for (int sign : {1, -1}) {
        int x = x0 + sign * dx;
        int y = y0 + sign * dy;
        while (x >= 0 && x < n && y >= 0 && y < n && board_[y * n + x] == side) {
            ++run;
            x += sign * dx;
            y += sign * dy;
        }
    }
    return run;
}

bool MasterBoard::WinsAt(int cell, int side) const {
    for (const auto& [dx, dy] : kDirections) {
        const int run = RunThrough(cell, side, dx, dy);
        // With link 5, a run of six wins only when `exactLink` is off; when it is on, another
        // direction may still win.
        if (rules_.exactLink ? run == rules_.link : run >= rules_.link) {
            return true;
        }
    }
    return false;
}

bool MasterBoard::WouldWin(int cell, int side) const {
    // RunThrough counts the cell itself as the side's stone.
    return WinsAt(cell, side);
}

bool MasterBoard::HasWinner() const {
    for (const Window& w : windows_) {
        for (int side : {1, 2}) {
            // A full window may be part of a longer run, which `exactLink` rejects, so WinsAt
            // measures the whole run.
            if (w.count[side - 1] == rules_.link && WinsAt(w.cells[0], side)) {
                return true;
            }
        }
    }
    return false;
}

// Cells come out in ascending order, and `out` needs room for `max` of them. The counter spares
// the scan when there is no five.
int MasterBoard::WinningCells(int side, int* out, int max) const {
    // A cell completes a run exactly when one of its lines' patterns is a five.
    const auto& threat = threat_[side - 1];
    int found = 0;
    if (fives_[side - 1] == 0) {
        return 0;
    }
    for (int cell = 0; cell < cells_ && found < max; ++cell) {
        if (board_[cell] == kEmpty && threat[cell] == Threat::Five) {
            out[found++] = cell;
        }
    }
    return found;
}

// Looks for windows with exactly link - 2 stones of the side, three when the link is 5, and takes
// both of their empty cells. Overlapping windows share cells, so `seen` keeps a cell from being
// listed twice.
int MasterBoard::FourMakers(int side, int* out, int max) const {
    const int k = rules_.link;
    std::array<bool, kMaxCells> seen{};
    int found = 0;
    for (const Window& w : windows_) {
        if (w.count[side - 1] != k - 2 || w.count[Other(side) - 1] != 0) {
            continue;
        }
        for (int i = 0; i < k && found < max; ++i) {
            const int cell = w.cells[i];
            if (board_[cell] == kEmpty && !seen[cell]) {
                seen[cell] = true;
                out[found++] = cell;
            }
        }
    }
    return found;
}

// On a 3 by 3 board two empty cells (0.22) pass and three (0.33) do not. `rules_.earlyDraw` is not
// consulted here, so the caller has to.
bool MasterBoard::IsEarlyDraw() const {
    const float emptyShare = static_cast<float>(Empties()) / static_cast<float>(cells_);
    return emptyShare <= 0.3f && NoLineLeft();
}

int MasterBoard::WindowWeight(const Window& w, int side) const {
    if (w.count[Other(side) - 1] != 0) {
        return 0;
    }
    // A stone of the side right beside the window would make the filled run longer than `link`,
    // which wins nothing here.
    if (rules_.exactLink && ((w.before >= 0 && board_[w.before] == side) ||
                             (w.after >= 0 && board_[w.after] == side))) {
        return 0;
    }
    return weight_[w.count[side - 1]];
}

// Swapping the sides negates the score. Completed windows add nothing, so a finished game has to
// be detected with WinsAt or HasWinner.
int MasterBoard::Evaluate(int side) const {
    int score = 0;
    for (const Window& w : windows_) {
        if (w.count[side - 1] < rules_.link && w.count[Other(side) - 1] < rules_.link) {
            score += WindowWeight(w, side) - WindowWeight(w, Other(side));
        }
    }
    return score;
}

int MasterBoard::CellValue(int cell, int side) const {
    int attack = 0;
    int defence = 0;
    for (uint16_t index : windowsOf_[cell]) {
        const Window& w = windows_[index];
        // A stone raises the side's window by one weight step and kills the opponent's.
        const int own = WindowWeight(w, side);
        const int their = WindowWeight(w, Other(side));
        // With link 5, a window holding two own stones adds 64 - 8 + 1 = 57. One that this stone
        // completes uses 1 << 20, far above the 512 for blocking a window of four.
        if (w.count[Other(side) - 1] == 0) {
            attack +=
                (w.count[side - 1] + 1 < rules_.link ? weight_[w.count[side - 1] + 1] : 1 << 20) -
                own + 1;
        }
        if (w.count[side - 1] == 0) {
            defence += their;
        }
    }
    return attack + defence;
}

// Scans a square clipped to the board: from a corner, a reach of 2 covers 3 by 3 cells.
bool MasterBoard::Near(int cell, int reach) const {
    const int n = rules_.size;
    const int x0 = cell % n;
    const int y0 = cell / n;
    for (int y = std::max(0, y0 - reach); y <= std::min(n - 1, y0 + reach); ++y) {
        for (int x = std::max(0, x0 - reach); x <= std::min(n - 1, x0 + reach); ++x) {
            if (board_[y * n + x] != kEmpty) {
                return true;
            }
        }
    }
    return false;
}

// The turn is mixed in after the minimum is taken, so the stones alone decide which image is
// chosen.
uint64_t MasterBoard::CanonicalKey() const {
    return *std::min_element(keys_.begin(), keys_.end()) ^ TurnKey();
}

}  // namespace noughts::ai::master
