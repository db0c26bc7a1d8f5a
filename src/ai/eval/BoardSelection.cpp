// The selection operations of Board: candidate lists, cuts to the best values, random picks
// among equally good cells and the detection of critical cells.
#include <algorithm>
#include <climits>
#include <cstddef>

#include "ai/Tile.h"
#include "ai/eval/Board.h"
#include "ai/eval/SortPositionHelper.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {

namespace {

// As a maxDif this can never be exceeded by a count of groups; GetPositionsByLimitations skips the
// cut altogether for it.
constexpr int kNoLimit = INT_MAX;

// The sort is stable, so cells with equal keys stay in their incoming order. A random pick by
// index therefore maps a given draw to the same cell each time.
void SortByKeyDescending(std::vector<Position*>& list, PositionKey key) {
    std::stable_sort(list.begin(), list.end(),
                     [key](const Position* a, const Position* b) { return a->*key > b->*key; });
}

// The longest prefix whose keys equal (within 0.01) the first entry's key.
std::vector<Position*> LeadingRun(const std::vector<Position*>& list, PositionKey key) {
    std::vector<Position*> out;
    if (list.empty()) {
        return out;
    }
    const float first = list[0]->*key;
    for (Position* p : list) {
        if (!Board::IsEq(p->*key, first)) {
            break;
        }
        out.push_back(p);
    }
    return out;
}

// Keeps the entries of the first `maxDif` distinct values (exact comparison) of an ordered list.
// The previous value starts as the negation of a random value, which is always drawn.
void CutToBestValues(std::vector<Position*>& list, PositionKey key, int maxDif) {
    // Drawn even for an empty list, so every call uses up one random value whether or not anything
    // is cut.
    float previous = -engine::Random::Value();
    int groups = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float v = list[i]->*key;
        if (v != previous) {
            ++groups;
            previous = v;
        }
        // With keys 5, 5, 3 and maxDif 1, the third entry opens group 2 and the list is cut to the
        // two fives.
        if (groups > maxDif) {
            list.resize(i);
            return;
        }
    }
}

// Keeps the first trunc((count - 1) * r) entries and the last one.
void CutToLeadingShare(std::vector<Position*>& list, float r) {
    if (r > 0.0f && !list.empty()) {
        const int count = static_cast<int>(list.size());
        const int idx = static_cast<int>(static_cast<float>(count - 1) * r);
        // With 5 entries and r = 0.5, idx is trunc(4 * 0.5) = 2, so entries 2 and 3 go and entries
        // 0, 1 and 4 stay. r must not exceed 1, or the range would run backwards; r = 0 leaves the
        // list whole.
        list.erase(list.begin() + idx, list.begin() + (count - 1));
    }
}

// The list must not be empty, so callers return null before they get here.
Position* RandomEntry(const std::vector<Position*>& list) {
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// Files one direction of a cell under the number of sides its line is open on. A zero cost or any
// other number of ways drops it. The zero test uses the plain cost, while sortValue carries the
// weight used for ranking.
void AddByWays(std::vector<SortPositionHelper>& twoWay, std::vector<SortPositionHelper>& oneWay,
               Position* p, float cost, float sortValue, int ways) {
    if (cost == 0.0f) {
        return;
    }
    if (ways == 2) {
        twoWay.emplace_back(p, sortValue);
    } else if (ways == 1) {
        oneWay.emplace_back(p, sortValue);
    }
}

// A line open on both sides is measured against `open`, one open on a single side against `block`.
// With open = 2 and block = 3, a cost of 2.5 is critical on a two-way line but not on a one-way
// line.
void AppendCritical(std::vector<Position*>& out, Position* p, int ways, float cost, float block,
                    float open) {
    if (ways == 2 && Board::IsFirstEqOrBigger(cost, open)) {
        out.push_back(p);
    } else if (ways == 1 && Board::IsFirstEqOrBigger(cost, block)) {
        out.push_back(p);
    }
}

// Cell is deduced as const or mutable, which lets both overloads share this loop. The pointers
// lead into the board's own cells, in board order, and hold only while those cells stay in place.
template <typename Cell, typename Out>
void CollectEmpty(Cell& cells, Out& out) {
    out.clear();
    for (auto& p : cells) {
        if (p.type == Tile::TYPE_NONE) {
            out.push_back(&p);
        }
    }
}

template <typename Cell, typename Out>
void CollectPlayer(Cell& cells, int playerType, Out& out) {
    out.clear();
    for (auto& p : cells) {
        if (p.type == playerType) {
            out.push_back(&p);
        }
    }
}

}  // namespace

