#pragma once

#include <optional>

#include "ai/minmax/MinMax.h"
#include "ai/minmax/StrategyParams.h"
#include "ai/strategy/Strategies.h"

namespace noughts::ai {

// The search behind the strategy interface. It proposes a move only when the search finds one
// with a positive score, in practice a win for the computer side within its next two moves
// against every reply considered; otherwise the engine falls back to its own choice.
class MinMaxStrategy : public AIStrategyBase {
public:
    // Depth 4; the search is built on the first GetMove from the details set by SetDetails,
    // with 4 children per node.
    MinMaxStrategy();
    // The search built at once from `constrParams`, searching `depth` moves.
    explicit MinMaxStrategy(const StrategyParams& constrParams);

    Position* GetMove() override;

    int Depth() const { return m_depth; }
    // The search, once built (null before the first GetMove of a default-built strategy).
    const MinMax* Search() const { return m_MinMax ? &*m_MinMax : nullptr; }

private:
    std::optional<MinMax> m_MinMax;
    int m_depth;
};

}  // namespace noughts::ai
