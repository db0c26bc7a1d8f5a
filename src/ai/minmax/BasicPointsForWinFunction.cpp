#include "ai/minmax/BasicPointsForWinFunction.h"

#include "ai/eval/LinePaths.h"

namespace noughts {

float BasicPointsForWinFunction::Evaluate(const Board& board, int symbolsToWin, int playerSymbol) {
    return LinePaths::GetPositionValue(board, symbolsToWin, playerSymbol);
}

float BasicPointsForWinFunction::GetMaximumValue(int) {
    return 100.0f;
}

}  // namespace noughts
