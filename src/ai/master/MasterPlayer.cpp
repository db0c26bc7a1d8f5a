/*
 * Chooses the engine once, from the rules: where MasterSolver covers them no search is built and
 * Think asks the shared solver, which is not given the limits; otherwise Think passes board and
 * limits to its own MasterSearch.
 */
#include "ai/master/MasterPlayer.h"

#include "ai/master/MasterSolver.h"

namespace noughts::ai::master {

MasterPlayer::MasterPlayer(const MasterRules& rules) : rules_(rules) {
    if (!MasterSolver::Covers(rules_)) {
        search_.emplace(rules_);
    }
}

MasterThought MasterPlayer::Think(MasterBoard& board, const MasterLimits& limits) {
    if (search_) {
        return search_->Think(board, limits);
    }
    MasterSolver& solver = MasterSolver::Shared(rules_);
    // The shared solver's count carries over between moves, so this move's nodes are a difference.
    const uint64_t before = solver.Nodes();
    MasterThought thought;
    thought.cell = solver.BestMove(board, thought.value);
    thought.depth = board.Empties();
    thought.nodes = solver.Nodes() - before;
    thought.solved = true;
    return thought;
}

}  // namespace noughts::ai::master
