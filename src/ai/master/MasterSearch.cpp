#include "ai/master/MasterSearch.h"

#include <algorithm>

#include "ai/master/MasterOpenings.h"
#include "ai/master/MasterScore.h"

namespace noughts::ai::master {

namespace {

constexpr size_t kTableSize = size_t{1} << 18;
// Moves tried below the root on boards larger than 7x7: the pattern order puts every forcing
// reply well inside this. The smaller boards try every move.
constexpr int kInnerWidth = 12;
constexpr int kSmallBoard = 7;
// In a lost position on the small boards, the depth that judges each reply of the opponent.
// Weighing every reply (rather than the five most natural ones) cut the games lost to the hard
// engine on 7x7 with a run of 4 from 12 in 160 to 0 or 1; a deeper judgement changed nothing.
constexpr int kReplyDepth = 2;
// How much more a reply that wins at once weighs than one the search has to find (weighing two
// threats at once as well lost more games).
constexpr int kPlainWin = 10;
// Plies searched past the horizon while the opponent threatens.
constexpr int kThreatPlies = 4;
// Own moves the threat searches may take: fours are cheap to follow far, threes branch.
constexpr int kThreeMoves = 10;
// The threat search with threes deepens from this many own moves, this many at a time.
constexpr int kFirstThreeMoves = 4;
constexpr int kThreeStep = 2;
// Nodes of the threat searches: at the root, for a win of our own and for each move's check of
// the opponent's; below it, for a win by fours at the horizon.
constexpr uint64_t kRootThreatNodes = 20000;
constexpr uint64_t kMoveThreatNodes = 1000;
// The search for a win of our own by threats at the root, in per cent of the budget, and its
// nodes when only the clock limits it.
constexpr int kOwnWinShare = 20;
constexpr uint64_t kOwnWinNodes = 400000;
// The most nodes of a check of the best move between two iterations, when the root's checks
// left it unsure.
constexpr uint64_t kVerifyNodes = 60000;
// And for the checks of the chosen move once the deepening is over: until the clock ends them.
constexpr uint64_t kLastCheckNodes = 1000000;
constexpr uint64_t kLeafFourNodes = 400;
// Below the root, for the opponent's win by fours if we passed, whose proof then bounds our
// candidates.
constexpr uint64_t kInnerFourNodes = 300;
constexpr int kAspiration = 60;
// The share of the budget (in per cent of the time or the nodes) the root's checks of the
// opponent's threats may use before the main search.
constexpr int kRootShare = 35;

}  // namespace

MasterSearch::MasterSearch(const MasterRules& rules)
    : rules_(rules), threats_(rules), table_(kTableSize), fourMoves_(rules.link == 5 ? 8 : 6) {
    threats_.SetStop([this] {
        return (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
               std::chrono::steady_clock::now() >= std::min(deadline_, threatsEnd_);
    });
}

bool MasterSearch::OutOfTime() {
    if (maxNodes_ != 0 && TotalNodes() >= maxNodes_) {
        return true;
    }
    if ((nodes_ & 255) != 0) {
        return false;
    }
    return (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
           std::chrono::steady_clock::now() >= deadline_;
}

bool MasterSearch::WinsByThreats(MasterBoard& board, bool threes, int moves, uint64_t nodes) {
    if (maxNodes_ != 0) {
        const uint64_t spent = TotalNodes();
        nodes = std::min(nodes, spent >= maxNodes_ ? 0 : maxNodes_ - spent);
        if (nodes == 0) {
            return false;
        }
    }
    threats_.ClearStop();
    threats_.SetNodeLimit(threats_.Nodes() + nodes);
    // Fours first, followed far; then threes as well, two own moves more at a time, so a short
    // win is found before the long lines use up the nodes. One move at a time searched the same
    // lines again and again (nearly twice the nodes over the root moves of lost games); going
    // straight to the full length spent the nodes on long lines while a short win waited.
    bool wins = threats_.Vcf(board, threes ? 2 * fourMoves_ : moves);
    for (int m = kFirstThreeMoves; threes && !wins && !threats_.Stopped() && m < moves + kThreeStep;
         m += kThreeStep) {
        wins = threats_.Vct(board, std::min(m, moves));
    }
    if (threats_.Stopped() && (OutOfTime() || (maxNodes_ != 0 && TotalNodes() >= maxNodes_))) {
        stopped_ = true;
    }
    return wins;
}

bool MasterSearch::OpponentWinsByThreats(MasterBoard& board, bool threes, uint64_t nodes) {
    const int side = board.ToMove();
    board.SetToMove(Other(side));
    const bool wins = WinsByThreats(board, threes, threes ? kThreeMoves : fourMoves_, nodes);
    board.SetToMove(side);
    return wins;
}

bool MasterSearch::WinsByFours(MasterBoard& board, int plies) {
    threats_.ClearStop();
    threats_.SetNodeLimit(0);
    deadline_ = std::chrono::steady_clock::time_point::max();
    return threats_.Vcf(board, plies);
}

int MasterSearch::Candidates(MasterBoard& board, int* out, int ttMove, int ply, int width) {
    const int side = board.ToMove();
    int count = 0;
    // Facing an open three only its defences (and our own fours) can hold.
    count = threats_.ThreeDefences(board, out);
    const bool defending = count > 0;
    if (!defending) {
        const int reach = board.Size() <= 5 ? board.Size() : 2;
        for (int cell = 0; cell < board.Cells(); ++cell) {
            if (board.At(cell) == kEmpty && (board.Stones() == 0 || board.Near(cell, reach))) {
                out[count++] = cell;
            }
        }
    }
    int value[MasterBoard::kMaxCells];
    const auto& history = history_[side - 1];
    for (int i = 0; i < count; ++i) {
        const int cell = out[i];
        int v = board.PatternMoveValue(cell, side) + history[cell] / 64;
        if (cell == ttMove) {
            v = 1 << 30;
        } else if (ply < kMaxPly && (cell == killers_[ply][0] || cell == killers_[ply][1])) {
            v += 200;
        }
        value[cell] = v;
    }
    std::stable_sort(out, out + count, [&](int a, int b) { return value[a] > value[b]; });
    return defending ? count : std::min(count, width);
}

void MasterSearch::Store(uint64_t key, int value, int depth, uint8_t bound, int move) {
    Entry& slot = table_[key & (kTableSize - 1)];
    // Deeper results stay, unless they are left from an earlier move.
    if (slot.key != key && slot.age == age_ && slot.depth > depth) {
        return;
    }
    slot.key = key;
    slot.value = value;
    slot.depth = static_cast<int16_t>(depth);
    slot.bound = bound;
    slot.move = static_cast<int8_t>(move);
    slot.age = age_;
}

bool MasterSearch::Horizon(MasterBoard& board, int depth, int& value) {
    const int side = board.ToMove();
    if (WinsByThreats(board, false, fourMoves_, kLeafFourNodes)) {
        value = WinAt(board.Stones() + 2 * fourMoves_ + 1);
        return true;
    }
    if (depth <= -kThreatPlies) {
        value = board.PatternEvaluate(side);
        return true;
    }
    // The opponent's open three (or a win by fours if we passed) is answered before the
    // position counts as quiet.
    int defences[MasterBoard::kMaxCells];
    if (threats_.ThreeDefences(board, defences) > 0 ||
        OpponentWinsByThreats(board, false, kLeafFourNodes)) {
        return false;
    }
    value = board.PatternEvaluate(side);
    return true;
}

int MasterSearch::Search(MasterBoard& board, int depth, int alpha, int beta, int ply) {
    if (stopped_) {
        return 0;
    }
    ++nodes_;
    if (OutOfTime()) {
        stopped_ = true;
        return 0;
    }
    const int side = board.ToMove();
    const int stones = board.Stones();
    int cells[MasterBoard::kMaxCells];
    if (board.WinningCells(side, cells, 1) == 1) {
        return WinAt(stones + 1);
    }
    int threats[2];
    const int opponentThreats = board.WinningCells(Other(side), threats, 2);
    if (opponentThreats == 2) {
        return LossAt(stones + 2);
    }
    beta = std::min(beta, WinAt(stones + 3));
    if (alpha >= beta) {
        return beta;
    }
    const bool forced = opponentThreats == 1;
    if (depth <= 0 && !forced) {
        int value = 0;
        if (Horizon(board, depth, value)) {
            return stopped_ ? 0 : value;
        }
    }

    const uint64_t key = board.Key();
    const Entry& entry = table_[key & (kTableSize - 1)];
    int ttMove = -1;
    if (entry.key == key && entry.bound != 0) {
        ttMove = entry.move;
        if (entry.depth >= depth) {
            const int v = entry.value;
            if (entry.bound == kExact || (entry.bound == kLower && v >= beta) ||
                (entry.bound == kUpper && v <= alpha)) {
                return v;
            }
        }
    }

    int count = 0;
    if (forced) {
        cells[count++] = threats[0];
    } else {
        count = Candidates(board, cells, ttMove, ply,
                           board.Size() <= kSmallBoard ? MasterBoard::kMaxCells : kInnerWidth);
        if (depth >= 1) {
            count = Refutations(board, cells, count);
            if (stopped_) {
                return 0;
            }
        }
    }
    // A forced block costs no depth: it is the only move.
    const int next = forced ? depth : depth - 1;
    const int alphaIn = alpha;
    int best = -kInfinity;
    int bestMove = cells[0];
    for (int i = 0; i < count; ++i) {
        const int cell = cells[i];
        // Late quiet moves are searched a ply shallower first; a surprise is searched again.
        const bool quiet = board.ThreatAt(cell, side) < Threat::Three &&
                           board.ThreatAt(cell, Other(side)) < Threat::Three;
        const int reduction = (i >= 3 && depth >= 3 && quiet && !forced) ? 1 : 0;
        board.Play(cell, side);
        int v = 0;
        if (board.Empties() > 0 && !(rules_.earlyDraw && board.IsEarlyDraw())) {
            if (i == 0) {
                v = -Search(board, next, -beta, -alpha, ply + 1);
            } else {
                v = -Search(board, next - reduction, -alpha - 1, -alpha, ply + 1);
                if (v > alpha && reduction > 0) {
                    v = -Search(board, next, -alpha - 1, -alpha, ply + 1);
                }
                if (v > alpha && v < beta) {
                    v = -Search(board, next, -beta, -alpha, ply + 1);
                }
            }
        }
        board.Undo();
        if (stopped_) {
            return 0;
        }
        if (v > best) {
            best = v;
            bestMove = cell;
        }
        alpha = std::max(alpha, v);
        if (alpha >= beta) {
            if (ply < kMaxPly && killers_[ply][0] != cell) {
                killers_[ply][1] = killers_[ply][0];
                killers_[ply][0] = static_cast<int8_t>(cell);
            }
            history_[side - 1][cell] += depth * depth;
            break;
        }
    }
    Store(key, best, depth, best <= alphaIn ? kUpper : best >= beta ? kLower : kExact, bestMove);
    return best;
}

int MasterSearch::Refutations(MasterBoard& board, int* cells, int count) {
    const int side = board.ToMove();
    threats_.SetRecording(true);
    const bool threatened = OpponentWinsByThreats(board, false, kInnerFourNodes);
    threats_.SetRecording(false);
    if (!threatened) {
        return count;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int cell = cells[i];
        bool keep = threats_.InProof(cell);
        for (int d = 0; d < 4 && !keep; ++d) {
            keep = board.LineAt(cell, side, d) >= Pattern::Three;
        }
        if (keep) {
            cells[kept++] = cell;
        }
    }
    return kept > 0 ? kept : count;
}

int MasterSearch::RootMoves(MasterBoard& board, int* out) {
    const int side = board.ToMove();
    threatenedRoot_ = false;
    unsure_.fill(false);
    int threats[2];
    if (board.WinningCells(Other(side), threats, 1) == 1) {
        out[0] = threats[0];
        return 1;
    }
    int count = Candidates(board, out, -1, 0, MasterBoard::kMaxCells);
    if (count <= 1) {
        return count;
    }
    // A stone of ours only takes threats from the opponent, unless it is a four: the forced
    // block may give the opponent a threat with tempo. So when the opponent has no forced win
    // even if we passed, only our fours need a look; when it has one, only the cells of its
    // proof and the moves that give us new fours can refute it.
    threats_.SetRecording(true);
    const bool threatened = OpponentWinsByThreats(board, true, kRootThreatNodes);
    threats_.SetRecording(false);
    threatenedRoot_ = threatened;
    std::array<bool, MasterBoard::kMaxCells> inProof{};
    for (int cell = 0; cell < board.Cells(); ++cell) {
        inProof[cell] = threats_.InProof(cell);
    }
    stopped_ = false;
    // Each move that may refute the threat is checked with a few nodes first; the checks that
    // ran out of nodes are run again with more while the root's share of the time lasts.
    enum Status : uint8_t { kHolds, kLoses, kUnsure };
    std::array<Status, MasterBoard::kMaxCells> status{};
    int unsure = 0;
    for (int i = 0; i < count; ++i) {
        const int cell = out[i];
        bool makesFours = false;
        for (int d = 0; d < 4; ++d) {
            makesFours = makesFours || board.LineAt(cell, side, d) >= Pattern::Three;
        }
        if (threatened && !inProof[cell] && !makesFours) {
            status[cell] = kLoses;
        } else if (threatened || board.ThreatAt(cell, side) >= Threat::Four) {
            status[cell] = kUnsure;
            ++unsure;
        } else {
            status[cell] = kHolds;
        }
    }
    const uint64_t rootNodes = maxNodes_ * kRootShare / 100;
    auto rootSpent = [&] {
        return stopped_ || std::chrono::steady_clock::now() >= rootChecksEnd_ ||
               (maxNodes_ != 0 && TotalNodes() >= rootNodes);
    };
    for (uint64_t nodes = kMoveThreatNodes; unsure > 0 && !rootSpent(); nodes *= 4) {
        for (int i = 0; i < count && !rootSpent(); ++i) {
            const int cell = out[i];
            if (status[cell] != kUnsure) {
                continue;
            }
            board.Play(cell, side);
            const uint64_t allowed =
                maxNodes_ == 0 ? nodes : std::min(nodes, rootNodes - TotalNodes());
            const bool loses = WinsByThreats(board, true, kThreeMoves, allowed);
            const bool sure = loses || !threats_.Stopped();
            board.Undo();
            if (sure) {
                status[cell] = loses ? kLoses : kHolds;
                --unsure;
            }
        }
    }
    unsure_.fill(false);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        unsure_[out[i]] = status[out[i]] == kUnsure;
        if (status[out[i]] != kLoses) {
            // Kept in their order.
            std::rotate(out + kept, out + i, out + i + 1);
            ++kept;
        }
    }
    stopped_ = false;
    return kept > 0 ? kept : count;
}

bool MasterSearch::Refuted(MasterBoard& board, int cell, uint64_t nodes) {
    board.Play(cell, board.ToMove());
    const bool loses = WinsByThreats(board, true, kThreeMoves, nodes);
    const bool sure = loses || !threats_.Stopped();
    board.Undo();
    if (sure) {
        unsure_[cell] = false;
    }
    refuted_[cell] = loses;
    return loses;
}

int MasterSearch::LatestLosses(MasterBoard& board, int* moves, int count, int depth) {
    const int side = board.ToMove();
    int value[MasterBoard::kMaxCells];
    int latest = -kInfinity;
    for (int i = 0; i < count; ++i) {
        board.Play(moves[i], side);
        const bool over = board.Empties() == 0 || (rules_.earlyDraw && board.IsEarlyDraw());
        value[i] = over ? 0 : -Search(board, depth - 1, -kInfinity, kInfinity, 1);
        board.Undo();
        if (stopped_) {
            // Out of time: every move stays in the running, as the search left them.
            stopped_ = false;
            return count;
        }
        latest = std::max(latest, value[i]);
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (value[i] == latest) {
            std::swap(moves[kept], moves[i]);
            std::swap(value[kept], value[i]);
            ++kept;
        }
    }
    return kept;
}

int MasterSearch::HardestToConvert(MasterBoard& board, const int* moves, int count) {
    const int side = board.ToMove();
    int best = -1;
    int lowest = 0;
    for (int i = 0; i < count; ++i) {
        board.Play(moves[i], side);
        int replies[MasterBoard::kMaxCells];
        const int n = Candidates(board, replies, -1, 1, MasterBoard::kMaxCells);
        // A reply that completes a run is one every opponent sees: it counts the most.
        int punished = 0;
        for (int j = 0; j < n && !stopped_; ++j) {
            if (board.WouldWin(replies[j], Other(side))) {
                punished += kPlainWin;
                continue;
            }
            board.Play(replies[j], Other(side));
            if (board.Empties() > 0 &&
                Search(board, kReplyDepth, -kDecided, -kDecided + 1, 2) <= -kDecided) {
                ++punished;
            }
            board.Undo();
        }
        board.Undo();
        if (stopped_) {
            return best;
        }
        if (best < 0 || punished < lowest) {
            lowest = punished;
            best = moves[i];
        }
    }
    return best;
}

MasterThought MasterSearch::Think(MasterBoard& board, const MasterLimits& limits) {
    const auto start = std::chrono::steady_clock::now();
    // The clock is read every few hundred nodes, the move still has to travel and a loaded
    // machine may not run the search at once: stop a fifth early.
    deadline_ = start + limits.budget - limits.budget / 5;
    rootChecksEnd_ = start + limits.budget * kRootShare / 100;
    maxNodes_ = limits.maxNodes;
    stop_ = limits.stop;
    nodes_ = 0;
    threatNodesAtStart_ = threats_.Nodes();
    stopped_ = false;
    ++age_;
    killers_ = {};
    for (auto& side : history_) {
        for (int32_t& h : side) {
            h /= 8;
        }
    }

    MasterThought thought;
    const int side = board.ToMove();
    int moves[MasterBoard::kMaxCells];
    if (board.Empties() == 0) {
        return thought;
    }
    if (board.WinningCells(side, moves, 1) == 1) {
        thought.cell = moves[0];
        thought.value = WinAt(board.Stones() + 1);
        thought.solved = true;
        return thought;
    }
    if (board.Stones() == 0) {
        thought.cell = (board.Size() / 2) * board.Size() + board.Size() / 2;
        return thought;
    }
    // Second to move on a board the first mover wins, a long search made offline tells the
    // replies apart far better than this one can.
    if (const int reply = OpeningReply(board); reply >= 0) {
        thought.cell = reply;
        return thought;
    }
    int threats[2];
    const bool mustBlock = board.WinningCells(Other(side), threats, 1) == 1;
    // A win by threats of our own is played at once: fours first, then threes and fours.
    // Its share of the budget: a long win by threats costs tens of thousands of nodes.
    threatsEnd_ = start + limits.budget * kOwnWinShare / 100;
    const uint64_t ownNodes =
        maxNodes_ == 0 ? kOwnWinNodes : std::max(kRootThreatNodes, maxNodes_ * kOwnWinShare / 100);
    const bool wins = !mustBlock && WinsByThreats(board, true, kThreeMoves, ownNodes);
    threatsEnd_ = std::chrono::steady_clock::time_point::max();
    if (wins && threats_.WinningMove() >= 0 && board.At(threats_.WinningMove()) == kEmpty) {
        thought.cell = threats_.WinningMove();
        thought.value = WinAt(board.Stones() + 3);
        thought.nodes = TotalNodes();
        return thought;
    }
    stopped_ = false;
    const int count = RootMoves(board, moves);
    thought.cell = moves[0];
    if (count == 1) {
        thought.nodes = TotalNodes();
        return thought;
    }

    verifyNodes_.fill(0);
    refuted_.fill(false);
    Deepen(board, moves, count, thought, start, limits);
    // Facing a win by threats, a move proved to leave none goes before one whose check never
    // finished, unless the search has seen the game decided.
    if (threatenedRoot_ && unsure_[thought.cell] && thought.value > -kDecided &&
        thought.value < kDecided) {
        for (int i = 0; i < count; ++i) {
            if (!unsure_[moves[i]] && !refuted_[moves[i]]) {
                thought.cell = moves[i];
                break;
            }
        }
    }
    thought.nodes = TotalNodes();
    return thought;
}

void MasterSearch::Deepen(MasterBoard& board, int* moves, int count, MasterThought& thought,
                          std::chrono::steady_clock::time_point start, const MasterLimits& limits) {
    const int side = board.ToMove();
    int previous = 0;
    for (int depth = 1; depth <= board.Empties(); ++depth) {
        // An aspiration window around the last iteration's value; a value outside it is
        // searched again with the window open on that side.
        int windowLow = depth >= 3 ? previous - kAspiration : -kInfinity;
        int windowHigh = depth >= 3 ? previous + kAspiration : kInfinity;
        int alpha = 0;
        int bestCell = moves[0];
        int bestIndex = 0;
        while (true) {
            alpha = windowLow;
            bestCell = moves[0];
            bestIndex = 0;
            int best = -kInfinity;
            for (int i = 0; i < count; ++i) {
                board.Play(moves[i], side);
                int v = 0;
                if (board.Empties() > 0 && !(rules_.earlyDraw && board.IsEarlyDraw())) {
                    if (i == 0) {
                        v = -Search(board, depth - 1, -windowHigh, -alpha, 1);
                    } else {
                        v = -Search(board, depth - 1, -alpha - 1, -alpha, 1);
                        if (v > alpha && v < windowHigh) {
                            v = -Search(board, depth - 1, -windowHigh, -alpha, 1);
                        }
                    }
                }
                board.Undo();
                if (stopped_) {
                    break;
                }
                if (v > best) {
                    best = v;
                }
                if (v > alpha) {
                    alpha = v;
                    bestCell = moves[i];
                    bestIndex = i;
                }
                if (alpha >= windowHigh) {
                    break;
                }
            }
            if (stopped_) {
                break;
            }
            if (best <= windowLow && windowLow > -kInfinity) {
                windowLow = -kInfinity;
                continue;
            }
            if (alpha >= windowHigh && windowHigh < kInfinity) {
                windowHigh = kInfinity;
                std::rotate(moves, moves + bestIndex, moves + bestIndex + 1);
                continue;
            }
            break;
        }
        if (stopped_) {
            // A move that beat the fully searched first one of an unfinished iteration is the
            // better move, though its value is only a bound.
            if (bestIndex > 0) {
                thought.cell = bestCell;
            }
            break;
        }
        // The best move, if the root's checks left it unsure, is checked again, with more
        // nodes each time it comes out best; one that loses after all gives way, and the depth
        // is searched again without it.
        if (count > 1 && alpha < kDecided && unsure_[bestCell]) {
            uint64_t& checked = verifyNodes_[bestCell];
            checked = std::min(checked == 0 ? 4 * kMoveThreatNodes : 4 * checked, kVerifyNodes);
            if (Refuted(board, bestCell, checked)) {
                const int* lost = std::find(moves, moves + count, bestCell);
                std::rotate(moves + (lost - moves), moves + (lost - moves) + 1, moves + count);
                --count;
                thought.cell = moves[0];
                --depth;
                continue;
            }
        }
        if (stopped_) {
            thought.cell = bestCell;
            break;
        }
        previous = alpha;
        thought.cell = bestCell;
        thought.value = alpha;
        thought.depth = depth;
        std::rotate(moves, moves + bestIndex, moves + bestIndex + 1);
        // A lost position on a small board: the opponent is not perfect, so of the moves whose
        // loss comes latest, the one it is least likely to punish is played. (Weighing every
        // move by its punishing replies alone, however soon the loss, lost twice the games to
        // the engines on 6x6 and 7x7 with a run of 4; searching on for the latest loss without
        // weighing replies lost four times as many.)
        if (alpha <= -kDecided && depth >= 4 && board.Size() <= kSmallBoard) {
            const int latest = LatestLosses(board, moves, count, depth);
            const int hardest = HardestToConvert(board, moves, latest);
            if (hardest >= 0) {
                thought.cell = hardest;
            }
            break;
        }
        const bool decided = alpha >= kDecided;
        // A deeper iteration takes several times the last one: do not start what cannot help.
        const bool spent = std::chrono::steady_clock::now() - start > limits.budget * 55 / 100 ||
                           (maxNodes_ != 0 && TotalNodes() > maxNodes_ * 55 / 100);
        if (decided || spent || depth == board.Empties()) {
            thought.solved = depth == board.Empties();
            // The time a deeper iteration would not finish in goes to the chosen move's check
            // while the root's checks left it unsure; a move that loses gives way to the next.
            while (!decided && count > 1 && unsure_[thought.cell] &&
                   Refuted(board, thought.cell, kLastCheckNodes)) {
                const int* lost = std::find(moves, moves + count, thought.cell);
                std::rotate(moves + (lost - moves), moves + (lost - moves) + 1, moves + count);
                --count;
                thought.cell = moves[0];
            }
            stopped_ = false;
            break;
        }
    }
}

}  // namespace noughts::ai::master