std::vector<Position*> Board::GetEmptyPositions() {
    std::vector<Position*> out;
    GetEmptyPositions(out);
    return out;
}

std::vector<const Position*> Board::GetEmptyPositions() const {
    std::vector<const Position*> out;
    CollectEmpty(m_States, out);
    return out;
}

// Empties `out` before filling it, so a caller can reuse one vector across calls and keep its
// capacity.
void Board::GetEmptyPositions(std::vector<Position*>& out) {
    CollectEmpty(m_States, out);
}

std::vector<Position*> Board::GetPlayerPositions(int playerType) {
    std::vector<Position*> out;
    GetPlayerPositions(playerType, out);
    return out;
}

std::vector<const Position*> Board::GetPlayerPositions(int playerType) const {
    std::vector<const Position*> out;
    CollectPlayer(m_States, playerType, out);
    return out;
}

void Board::GetPlayerPositions(int playerType, std::vector<Position*>& out) {
    CollectPlayer(m_States, playerType, out);
}

// Only empty cells are ranked, highest key first. Nothing is filtered by value, so cells with a
// key of zero are listed too.
std::vector<Position*> Board::GetPositionsBy(PositionKey key) {
    std::vector<Position*> list = GetEmptyPositions();
    SortByKeyDescending(list, key);
    return list;
}

// Scans the whole list instead of stopping at the first mismatch as LeadingRun does. On a list
// sorted by the same key both give the same cells, which is why the random pickers use this one as
// their cross-check.
std::vector<Position*> Board::SelectItemWithBestSameValue(const std::vector<Position*>& items,
                                                          PositionKey value) {
    std::vector<Position*> out;
    if (items.empty()) {
        return out;
    }
    const float first = items[0]->*value;
    for (Position* p : items) {
        if (IsEq(p->*value, first)) {
            out.push_back(p);
        }
    }
    return out;
}

// The value cut comes first, so the share is taken of what survives it. Keys 9, 9, 7, 4, 1 with
// maxDif 3 become 9, 9, 7, 4; a share of 0.5 then gives idx = trunc(3 * 0.5) = 1 and leaves 9 and
// 4.
std::vector<Position*> Board::GetPositionsByLimitations(PositionKey property,
                                                        float removeStartingPercentRange,
                                                        int maxDif) {
    std::vector<Position*> list = GetPositionsBy(property);
    if (maxDif != kNoLimit) {
        CutToBestValues(list, property, maxDif);
    }
    CutToLeadingShare(list, removeStartingPercentRange);
    return list;
}

std::vector<Position*> Board::GetPositionsByCostSumAdvanced(float removeFromPercentRange,
                                                            int maxDif) {
    std::vector<Position*> list = GetPositionsByCostSum();
    CutToBestValues(list, &Position::costSum, maxDif);
    CutToLeadingShare(list, removeFromPercentRange);
    // Built whether or not logging is on. Unless maxDif is kNoLimit it draws a second random
    // value, so moving it under the log test would change how many values this method uses.
    std::vector<Position*> check =
        GetPositionsByLimitations(&Position::costSum, removeFromPercentRange, maxDif);
    // CheckpositionsAreCorrect tests this as well, but testing here saves building the label
    // string when logging is off.
    if (engine::Log::Enabled()) {
        CheckpositionsAreCorrect(list, check,
                                 engine::Str("GetPositionsByCostSumAdvanced(",
                                             removeFromPercentRange, ",", maxDif, ")"));
    }
    return list;
}

