/*
 * Proves a win by continuous threats with two functions that call each other: Attack needs one
 * threat that wins, Defend needs every listed reply to lose. Both play on the caller's board and
 * undo each move before returning, so the position comes back as it was. Attack keeps its results
 * in table_, and proof_ grows as the recursion unwinds from a win. Once stopped_ is set, each
 * search answers no until ClearStop is called.
 */
#include "ai/master/MasterThreats.h"

#include <algorithm>
#include <array>

namespace noughts::ai::master {

namespace {

// A power of two, so masking a key with the size minus one gives its slot.
constexpr size_t kThreatTableSize = size_t{1} << 16;
constexpr int8_t kProved = 127;
// Keeps the searches with and without threes apart in the one table.
constexpr uint64_t kThreesSalt = 0x9E3779B97F4A7C15ull;

}  // namespace

MasterThreats::MasterThreats(const MasterRules& rules) : rules_(rules), table_(kThreatTableSize) {}

bool MasterThreats::Stop() {
    if (stopped_) {
        return true;
    }
    // nodes_ runs on from one search to the next, so the limit is measured against the running
    // total.
    if (maxNodes_ != 0 && nodes_ >= maxNodes_) {
        stopped_ = true;
    } else if ((nodes_ & 255) == 0 && stop_ && stop_()) {
        stopped_ = true;
    }
    return stopped_;
}

bool MasterThreats::Vcf(MasterBoard& board, int moves) {
    winningMove_ = -1;
    return Attack(board, moves, false, 0);
}

bool MasterThreats::Vct(MasterBoard& board, int moves) {
    winningMove_ = -1;
    return Attack(board, moves, true, 0);
}

int MasterThreats::ThreatMoves(const MasterBoard& board, int side, bool threes, int* out) const {
    std::array<int, MasterBoard::kMaxCells> rank{};
    int count = 0;
    const Threat weakest = threes ? Threat::Three : Threat::Four;
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (board.At(cell) != kEmpty) {
            continue;
        }
        const Threat t = board.ThreatAt(cell, side);
        if (t >= weakest) {
            // The factor ranks by threat level first; the pattern value only orders moves of equal
            // level while it stays below a million.
            rank[cell] = static_cast<int>(t) * 1000000 + board.PatternMoveValue(cell, side);
            out[count++] = cell;
        }
    }
    std::stable_sort(out, out + count, [&](int a, int b) { return rank[a] > rank[b]; });
    return count;
}

int MasterThreats::ThreeDefences(MasterBoard& board, int* out) {
    const int defender = board.ToMove();
    const int attacker = Other(defender);
    std::array<bool, MasterBoard::kMaxCells> seen{};
    int count = 0;
    auto add = [&](int cell) {
        if (!seen[cell]) {
            seen[cell] = true;
            out[count++] = cell;
        }
    };
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (board.At(cell) != kEmpty || board.ThreatAt(cell, attacker) < Threat::DoubleFour) {
            continue;
        }
        add(cell);
        board.Play(cell, attacker);
        int completing[MasterBoard::kMaxCells];
        const int n = board.WinningCells(attacker, completing, MasterBoard::kMaxCells);
        board.Undo();
        // The trial stone was the attacker's although the defender is to move, so the turn is set
        // again explicitly.
        board.SetToMove(defender);
        for (int i = 0; i < n; ++i) {
            add(completing[i]);
        }
    }
    // The defender's own fours are added only after this test, so 0 means there is no open four to
    // answer.
    if (count == 0) {
        return 0;
    }
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (board.At(cell) == kEmpty && board.ThreatAt(cell, defender) >= Threat::Four) {
            add(cell);
        }
    }
    std::array<int, MasterBoard::kMaxCells> value{};
    for (int i = 0; i < count; ++i) {
        value[out[i]] = board.PatternMoveValue(out[i], defender);
    }
    std::stable_sort(out, out + count, [&](int a, int b) { return value[a] > value[b]; });
    return count;
}

