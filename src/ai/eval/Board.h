#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ai/eval/Position.h"

namespace noughts::ai {

// A W x H grid of evaluation positions for one side. A board is a value: copies are deep and
// cheap (one contiguous block of cells). Positions handed out by the indexer and the selection
// operations point into this board, so they stay valid while the board lives and is not
// reassigned, and changing them changes the board.
//
// Selection operations consider only empty cells (except GetPlayerPositions) and answer in
// row-major order where keys tie. "Nothing" is a null pointer; list operations answer empty lists.
class Board {
public:
    Board() = default;
    Board(int w, int h);

    int W() const { return m_Width; }
    int H() const { return m_Height; }

    // Cells in row-major order: index y * W + x.
    const std::vector<Position>& States() const { return m_States; }
    std::vector<Position>& States() { return m_States; }
    // Replaces every cell; `states` must hold W x H positions in row-major order.
    void SetStates(std::vector<Position> states);

    Position& operator()(int x, int y) { return m_States[Index(x, y)]; }
    const Position& operator()(int x, int y) const { return m_States[Index(x, y)]; }
    bool Contains(int x, int y) const { return x >= 0 && x < m_Width && y >= 0 && y < m_Height; }

    // Empties every cell and zeroes every value; the cells keep their coordinates.
    void Clear();

    // Equal within 0.01 (single precision).
    static bool IsEq(float a, float b) { return std::fabs(a - b) <= 0.01f; }
    static bool IsFirstEqOrBigger(float a, float b) { return a > b || IsEq(a, b); }

    // Cell-wise sum (difference) of two boards of the same size; throws std::invalid_argument
    // "The Boards have different sizes" otherwise.
    friend Board operator+(const Board& a, const Board& b);
    friend Board operator-(const Board& a, const Board& b);

    std::string Visualize() const { return Visualize(""); }
    std::string Visualize(std::string_view before) const;
    std::string VisualizeSums() const;

    // ---- selection ----
    std::vector<Position*> GetEmptyPositions();
    std::vector<const Position*> GetEmptyPositions() const;
    void GetEmptyPositions(std::vector<Position*>& out);
    std::vector<Position*> GetPlayerPositions(int playerType);
    std::vector<const Position*> GetPlayerPositions(int playerType) const;
    void GetPlayerPositions(int playerType, std::vector<Position*>& out);

    // The empty positions ordered by `key`, highest first, ties in row-major order.
    std::vector<Position*> GetPositionsBy(PositionKey key);
    std::vector<Position*> GetPositionsByCostSum() { return GetPositionsBy(&Position::costSum); }
    std::vector<Position*> GetPositionsByCostVertical() {
        return GetPositionsBy(&Position::costVertical);
    }
    std::vector<Position*> GetPositionsByCostHorizontal() {
        return GetPositionsBy(&Position::costHorizontal);
    }
    std::vector<Position*> GetPositionsByCostDiagLeft() {
        return GetPositionsBy(&Position::costDiagLeft);
    }
    std::vector<Position*> GetPositionsByCostDiagRight() {
        return GetPositionsBy(&Position::costDiagRight);
    }
    std::vector<Position*> GetPositionsByCostDiagLeftBasic() {
        return GetPositionsBy(&Position::costDiagLeftBasic);
    }
    std::vector<Position*> GetPositionsByCostDiagRightBasic() {
        return GetPositionsBy(&Position::costDiagRightBasic);
    }
    std::vector<Position*> GetPositionsByExpand() { return GetPositionsBy(&Position::expandValue); }

    // Every entry of `items` whose key equals (within 0.01) the key of the first entry.
    static std::vector<Position*> SelectItemWithBestSameValue(const std::vector<Position*>& items,
                                                              PositionKey value);

    // The empty positions ordered by `property`, cut to the best `maxDif` distinct values
    // (2147483647: no limit) and then, for r > 0, to the first trunc((count - 1) * r) entries
    // followed by the last one.
    std::vector<Position*> GetPositionsByLimitations(PositionKey property,
                                                     float removeStartingPercentRange, int maxDif);
    std::vector<Position*> GetPositionsByCostSumAdvanced(float removeFromPercentRange, int maxDif);
    std::vector<Position*> GetSumExpandWaysAndCostSumAdvanced(float removeFromPercentRange,
                                                              int maxDif);

    Position* GetPositionsByCostSumRandom();
    Position* GetPositionsByExpansionSumRandom();
    Position* GetPositionsByCostFiterOneWaySumRandom();

    std::vector<Position*> GetCriticalDiagPosition(float block, float open);
    std::vector<Position*> GetCriticalVHPosition(float block, float open);

    // Logs a line for every difference between two selections that should agree.
    static void CheckpositionsAreCorrect(const std::vector<Position*>& positions,
                                         const std::vector<Position*>& positionsNew,
                                         std::string_view method);

private:
    int Index(int x, int y) const { return y * m_Width + x; }

    int m_Width = 0;
    int m_Height = 0;
    std::vector<Position> m_States;
};

}  // namespace noughts::ai
