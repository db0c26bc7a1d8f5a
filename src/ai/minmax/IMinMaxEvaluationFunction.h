#pragma once

#include "ai/eval/Board.h"

namespace noughts::ai {

// Scores a board for one side; a value at or above GetMaximumValue means the side has won.
// Evaluations only read the board and have no other effect: the search may skip one whose
// value it does not need.
class IMinMaxEvaluationFunction {
public:
    virtual ~IMinMaxEvaluationFunction() = default;
    virtual float Evaluate(const Board& board, int symbolsToWin, int playerSymbol) = 0;
    virtual float GetMaximumValue(int symbolsToWin) = 0;
    // True when Evaluate reads nothing but the cells' symbols, so a board whose line costs
    // and expansions are not computed yet will do.
    virtual bool ReadsSymbolsOnly() const { return false; }
    // Evaluate of `board` with one more piece of `type` at (x, y). Functions that can judge
    // that without a copy of the board override it.
    virtual float EvaluateWithMove(const Board& board, int x, int y, int type, int symbolsToWin,
                                   int playerSymbol) {
        Board copy(board);
        copy(x, y).type = type;
        return Evaluate(copy, symbolsToWin, playerSymbol);
    }
};

}  // namespace noughts::ai
