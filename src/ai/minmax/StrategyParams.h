#pragma once

#include <memory>

#include "ai/minmax/ChildGeneration.h"
#include "ai/minmax/IMinMaxEvaluationFunction.h"

namespace noughts::ai {

// The settings of a configurable MinMaxStrategy; everything zero or empty until set.
struct StrategyParams {
    int symbolsToWin = 0;
    int playerSymbol = 0;
    int depth = 0;
    int numberOfOptions = 0;
    std::shared_ptr<IMinMaxEvaluationFunction> evalFunction;
    std::shared_ptr<INodeChildrenSpecificationMethod> childSpecMethod;
};

}  // namespace noughts::ai