std::vector<Position*> Board::GetSumExpandWaysAndCostSumAdvanced(float removeFromPercentRange,
                                                                 int maxDif) {
    std::vector<Position*> list = GetPositionsBy(&Position::sumExpandWaysAndCostSum);
    // Runs even for kNoLimit, when it removes nothing but still draws its random value.
    CutToBestValues(list, &Position::sumExpandWaysAndCostSum, maxDif);
    CutToLeadingShare(list, removeFromPercentRange);
    std::vector<Position*> check = GetPositionsByLimitations(&Position::sumExpandWaysAndCostSum,
                                                             removeFromPercentRange, maxDif);
    if (engine::Log::Enabled()) {
        CheckpositionsAreCorrect(list, check,
                                 engine::Str("GetSumExpandWaysAndCostSumAdvanced(",
                                             removeFromPercentRange, ",", maxDif, ")"));
    }
    return list;
}

// Picks at random among the cells whose costSum ties with the highest, or returns null when there
// is no candidate.
Position* Board::GetPositionsByCostSumRandom() {
    std::vector<Position*> ordered = GetPositionsByCostSum();
    if (ordered.empty()) {
        return nullptr;
    }
    std::vector<Position*> best = LeadingRun(ordered, &Position::costSum);
    if (engine::Log::Enabled()) {
        CheckpositionsAreCorrect(best, SelectItemWithBestSameValue(ordered, &Position::costSum),
                                 "GetPositionsByCostSumRandom()");
    }
    return RandomEntry(best);
}

Position* Board::GetPositionsByExpansionSumRandom() {
    // A share of 0 and no limit switch off both cuts, so this is the full ordered list of empty
    // cells.
    std::vector<Position*> ordered = GetSumExpandWaysAndCostSumAdvanced(0.0f, kNoLimit);
    if (ordered.empty()) {
        return nullptr;
    }
    // The list is in descending order, so a top value of about zero means no cell has a larger sum
    // worth picking. Callers must handle null here as well as on a full board.
    if (IsEq(ordered[0]->sumExpandWaysAndCostSum, 0.0f)) {
        return nullptr;
    }
    std::vector<Position*> best = LeadingRun(ordered, &Position::sumExpandWaysAndCostSum);
    if (engine::Log::Enabled()) {
        CheckpositionsAreCorrect(
            best, SelectItemWithBestSameValue(ordered, &Position::sumExpandWaysAndCostSum),
            "GetPositionsByExpansionSumRandom()");
    }
    return RandomEntry(best);
}

