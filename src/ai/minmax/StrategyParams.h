#pragma once

#include <memory>

#include "ai/minmax/IMinMaxEvaluationFunction.h"
#include "ai/minmax/ChildGeneration.h"

namespace noughts::ai {

// The settings of a configurable MinMaxStrategy; everything zero or empty until set.
struct StrategyParams {
    int _SymbolsToWin = 0;
    int _PlayerSymbol = 0;
    int _Depth = 0;
    int _NumberOfOptions = 0;
    std::shared_ptr<IMinMaxEvaluationFunction> _EvalFunction;
    std::shared_ptr<INodeChildrenSpecificationMethod> _ChildSpecMethod;
};

}  // namespace noughts::ai
