#include "ai/minmax/ExpandCosSumWithOponentPositions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "ai/Tile.h"
#include "engine/services/Random.h"

namespace noughts::ai {

namespace {

constexpr PositionKey kKey = &Position::sumExpandWaysAndCostSum;
// Beyond this many value groups the general routine is used.
constexpr int kMaxGroups = 15;

}  // namespace

void ExpandCosSumWithOponentPositions::AppendBestValueGroups(Board& board, int maxDif,
                                                             std::vector<Position*>& out) {
    if (maxDif == INT_MAX || maxDif > kMaxGroups) {
        std::vector<Position*> all = board.GetPositionsByLimitations(kKey, 0, maxDif);
        out.insert(out.end(), all.begin(), all.end());
        return;
    }
    // Walking the ordered list, the first value opens a group unless it is exactly the negated
    // draw (possible only for a value of 0 and a draw of 0); each further distinct value opens
    // one. So the kept values are the best maxDif distinct ones, or one more in that case.
    const float previous = -engine::Random::Value();
    std::array<float, kMaxGroups + 2> top{};  // distinct values, highest first
    int count = 0;
    const int wanted = std::max(maxDif, 0) + 1;
    std::vector<Position>& states = board.States();
    for (const Position& p : states) {
        if (p.type != Tile::TYPE_NONE) {
            continue;
        }
        const float v = p.*kKey;
        if (count == wanted && v <= top[count - 1]) {
            continue;  // the common case: below every value kept so far
        }
        int i = count;
        while (i > 0 && top[i - 1] < v) {
            --i;
        }
        if (i > 0 && top[i - 1] == v) {
            continue;
        }
        for (int j = std::min(count, wanted - 1); j > i; --j) {
            top[j] = top[j - 1];
        }
        top[i] = v;
        count = std::min(count + 1, wanted);
    }
    int kept = count > 0 && top[0] == previous ? maxDif + 1 : maxDif;
    kept = std::clamp(kept, 0, count);
    if (kept == 0) {
        return;
    }
    // Each kept cell into the bucket of its value, in row-major order: ties stay in that order.
    thread_local std::array<std::vector<Position*>, kMaxGroups + 2> buckets;
    for (int g = 0; g < kept; ++g) {
        buckets[g].clear();
    }
    const float lowest = top[kept - 1];
    for (Position& p : states) {
        if (p.type != Tile::TYPE_NONE || p.*kKey < lowest) {
            continue;
        }
        int g = 0;
        while (top[g] != p.*kKey) {
            ++g;
        }
        buckets[g].push_back(&p);
    }
    for (int g = 0; g < kept; ++g) {
        out.insert(out.end(), buckets[g].begin(), buckets[g].end());
    }
}

std::vector<std::unique_ptr<Node>>& ExpandCosSumWithOponentPositions::GetChildren(
    Node& node, bool isPlayerTurn, int playerSymbol, int numberOfChildren, int symbolsToWin) {
    if (!node.children.empty()) {
        return node.children;
    }
    // The mover's own board first.
    Board& first = isPlayerTurn ? node.PlayerBoardState() : node.OpponentBoardState();
    Board& second = isPlayerTurn ? node.OpponentBoardState() : node.PlayerBoardState();

    thread_local std::vector<Position*> candidates;
    candidates.clear();
    AppendBestValueGroups(first, numberOfChildren - 1, candidates);
    AppendBestValueGroups(second, numberOfChildren - 1, candidates);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Position* a, const Position* b) { return a->*kKey > b->*kKey; });
    if (static_cast<int>(candidates.size()) > numberOfChildren) {
        candidates.resize(static_cast<std::size_t>(std::max(numberOfChildren, 0)));
    }

    // A cell proposed by both boards counts once, at its first place.
    std::vector<Position*> unique;
    for (Position* p : candidates) {
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [p](const Position* q) { return q->Equals(*p); });
        if (!seen) {
            unique.push_back(p);
        }
    }
    for (Position* p : unique) {
        node.children.push_back(
            ProcessOwnedPosition(node, isPlayerTurn, playerSymbol, symbolsToWin, p));
    }
    return node.children;
}

}  // namespace noughts::ai