// Ranks single directions rather than whole cells: each nonzero directional cost becomes its own
// entry, and the best two-way entries win over one-way ones whatever their values. A two-way entry
// of 1 is preferred to a one-way entry of 9. Returns null when neither list has an entry.
Position* Board::GetPositionsByCostFiterOneWaySumRandom() {
    // A cell can enter once for each direction, so it may appear several times across these lists.
    std::vector<SortPositionHelper> twoWay;
    std::vector<SortPositionHelper> oneWay;
    const std::vector<Position*> leftBasic = GetPositionsByCostDiagLeftBasic();
    const std::vector<Position*> rightBasic = GetPositionsByCostDiagRightBasic();
    const std::vector<Position*> vertical = GetPositionsByCostVertical();
    const std::vector<Position*> horizontal = GetPositionsByCostHorizontal();
    // The size of leftBasic bounds the index into all four lists, so the others must be at least
    // as long. Entry i need not be the same cell in each list, hence the four separate pointers.
    for (std::size_t i = 0; i < leftBasic.size(); ++i) {
        Position* l = leftBasic[i];
        // The factor weights only the sort value, putting diagonal costs on a common scale with
        // the straight ones.
        AddByWays(twoWay, oneWay, l, l->costDiagLeftBasic, l->costDiagLeftBasic * kDiagonalFactor,
                  l->expandDiagLeftWays);
        Position* r = rightBasic[i];
        AddByWays(twoWay, oneWay, r, r->costDiagRightBasic, r->costDiagRightBasic * kDiagonalFactor,
                  r->expandDiagRightWays);
        Position* v = vertical[i];
        AddByWays(twoWay, oneWay, v, v->costVertical, v->costVertical, v->expandVerticalWays);
        Position* h = horizontal[i];
        AddByWays(twoWay, oneWay, h, h->costHorizontal, h->costHorizontal, h->expandHorizontalWays);
    }
    const auto bySortValue = [](const SortPositionHelper& a, const SortPositionHelper& b) {
        return a.sortValue > b.sortValue;
    };
    std::stable_sort(twoWay.begin(), twoWay.end(), bySortValue);
    std::stable_sort(oneWay.begin(), oneWay.end(), bySortValue);
    std::vector<SortPositionHelper> bestTwoWay =
        SortPositionHelper::SelectItemWithBestSameSortValue(twoWay);
    std::vector<SortPositionHelper> bestOneWay =
        SortPositionHelper::SelectItemWithBestSameSortValue(oneWay);
    if (bestTwoWay.empty()) {
        if (bestOneWay.empty()) {
            return nullptr;
        }
        // One-way ties are ranked again by the cell's overall sum before being narrowed. The
        // result goes into bestTwoWay so that the draw below serves both cases.
        std::stable_sort(bestOneWay.begin(), bestOneWay.end(),
                         [](const SortPositionHelper& a, const SortPositionHelper& b) {
                             return a.position->sumExpandWaysAndCostSum >
                                    b.position->sumExpandWaysAndCostSum;
                         });
        bestTwoWay = SortPositionHelper::SelectItemWithBestSameCostSum(bestOneWay);
    }
    const int pick = engine::Random::Range(0, static_cast<int>(bestTwoWay.size()));
    return bestTwoWay[pick].position;
}

// Judges the two diagonals separately and never adds their costs. A cell critical on both is
// listed twice, and the result follows board order, not cost.
std::vector<Position*> Board::GetCriticalDiagPosition(float block, float open) {
    std::vector<Position*> out;
    for (Position& p : m_States) {
        if (p.type != Tile::TYPE_NONE) {
            continue;
        }
        AppendCritical(out, &p, p.expandDiagLeftWays, p.costDiagLeft, block, open);
        AppendCritical(out, &p, p.expandDiagRightWays, p.costDiagRight, block, open);
    }
    return out;
}

// The vertical and horizontal counterpart of GetCriticalDiagPosition, with the same thresholds and
// the same possible double entries.
std::vector<Position*> Board::GetCriticalVHPosition(float block, float open) {
    std::vector<Position*> out;
    for (Position& p : m_States) {
        if (p.type != Tile::TYPE_NONE) {
            continue;
        }
        AppendCritical(out, &p, p.expandVerticalWays, p.costVertical, block, open);
        AppendCritical(out, &p, p.expandHorizontalWays, p.costHorizontal, block, open);
    }
    return out;
}

// Only reports and never changes either list. It compares sumExpandWaysAndCostSum exactly, index
// by index, and not the pointers, so different cells with equal sums pass.
void Board::CheckpositionsAreCorrect(const std::vector<Position*>& positions,
                                     const std::vector<Position*>& positionsNew,
                                     std::string_view method) {
    if (!engine::Log::Enabled()) {
        return;
    }
    const std::string line =
        engine::Str("Positions are not equal!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!  ", method);
    // Must come before the loop, which indexes both lists by the length of the first. A size
    // mismatch logs one line, while differing values log one line per index.
    if (positions.size() != positionsNew.size()) {
        engine::Log::Info(line);
        return;
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i]->sumExpandWaysAndCostSum != positionsNew[i]->sumExpandWaysAndCostSum) {
            engine::Log::Info(line);
        }
    }
}

}  // namespace noughts::ai
