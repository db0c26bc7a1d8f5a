/*
 * Evaluates the grid on one board per symbol and chooses a move from the result. GetBestMove
 * clears and rebuilds both boards, gives every strategy the thresholds, boards and side, and then
 * takes the first proposal or falls back to a pick from the boards. Openings use a separate board,
 * computed once in the constructor. The symbol boards and the list of empty tiles are scratch
 * state shared with CanWin, so nothing read from them outlasts the next call.
 */
#include "ai/AIEngine.h"

#include <cassert>
#include <utility>

#include "ai/Tile.h"
#include "ai/eval/BoardHelper.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

namespace noughts::ai {

AIEngine::AIEngine(int w, int h, int symbolsToWin, GameEngine& gameEngine, StrategyList strategies)
    : m_GameEngines(gameEngine),
      m_SymbolsToWin(symbolsToWin),
      m_W(w),
      m_H(h),
      m_BoardCross(w, h),
      m_BoardCircle(w, h),
      m_BoardExpandDefault(w, h) {
    assert(gameEngine.Width() == w && gameEngine.Height() == h &&
           "the engine's size must match its sized grid");
    BoardHelper::ExpandBoard(m_GameEngines.GetAllTiles(), m_BoardExpandDefault, Tile::TYPE_NONE,
                             symbolsToWin);
    // These point into the engine itself, which is why it must not be copied.
    m_BoardByType[Tile::TYPE_CROSS] = &m_BoardCross;
    m_BoardByType[Tile::TYPE_CIRCLE] = &m_BoardCircle;
    m_Strategies = std::move(strategies);

    // For n = 5: a = 16, b = 12 and c = 6, so the blocked threshold is 28 and the open one 18. The
    // diagonal variants scale only the larger term of each sum by kDiagonalFactor.
    const int n = symbolsToWin;
    const int a = (n - 1) * (n - 1);
    const int b = (n - 1) * (n - 2);
    const int c = (n - 2) * (n - 3);
    m_BlockedCriticalValue = static_cast<float>(a + b);
    m_OpenCriticalValue = static_cast<float>(b + c);
    m_BlockedCriticalValueDiagonal =
        static_cast<float>(b) + static_cast<float>(a) * kDiagonalFactor;
    m_OpenCriticalValueDiagonal = static_cast<float>(c) + static_cast<float>(b) * kDiagonalFactor;
    PassCriticalRates();
}

// Writes into strategy objects that other engines may share, so the last engine to call this sets
// the values for all of them.
void AIEngine::PassCriticalRates() {
    for (const auto& strategy : m_Strategies) {
        strategy->UpdateDiagonalCriticalRates(m_OpenCriticalValueDiagonal,
                                              m_BlockedCriticalValueDiagonal);
    }
    for (const auto& strategy : m_Strategies) {
        strategy->UpdateVerticalCriticalRates(m_OpenCriticalValue, m_BlockedCriticalValue);
    }
}

Board& AIEngine::BoardByType(int type) {
    auto it = m_BoardByType.find(type);
    assert(it != m_BoardByType.end() && "the engine plays TYPE_CROSS or TYPE_CIRCLE only");
    return *it->second;
}

// Expects a cleared board and an up-to-date m_EmptyTiles. Pieces of both sides are placed before
// the sums and expansions, which are then computed for `type` alone.
void AIEngine::RebuildBoard(Board& board, int type) {
    const std::vector<Tile*>& crosses = m_GameEngines.Moves(Tile::TYPE_CROSS);
    const std::vector<Tile*>& circles = m_GameEngines.Moves(Tile::TYPE_CIRCLE);
    BoardHelper::SetTiles(crosses, board);
    BoardHelper::SetTiles(circles, board);
    BoardHelper::SumBoard(type, board, type == Tile::TYPE_CROSS ? crosses : circles,
                          m_SymbolsToWin);
    BoardHelper::ExpandBoard(m_EmptyTiles, board, type, m_SymbolsToWin);
}

Position* AIEngine::GetBestMove() {
    m_OponentType = Tile::ReverseSymbol(m_RequestType);
    m_BoardCross.Clear();
    m_BoardCircle.Clear();
    m_GameEngines.GetEmptyTiles(m_EmptyTiles);
    RebuildBoard(m_BoardCross, Tile::TYPE_CROSS);
    RebuildBoard(m_BoardCircle, Tile::TYPE_CIRCLE);

    Board& own = BoardByType(m_RequestType);
    Board& other = BoardByType(m_OponentType);
    // Another engine sharing these strategies may have been built for another link number
    // since this one was, so the thresholds are passed again before every move.
    PassCriticalRates();
    for (const auto& strategy : m_Strategies) {
        strategy->UpdateBoards(own, other);
    }
    // Every strategy gets its boards and side before the first one is asked, as shared strategies
    // may still hold those of another engine.
    for (const auto& strategy : m_Strategies) {
        strategy->SetDetails(m_SymbolsToWin, m_RequestType);
    }
    // List order is priority: the first strategy with a move wins and later ones are not asked.
    for (const auto& strategy : m_Strategies) {
        if (Position* move = strategy->GetMove()) {
            return move;
        }
    }

    // No strategy had a proposal. A null pick means that board offers no cell; with both null
    // there is no move, with one null the other is played, and otherwise a coin toss decides.
    Position* ownPick = own.GetPositionsByExpansionSumRandom();
    Position* otherPick = other.GetPositionsByExpansionSumRandom();
    if (ownPick == nullptr && otherPick == nullptr) {
        engine::Log::Info("!! REMIZA !!");
        return nullptr;
    }
    if (otherPick == nullptr) {
        engine::Log::Info("AI 2.2 hra iba player");
        return ownPick;
    }
    if (ownPick == nullptr) {
        engine::Log::Info("AI 2.2 hra iba opnent");
        return otherPick;
    }
    return engine::Random::Value() < 0.5f ? ownPick : otherPick;
}

Position* AIEngine::GetFirstBestMove(float rangeStart, float rangeEnd) {
    std::vector<Position*> ranked = m_BoardExpandDefault.GetPositionsByExpand();
    if (ranked.empty()) {
        return nullptr;
    }
    if (rangeStart != 0.0f || rangeEnd != 0.0f) {
        const float count = static_cast<float>(ranked.size());
        // Fractions become indexes into the ranking, best first, with the upper one excluded: 9
        // cells and the range 0 to 0.15 give 0 and 1, so only the top cell.
        const int low = static_cast<int>(count * rangeStart);
        const int high = static_cast<int>(count * rangeEnd);
        const int i = engine::Random::Range(low, high);
        assert(i >= 0 && i < static_cast<int>(ranked.size()) && "opening range outside [0, 1]");
        return ranked[i];
    }
    const float best = ranked[0]->expandValue;
    // Only cells tied with the top value remain; the first always matches itself, so the draw
    // below has at least one candidate.
    std::erase_if(ranked, [best](const Position* p) { return p->expandValue != best; });
    return ranked[engine::Random::Range(0, static_cast<int>(ranked.size()))];
}

// Leaves this board with expansions but no cost sums; GetBestMove rebuilds both before using them.
bool AIEngine::CanWin(int symbolType) {
    Board& board = BoardByType(symbolType);
    board.Clear();
    // Both sides' pieces are marked, so the other side's pieces block the lines they stand on.
    BoardHelper::SetTiles(m_GameEngines.Moves(Tile::TYPE_CROSS), board);
    BoardHelper::SetTiles(m_GameEngines.Moves(Tile::TYPE_CIRCLE), board);
    m_GameEngines.GetEmptyTiles(m_EmptyTiles);
    BoardHelper::ExpandBoard(m_EmptyTiles, board, symbolType, m_SymbolsToWin);
    return board.GetPositionsByExpansionSumRandom() != nullptr;
}

// The second side is checked only when the first has no room left, so the circle board may stay
// untouched.
bool AIEngine::IsDraw(bool /*onlyHuman*/) {
    return !CanWin(Tile::TYPE_CROSS) && !CanWin(Tile::TYPE_CIRCLE);
}

}  // namespace noughts::ai
