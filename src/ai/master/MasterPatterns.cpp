/*
 * Works out in advance what a stone makes on a line for every possible neighbourhood, so that play
 * needs only a table look-up. PatternTable's constructor counts through all base-3 codes, unpacks
 * each into cells and has LineClassifier name the pattern by adding own stones recursively.
 * PatternTable::For builds one table per run length and rule under a lock and hands out the same
 * one afterwards.
 */
#include "ai/master/MasterPatterns.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <mutex>

namespace noughts::ai::master {

namespace {

// These are also the base-3 digits of a code, so own and blocked must equal PatternTable::kOwn and
// kBlocked.
constexpr uint8_t kEmptyCell = 0;
constexpr uint8_t kOwnCell = 1;
constexpr uint8_t kBlockedCell = 2;

// One line around a centre cell, classified by playing it out: a stone that completes the run
// is a five, one whose line then has two completing cells an open four, and so on down, each
// level one stone short of the level above it.
class LineClassifier {
public:
    LineClassifier(int link, bool exactLink, int reach)
        : link_(link), exactLink_(exactLink), reach_(reach), length_(2 * reach + 1) {
        int states = 1;
        for (int i = 0; i < length_; ++i) {
            states *= 3;
        }
        // One slot for each way to fill the line, with -1 for not yet classified. The longest
        // line, a run of 5 under the exact rule, has 11 cells, which is the size of the cell
        // arrays.
        memo_.assign(static_cast<size_t>(states), -1);
    }

    // The pattern of the line `cells` (centre already own).
    Pattern Classify(std::array<uint8_t, 11>& cells) {
        const size_t code = Code(cells);
        // The same stones can be reached in many orders; the memo classifies each arrangement
        // once. The recursion ends because every step fills an empty cell.
        if (memo_[code] >= 0) {
            return static_cast<Pattern>(memo_[code]);
        }
        const Pattern p = Level(cells);
        memo_[code] = static_cast<int8_t>(p);
        return p;
    }

private:
    // Reads the line from left to right with the centre included, unlike the table's codes, which
    // leave it out and count outward.
    size_t Code(const std::array<uint8_t, 11>& cells) const {
        size_t code = 0;
        for (int i = 0; i < length_; ++i) {
            code = code * 3 + cells[i];
        }
        return code;
    }

    bool Wins(const std::array<uint8_t, 11>& cells) const {
        // Starts at 1 for the centre stone, so only runs through the centre count. With a link of
        // 5, six in a row wins under the plain rule but not the exact one.
        int run = 1;
        for (int i = reach_ + 1; i < length_ && cells[i] == kOwnCell; ++i) {
            ++run;
        }
        for (int i = reach_ - 1; i >= 0 && cells[i] == kOwnCell; --i) {
            ++run;
        }
        return exactLink_ ? run == link_ : run >= link_;
    }

    bool AnyOpenWindow(const std::array<uint8_t, 11>& cells) const {
        for (int start = reach_ - (link_ - 1); start <= reach_; ++start) {
            if (start < 0 || start + link_ > length_) {
                continue;
            }
            bool open = true;
            for (int i = start; i < start + link_; ++i) {
                open = open && cells[i] != kBlockedCell;
            }
            if (open) {
                return true;
            }
        }
        return false;
    }