bool MasterThreats::Attack(MasterBoard& board, int moves, bool threes, int ply) {
    ++nodes_;
    if (Stop()) {
        return false;
    }
    const int side = board.ToMove();
    int cells[MasterBoard::kMaxCells];
    if (board.WinningCells(side, cells, 1) == 1) {
        if (ply == 0) {
            winningMove_ = cells[0];
        }
        Mark(cells[0]);
        return true;
    }
    int threats[2];
    const int opponentFives = board.WinningCells(Other(side), threats, 2);
    if (opponentFives == 2) {
        return false;
    }
    if (opponentFives == 1) {
        // The block is forced; it keeps the attack only if what the attacker had still stands.
        board.Play(threats[0], side);
        // The forced block does not use up `moves`, so it is followed even at 0; the recursion
        // still ends because every ply fills a cell.
        const bool wins = Defend(board, moves, threes, ply + 1);
        board.Undo();
        if (wins) {
            if (ply == 0) {
                winningMove_ = threats[0];
            }
            Mark(threats[0]);
        }
        return wins;
    }
    if (moves <= 0) {
        return false;
    }
    const uint64_t key = board.Key() ^ (threes ? kThreesSalt : 0);
    Entry& entry = table_[key & (kThreatTableSize - 1)];
    if (entry.key == key) {
        if (entry.moves == kProved && !recording_) {
            if (ply == 0) {
                winningMove_ = entry.move;
            }
            return true;
        }
        if (entry.moves >= moves) {
            return false;
        }
    }
    const int count = ThreatMoves(board, side, threes, cells);
    const size_t marks = proof_.size();
    for (int i = 0; i < count; ++i) {
        board.Play(cells[i], side);
        // Only a chosen threat costs a move. With `moves` at 1, a four that leaves two completing
        // cells is still proved, as Defend sees both with 0 left.
        const bool wins = Defend(board, moves - 1, threes, ply + 1);
        board.Undo();
        // A no given after the stop says nothing about the position, so it must not reach the
        // table as a failure.
        if (stopped_) {
            TakeBack(marks);
            return false;
        }
        if (!wins) {
            TakeBack(marks);
        }
        if (wins) {
            if (ply == 0) {
                winningMove_ = cells[i];
            }
            Mark(cells[i]);
            Entry& slot = table_[key & (kThreatTableSize - 1)];
            slot = Entry{key, kProved, static_cast<int8_t>(cells[i])};
            return true;
        }
    }
    // The slot is overwritten whatever the recursion left in it. A failure stored with 5 moves
    // also answers a later request for 3, while one for 6 is searched again.
    Entry& slot = table_[key & (kThreatTableSize - 1)];
    slot = Entry{key, static_cast<int8_t>(moves), -1};
    return false;
}

bool MasterThreats::Defend(MasterBoard& board, int moves, bool threes, int ply) {
    ++nodes_;
    if (Stop()) {
        return false;
    }
    const int defender = board.ToMove();
    const int attacker = Other(defender);
    int cells[MasterBoard::kMaxCells];
    // This comes before the attacker's threats are counted: a defender who completes a run now
    // refutes even a double threat.
    if (board.WinningCells(defender, cells, 1) == 1) {
        return false;
    }
    const int fives = board.WinningCells(attacker, cells, 2);
    if (fives == 2) {
        Mark(cells[0]);
        Mark(cells[1]);
        return true;
    }
    if (board.Empties() <= 1) {
        return false;
    }
    if (fives == 1) {
        board.Play(cells[0], defender);
        const bool wins = Attack(board, moves, threes, ply + 1);
        board.Undo();
        if (wins) {
            Mark(cells[0]);
        }
        return wins;
    }
    if (!threes) {
        return false;
    }
    const int count = ThreeDefences(board, cells);
    // Without a threat to answer the defender may play anywhere, so nothing is proved.
    if (count == 0) {
        return false;
    }
    const size_t marks = proof_.size();
    for (int i = 0; i < count; ++i) {
        board.Play(cells[i], defender);
        const bool wins = Attack(board, moves, threes, ply + 1);
        board.Undo();
        // One reply that holds refutes the threat, so the cells marked for the replies already
        // beaten are dropped too.
        if (!wins || stopped_) {
            TakeBack(marks);
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        Mark(cells[i]);
    }
    return true;
}

}  // namespace noughts::ai::master
