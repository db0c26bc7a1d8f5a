/*
 * Both evaluations pass straight to BoardHelper, one for the board as it stands and one for a
 * board with a move given separately, while the maximum is a constant that ignores the run length.
 */
#include "ai/minmax/BasicPointsForWinFunction.h"

#include "ai/eval/BoardHelper.h"

namespace noughts::ai {

float BasicPointsForWinFunction::Evaluate(const Board& board, int symbolsToWin, int playerSymbol) {
    return BoardHelper::GetPositionValue(board, symbolsToWin, playerSymbol);
}

float BasicPointsForWinFunction::EvaluateWithMove(const Board& board, int x, int y, int type,
                                                  int symbolsToWin, int playerSymbol) {
    return BoardHelper::GetPositionValueWithMove(board, x, y, type, symbolsToWin, playerSymbol);
}

float BasicPointsForWinFunction::GetMaximumValue(int) {
    return 100.0f;
}

}  // namespace noughts::ai
