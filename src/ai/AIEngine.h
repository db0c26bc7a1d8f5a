#pragma once

#include <map>
#include <memory>
#include <vector>

#include "ai/GameEngine.h"
#include "ai/eval/Board.h"
#include "ai/strategy/Strategies.h"

namespace noughts::ai {

// Strategies in the order they are asked. A difficulty class shares one list among all its
// engines; the search engine gives every engine its own.
using StrategyList = std::vector<std::shared_ptr<IAIStrategy>>;

// The base of the heuristic computer opponents, which the engines' face reaches through
// HeuristicEngine. Before each move it rebuilds one evaluation board per symbol from the tile
// grid, hands both with the critical thresholds to its strategies and plays the first proposal;
// without one it falls back to the best expansion-and-cost cell of either side. Moves are
// positions of the engine's own boards (their x and y name the cell), valid until the next call
// on the engine; null means no move.
class AIEngine {
public:
    // The grid must be sized (and normally empty) and must outlive the engine.
    AIEngine(int w, int h, int symbolsToWin, GameEngine& gameEngine, StrategyList strategies);
    virtual ~AIEngine() = default;
    AIEngine(const AIEngine&) = delete;
    AIEngine& operator=(const AIEngine&) = delete;

    // A move for an empty board, drawn from the cells ranked by the empty board's expansion
    // value; (0, 0) draws among the top-valued cells.
    virtual Position* GetFirstBestMove(float rangeStart, float rangeEnd);
    // The move of side m_RequestType in the grid's current position.
    virtual Position* GetBestMove();

    void Calulate(int type) { m_RequestType = type; }
    bool IsCalculating() const { return m_Calcutating; }
    // Whether side `symbolType` still has room for a winning run anywhere. Overwrites the
    // symbol boards.
    bool CanWin(int symbolType);
    bool IsDraw(bool onlyHuman);

    Board& BoardByType(int type);
    Board& BoardCross() { return m_BoardCross; }
    Board& BoardCircle() { return m_BoardCircle; }
    const Board& BoardExpandDefault() const { return m_BoardExpandDefault; }
    int OponentType() const { return m_OponentType; }
    int SymbolsToWin() const { return m_SymbolsToWin; }
    float BlockedCriticalValue() const { return m_BlockedCriticalValue; }
    float OpenCriticalValue() const { return m_OpenCriticalValue; }
    float BlockedCriticalValueDiagonal() const { return m_BlockedCriticalValueDiagonal; }
    float OpenCriticalValueDiagonal() const { return m_OpenCriticalValueDiagonal; }
    const StrategyList& Strategies() const { return m_Strategies; }

    // The side the engine plays (TYPE_CROSS or TYPE_CIRCLE); the adapter sets it before each move.
    int m_RequestType = 0;

protected:
    GameEngine& m_GameEngines;
    int m_SymbolsToWin;
    int m_W;
    int m_H;
    Board m_BoardCross;
    Board m_BoardCircle;
    Board m_BoardExpandDefault;
    std::map<int, Board*> m_BoardByType;
    float m_BlockedCriticalValue = 0.0f;
    float m_OpenCriticalValue = 0.0f;
    float m_BlockedCriticalValueDiagonal = 0.0f;
    float m_OpenCriticalValueDiagonal = 0.0f;
    bool m_Calcutating = false;
    int m_OponentType = 0;
    StrategyList m_Strategies;

private:
    void PassCriticalRates();
    void RebuildBoard(Board& board, int type);

    std::vector<Tile*> m_EmptyTiles;  // reused by every move
};

}  // namespace noughts::ai