    Pattern Level(std::array<uint8_t, 11>& cells) {
        if (Wins(cells)) {
            return Pattern::Five;
        }
        // A run through the centre reaches at most link - 1 cells away. Under the exact rule the
        // line is one cell longer each way; that outer cell is never filled, but Wins reads it to
        // spot an overlong run.
        const int lo = std::max(0, reach_ - (link_ - 1));
        const int hi = std::min(length_ - 1, reach_ + (link_ - 1));
        int completing = 0;
        for (int i = lo; i <= hi; ++i) {
            if (cells[i] == kEmptyCell) {
                cells[i] = kOwnCell;
                completing += Wins(cells) ? 1 : 0;
                cells[i] = kEmptyCell;
            }
        }
        // For a run of 4, three stones with both ends empty have two completing cells, an open
        // four; with one end blocked only one remains, a four.
        if (completing >= 2) {
            return Pattern::OpenFour;
        }
        if (completing == 1) {
            return Pattern::Four;
        }
        Pattern best = Pattern::Dead;
        for (int i = lo; i <= hi; ++i) {
            if (cells[i] == kEmptyCell) {
                cells[i] = kOwnCell;
                best = std::max(best, Classify(cells));
                cells[i] = kEmptyCell;
            }
        }
        // The best line one more stone can give is lowered by one step. For a run of 4, two
        // adjacent stones with room around them can become an open four, so they are an open
        // three.
        switch (best) {
            case Pattern::OpenFour:
                return Pattern::OpenThree;
            case Pattern::Four:
                return Pattern::Three;
            case Pattern::OpenThree:
                return Pattern::OpenTwo;
            case Pattern::Three:
                return Pattern::Two;
            // Lines still further from a run land here; a lone stone on an empty line for a run of
            // 5 has OpenTwo as its best and becomes One.
            default:
                return AnyOpenWindow(cells) ? Pattern::One : Pattern::Dead;
        }
    }

    int link_;
    bool exactLink_;
    int reach_;
    int length_;
    std::vector<int8_t> memo_;
};

}  // namespace

PatternTable::PatternTable(int link, bool exactLink)
    : link_(link), exactLink_(exactLink), reach_(exactLink ? link : link - 1) {
    assert(link >= 3 && link <= 5 && "runs of 3 to 5");
    place_.assign(static_cast<size_t>(2 * reach_ + 1), 0);
    uint32_t weight = 1;
    // Weights alternate outward: offset -1 gets 1, +1 gets 3, -2 gets 9, +2 gets 27. After the
    // loop `weight` is the number of codes, hence the table's size.
    for (int offset = 1; offset <= reach_; ++offset) {
        place_[static_cast<size_t>(reach_ - offset)] = weight;
        weight *= 3;
        place_[static_cast<size_t>(reach_ + offset)] = weight;
        weight *= 3;
    }
    LineClassifier classifier(link_, exactLink_, reach_);
    table_.resize(weight);
    std::array<uint8_t, 11> cells{};
    for (uint32_t code = 0; code < weight; ++code) {
        cells.fill(kEmptyCell);
        cells[static_cast<size_t>(reach_)] = kOwnCell;
        for (int offset = -reach_; offset <= reach_; ++offset) {
            if (offset != 0) {
                // Takes one digit out of the code: code 5 gives 5 / 1 % 3 = 2, blocked on the
                // left, and 5 / 3 % 3 = 1, own on the right.
                cells[static_cast<size_t>(reach_ + offset)] =
                    static_cast<uint8_t>(code / PlaceValue(offset) % 3);
            }
        }
        table_[code] = static_cast<uint8_t>(classifier.Classify(cells));
    }
}

const PatternTable& PatternTable::For(int link, bool exactLink) {
    // Built on first use, shared by every board and thread of the run.
    static std::array<std::unique_ptr<PatternTable>, 12> tables;
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    // Links 3 to 5 with either rule use slots 6 to 11. The lock is held while a table is built, so
    // a second thread waits for it and does not build its own.
    auto& table = tables[static_cast<size_t>(link * 2 + (exactLink ? 1 : 0))];
    if (!table) {
        // The constructor is private, so std::make_unique could not call it.
        table.reset(new PatternTable(link, exactLink));
    }
    return *table;
}

int PatternValue(Pattern pattern) {
    // Indexed by Pattern, so the order must follow the enum. Two fours add up to 90, well below
    // the 300 of one open four.
    static constexpr std::array<int, kPatterns> kValues{0, 1, 3, 8, 10, 40, 45, 300, 2000};
    return kValues[static_cast<size_t>(pattern)];
}

}  // namespace noughts::ai::master
