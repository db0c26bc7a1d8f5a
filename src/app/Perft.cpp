/*
 * Counts move sequences, wins and draws ply by ply, playing each move through the real match
 * board. Walk goes breadth first: a layer maps each unfinished position to the number of sequences
 * that reach it, so a position reached in several orders is expanded once and counted with its
 * weight. Perft picks the key size for the board and mutes the log for the duration of the walk.
 */
#include "app/Perft.h"

#include <array>
#include <cassert>
#include <unordered_map>
#include <utility>

#include "engine/services/Log.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "match/Define.h"

namespace noughts::app {

namespace {

// Board contents, two bits a cell.
template <size_t Words>
struct Packed {
    std::array<uint64_t, Words> words{};

    int32_t Get(int32_t cell) const {
        // Cell 33 lies in word 1 at bits 2 and 3: 33 / 32 is 1, and 2 * (33 % 32) is 2.
        return static_cast<int32_t>((words[cell / 32] >> (2 * (cell % 32))) & 3u);
    }
    void Set(int32_t cell, int32_t piece) {
        // Bits are only ORed in, so the cell must still be empty and the piece must fit in two
        // bits.
        words[cell / 32] |= uint64_t(piece) << (2 * (cell % 32));
    }
    bool operator==(const Packed&) const = default;
};

template <size_t Words>
struct PackedHash {
    // Different boards may share a hash; operator== then keeps them apart in the map.
    size_t operator()(const Packed<Words>& p) const {
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (uint64_t w : p.words) {
            h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
            h ^= h >> 33;
        }
        return static_cast<size_t>(h);
    }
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

template <size_t Words>
std::vector<PerftPly> Walk(int32_t size, int32_t link, int32_t depth) {
    using Key = Packed<Words>;
    using Layer = std::unordered_map<Key, uint64_t, PackedHash<Words>>;

    const DataLevel level(size, link);
    const int32_t cells = size * size;
    DataBoard board;
    std::vector<int32_t> position(static_cast<size_t>(cells));

    std::vector<PerftPly> result;
    Layer current{{Key{}, 1}};  // positions still in play, with the sequences reaching them
    for (int32_t ply = 1; ply <= depth; ++ply) {
        PerftPly counts;
        counts.ply = ply;
        // O moves on odd plies and X on even ones, so the side never has to be part of the key.
        const int32_t side = ply % 2 == 1 ? Define::Pieces::O : Define::Pieces::X;
        Layer next;
        next.reserve(current.size() * 2);
        for (const auto& [key, ways] : current) {
            for (int32_t c = 0; c < cells; ++c) {
                position[static_cast<size_t>(c)] = key.Get(c);
            }
            for (int32_t cell = 0; cell < cells; ++cell) {
                if (position[static_cast<size_t>(cell)] != Define::Pieces::empty) {
                    continue;
                }
                // The one board is reused, so each candidate move has to start again from the
                // parent position.
                board.StartFromPosition(level, position);
                board.PlayStep(side, cell);
                counts.sequences += ways;
                if (!board.isEnd) {
                    Key child = key;
                    child.Set(cell, side);
                    // Merges move orders: O at 0, X at 4, O at 8 and O at 8, X at 4, O at 0 make
                    // one key with 2 ways.
                    next[child] += ways;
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
        // Finished games are not carried over. Once the layer is empty, the remaining plies still
        // get entries, with zero counts.
        current = std::move(next);
    }
    return result;
}

}  // namespace

std::vector<PerftPly> Perft(int32_t size, int32_t link, int32_t depth) {
    assert(DataLevel(size, link).IsPlayable() && "perft needs a board side 3-9 and a run 3-5");
    MutedLog muted;
    // A word holds 32 cells, so sides up to 5 (25 cells) fit in one, while side 9 has 81 cells and
    // needs three.
    if (size * size <= 32) {
        return Walk<1>(size, link, depth);
    }
    return Walk<3>(size, link, depth);
}

}  // namespace noughts::app
