#pragma once

#include "ai/minmax/IMinMaxEvaluationFunction.h"

namespace noughts::ai {

// Scores a board by the line-path value of the side: 100 for a straight winning run, 114.1 for
// a diagonal one, the best (diagonal-weighted) path value below the win length otherwise.
class BasicPointsForWinFunction : public IMinMaxEvaluationFunction {
public:
    float Evaluate(const Board& board, int symbolsToWin, int playerSymbol) override;
    float GetMaximumValue(int symbolsToWin) override;
    bool ReadsSymbolsOnly() const override { return true; }
    float EvaluateWithMove(const Board& board, int x, int y, int type, int symbolsToWin,
                           int playerSymbol) override;
};

}  // namespace noughts::ai
