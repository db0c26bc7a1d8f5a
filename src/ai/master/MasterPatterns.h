#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace noughts::ai::master {

// What a stone on an empty cell makes on one line through it, for a run of k. The names are
// those of five in a row; for a run of k a "four" is k-1 stones with one cell to complete them,
// a "three" k-2 and so on, so the same names serve runs of 3, 4 and 5.
enum class Pattern : uint8_t {
    Dead,       // no run of k through the cell can be completed on this line
    One,        // a run could still be made here, nothing more
    Two,        // one move short of a closed three
    OpenTwo,    // one move short of an open three
    Three,      // one move short of a four (a closed three)
    OpenThree,  // one move short of an open four: the opponent has to answer it
    Four,       // one cell completes the run
    OpenFour,   // two cells complete the run: it cannot be stopped
    Five,       // the run is complete
};
inline constexpr int kPatterns = 9;

// The patterns of every line, read from a table built once per run length and rule: the line
// through a cell is read `Reach()` cells each way, each cell empty, own, or blocked (the
// opponent's stone or off the board), and that neighbourhood coded in base 3 is the table's
// index. Under the exact rule a run of k+1 wins nothing, so the table looks one cell further.
class PatternTable {
public:
    static const PatternTable& For(int link, bool exactLink);

    int Reach() const { return reach_; }
    // The pattern a stone on the line's centre makes; `code` is the base-3 code of the
    // neighbours, nearest first on each side as PlaceValue numbers them.
    Pattern At(uint32_t code) const { return static_cast<Pattern>(table_[code]); }
    const uint8_t* Data() const { return table_.data(); }
    // The weight in a code of the neighbour `offset` cells away (-Reach..Reach, not 0).
    uint32_t PlaceValue(int offset) const { return place_[offset + reach_]; }
    static constexpr uint32_t kOwn = 1;
    static constexpr uint32_t kBlocked = 2;

private:
    PatternTable(int link, bool exactLink);

    int link_;
    bool exactLink_;
    int reach_;
    std::vector<uint32_t> place_;
    std::vector<uint8_t> table_;
};

// What a stone on a cell makes over its four lines together, strongest first.
enum class Threat : uint8_t {
    None,
    Minor,        // builds toward a run
    Three,        // one open three
    Four,         // one four
    DoubleThree,  // two open threes
    FourThree,    // a four and an open three
    DoubleFour,   // an open four or two fours: wins next move
    Five,         // completes the run
};

constexpr Threat Combine(const Pattern (&lines)[4]) {
    int fours = 0;
    int threes = 0;
    bool minor = false;
    for (Pattern p : lines) {
        if (p == Pattern::Five) {
            return Threat::Five;
        }
    }
    for (Pattern p : lines) {
        if (p == Pattern::OpenFour) {
            return Threat::DoubleFour;
        }
        fours += p == Pattern::Four ? 1 : 0;
        threes += p == Pattern::OpenThree ? 1 : 0;
        minor = minor || (p != Pattern::Dead && p != Pattern::Four && p != Pattern::OpenThree);
    }
    if (fours >= 2) {
        return Threat::DoubleFour;
    }
    if (fours == 1) {
        return threes > 0 ? Threat::FourThree : Threat::Four;
    }
    if (threes >= 2) {
        return Threat::DoubleThree;
    }
    if (threes == 1) {
        return Threat::Three;
    }
    return minor ? Threat::Minor : Threat::None;
}

// Every combination of four lines, so a board reads a cell's threat in one look-up.
inline constexpr auto kCombinedThreats = [] {
    std::array<Threat, kPatterns * kPatterns * kPatterns * kPatterns> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const Pattern lines[4] = {static_cast<Pattern>(i / (kPatterns * kPatterns * kPatterns)),
                                  static_cast<Pattern>(i / (kPatterns * kPatterns) % kPatterns),
                                  static_cast<Pattern>(i / kPatterns % kPatterns),
                                  static_cast<Pattern>(i % kPatterns)};
        table[i] = Combine(lines);
    }
    return table;
}();

inline Threat CombineFast(Pattern a, Pattern b, Pattern c, Pattern d) {
    return kCombinedThreats[((static_cast<size_t>(a) * kPatterns + static_cast<size_t>(b)) *
                                 kPatterns +
                             static_cast<size_t>(c)) *
                                kPatterns +
                            static_cast<size_t>(d)];
}

// How much a pattern is worth to the side that can make it, for ordering moves and for the
// static evaluation.
int PatternValue(Pattern pattern);

}  // namespace noughts::ai::master
