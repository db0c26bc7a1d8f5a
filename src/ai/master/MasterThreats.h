#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ai/master/MasterBoard.h"

namespace noughts::ai::master {

// The threat-space search: whether the side to move wins by a sequence of threats the opponent
// must answer every time. With fours only (VCF) each threat leaves one reply, the cell that
// blocks the four. With threes as well (VCT) an open three leaves the opponent its defence set:
// the cells where the attacker would make an open four, the cells that open four would
// complete, and the opponent's own fours (a counter-four gains a tempo); every one of them is
// searched, so a proof holds against any defence. What the search cannot prove it answers
// "no": a "yes" is a win, a "no" only that none was found.
//
// After L. V. Allis's threat-space search (1994); the defence set is ours, tested against the
// game's own exact solver.
class MasterThreats {
public:
    explicit MasterThreats(const MasterRules& rules);

    // Whether the side to move wins by continuous fours within `moves` of its own moves. The
    // first move of the win is in WinningMove().
    bool Vcf(MasterBoard& board, int moves);
    // Whether it wins by threes and fours within `moves` of its own moves.
    bool Vct(MasterBoard& board, int moves);
    int WinningMove() const { return winningMove_; }

    // While on, the searches mark every cell of a win they prove (the attacker's moves, the
    // defences answered, the cells that complete the runs): a stone of the defender elsewhere
    // that makes no new four of its own cannot refute the win. Proofs are then searched out in
    // full, not read from the table.
    // Turning it on forgets the last proof's cells.
    void SetRecording(bool on) {
        if (on && !recording_) {
            proof_.clear();
        }
        recording_ = on;
    }
    bool InProof(int cell) const {
        return std::find(proof_.begin(), proof_.end(), cell) != proof_.end();
    }

    // Limits of the next searches: the search is abandoned (answering "no") once `stop` says so,
    // which is asked every few hundred nodes, or once `maxNodes` (when above 0) are spent.
    void SetStop(std::function<bool()> stop) { stop_ = std::move(stop); }
    void SetNodeLimit(uint64_t maxNodes) { maxNodes_ = maxNodes; }
    uint64_t Nodes() const { return nodes_; }
    bool Stopped() const { return stopped_; }
    void ClearStop() { stopped_ = false; }

    // The cells where the side to move can answer the opponent's threat of an open four (the
    // opponent's open three): the cells that make it an open four, the cells that open four
    // would complete, and the side to move's own fours. Empty when there is no such threat.
    static int ThreeDefences(MasterBoard& board, int* out);

private:
    struct Entry {
        uint64_t key = 0;
        int8_t moves = -1;  // failed with this many moves left; 127 for a proved win
        int8_t move = -1;
    };

    bool Attack(MasterBoard& board, int moves, bool threes, int ply);
    bool Defend(MasterBoard& board, int moves, bool threes, int ply);
    bool Stop();
    // The attacker's threat moves, strongest first.
    int ThreatMoves(const MasterBoard& board, int side, bool threes, int* out) const;

    MasterRules rules_;
    std::vector<Entry> table_;
    std::function<bool()> stop_;
    uint64_t maxNodes_ = 0;
    uint64_t nodes_ = 0;
    bool stopped_ = false;
    int winningMove_ = -1;
    bool recording_ = false;
    // The cells of the proof so far; a branch that fails takes its own cells back.
    std::vector<uint8_t> proof_;
    void Mark(int cell) {
        if (recording_) {
            proof_.push_back(static_cast<uint8_t>(cell));
        }
    }
    void TakeBack(size_t marks) {
        if (recording_) {
            proof_.resize(marks);
        }
    }
};

}  // namespace noughts::ai::master
