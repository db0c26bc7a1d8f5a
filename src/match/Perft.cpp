/*
 * Counts move sequences ply by ply, breadth first, with DataBoard deciding when a match ends. Each
 * ply turns the list of unfinished positions into the next one through a hash table, which merges
 * equal positions and adds up the number of ways to reach them. Finished sequences go into that
 * ply's counts and are not extended.
 */
#include "match/Perft.h"

#include <array>
#include <bit>
#include <cassert>
#include <utility>

#include "engine/services/Log.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "match/Define.h"

namespace noughts::inline match {

namespace {

// Board contents, two bits a cell.
template <size_t Words>
struct Packed {
    // Cells 0 to 31 lie in the first word, 32 to 63 in the second, and so on. Words must therefore
    // be large enough for size * size cells.
    std::array<uint64_t, Words> words{};

    int32_t Get(int32_t cell) const {
        return static_cast<int32_t>((words[cell / 32] >> (2 * (cell % 32))) & 3u);
    }
    void Set(int32_t cell, int32_t piece) {
        // The bits are only ORed in, so the cell must still be empty. Piece values must fit two
        // bits: cell 33 with piece 2 sets the value 2 at bit 2 of the second word.
        words[cell / 32] |= uint64_t(piece) << (2 * (cell % 32));
    }
    // By hand: the defaulted comparison of std::array goes through memcmp, the walk's hot spot.
    bool operator==(const Packed& o) const {
        for (size_t i = 0; i < Words; ++i) {
            if (words[i] != o.words[i]) {
                return false;
            }
        }
        return true;
    }
    bool IsEmpty() const { return *this == Packed{}; }
};

template <size_t Words>
uint64_t Hash(const Packed<Words>& p) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (uint64_t w : p.words) {
        h ^= w;
        // The finaliser of MurmurHash3: every input bit reaches the low bits the table uses.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
    }
    return h;
}

// The positions of one ply with the number of sequences reaching each: an open-addressing table
// (the all-empty board never occurs after the first move, so it marks a free slot).
template <size_t Words>
class Layer {
public:
    using Key = Packed<Words>;

    // A power of two lets a mask replace the modulo when slots are chosen. For 2 expected keys, 2
    // + 1 + 16 = 19 is rounded up to 32 slots.
    explicit Layer(size_t expected) { Resize(std::bit_ceil(expected + expected / 2 + 16)); }

    void Add(const Key& key, uint64_t ways) {
        // Keeps at least a quarter of the slots free, so the probing below always meets a free
        // slot and ends. With 32 slots the table doubles before a 25th key is added.
        if ((size_ + 1) * 4 > slots_.size() * 3) {
            Grow();
        }
        size_t i = Hash(key) & (slots_.size() - 1);
        while (!slots_[i].key.IsEmpty() && !(slots_[i].key == key)) {
            i = (i + 1) & (slots_.size() - 1);
        }
        if (slots_[i].key.IsEmpty()) {
            slots_[i].key = key;
            ++size_;
        }
        // A key already present only gains ways: O on 0, X on 4, O on 8 and the same with the O
        // moves swapped share one entry with 2 ways.
        slots_[i].ways += ways;
    }

    size_t size() const { return size_; }

    template <typename F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_) {
            if (!slot.key.IsEmpty()) {
                f(slot.key, slot.ways);
            }
        }
    }

private:
    struct Slot {
        Key key;
        uint64_t ways = 0;
    };

    void Resize(size_t capacity) {
        slots_.assign(capacity, Slot{});
        size_ = 0;
    }
    // Keys must be added anew because their slots depend on the capacity. Resize sets size_ to
    // zero and Add counts it up again; the doubled table is at most about three eighths full, so
    // this never grows it a second time.
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        Resize(old.size() * 2);
        for (const Slot& slot : old) {
            if (!slot.key.IsEmpty()) {
                Add(slot.key, slot.ways);
            }
        }
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

// Restores the log's state when the walk ends.
class MutedLog {
public:
    MutedLog() : was_(engine::Log::Enabled()) { engine::Log::SetEnabled(false); }
    ~MutedLog() { engine::Log::SetEnabled(was_); }
    MutedLog(const MutedLog&) = delete;
    MutedLog& operator=(const MutedLog&) = delete;

private:
    bool was_;
};

// Needs Words * 32 >= size * size. The zero key stands for the empty board, which relies on the
// empty piece being 0.
template <size_t Words>
std::vector<PerftPly> Walk(int32_t size, int32_t link, int32_t depth) {
    using Key = Packed<Words>;

    const DataLevel level(size, link);
    const int32_t cells = size * size;
    DataBoard board;
    std::vector<int32_t> position(static_cast<size_t>(cells));

    std::vector<PerftPly> result;
    // Positions still in play, with the number of sequences reaching each; the first ply
    // starts from the empty board alone.
    std::vector<std::pair<Key, uint64_t>> current{{Key{}, 1}};
    for (int32_t ply = 1; ply <= depth; ++ply) {
        // Once no position is left in play, the remaining plies still get an entry, with zero
        // counts.
        PerftPly counts;
        counts.ply = ply;
        const int32_t side = ply % 2 == 1 ? Define::Pieces::O : Define::Pieces::X;
        Layer<Words> next(current.size() * 2);
        for (const auto& [key, ways] : current) {
            for (int32_t c = 0; c < cells; ++c) {
                position[static_cast<size_t>(c)] = key.Get(c);
            }
            for (int32_t cell = 0; cell < cells; ++cell) {
                if (position[static_cast<size_t>(cell)] != Define::Pieces::empty) {
                    continue;
                }
                // PlayStep changes the board, so the position is set up again for each move tried.
                board.StartFromPosition(level, position);
                board.PlayStep(side, cell);
                // All orders that lead to this position are counted at once: a position with 2
                // ways and 5 free cells adds 10 sequences.
                counts.sequences += ways;
                if (!board.isEnd) {
                    Key child = key;
                    child.Set(cell, side);
                    next.Add(child, ways);
                } else if (board.winSide == Define::Pieces::O) {
                    counts.firstWins += ways;
                } else if (board.winSide == Define::Pieces::X) {
                    counts.secondWins += ways;
                } else {
                    counts.draws += ways;
                }
            }
        }
        result.push_back(counts);
        // The table was sized from this list, but no longer reads it, so the list can be refilled
        // for the next ply.
        current.clear();
        current.reserve(next.size());
        next.ForEach([&](const Key& k, uint64_t w) { current.emplace_back(k, w); });
    }
    return result;
}

}  // namespace

std::vector<PerftPly> Perft(int32_t size, int32_t link, int32_t depth) {
    assert(DataLevel(size, link).IsPlayable() && "perft needs a board side 3-9 and a run 3-5");
    MutedLog muted;
    // Boards up to 5x5 (25 cells) fit one word, which makes keys cheaper to hash and compare. The
    // largest, 9x9, needs 162 bits and so three words.
    if (size * size <= 32) {
        return Walk<1>(size, link, depth);
    }
    return Walk<3>(size, link, depth);
}

}  // namespace noughts::match
