/*
 * Turns a raw position into a suggested cell and the reason for it. JudgeFor checks the position,
 * replays its stones on a MasterBoard and lets MasterPlayer choose the cell. It then runs threat
 * tests on that same board, and the first that holds names the reason. HintSearch puts this on a
 * worker thread: Start creates a Job, the worker fills it, and Take, Wait or Stop joins the thread
 * before the Job is freed.
 */
#include "ai/master/MasterHint.h"

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterPlayer.h"
#include "ai/master/MasterScore.h"
#include "ai/master/MasterThreats.h"
#include "engine/services/Log.h"

namespace noughts::ai {

using namespace master;

namespace {

bool IsValid(const HintPosition& p) {
    // The ranges are tested before the product, so size * size stays at 81 or below. A full board
    // passes here; JudgeFor deals with it.
    if (p.size < 3 || p.size > 9 || p.link < 3 || p.link > 5 || p.link > p.size ||
        static_cast<int>(p.cells.size()) != p.size * p.size || (p.toMove != 1 && p.toMove != 2)) {
        return false;
    }
    for (int v : p.cells) {
        if (v != 0 && v != 1 && v != 2) {
            return false;
        }
    }
    return true;
}

// Whether `side`, with the move, makes two threats at once by playing `cell`: its lines combine
// into two threats, or the one block its four forces leaves it a cell that makes two.
bool MakesTwoThreats(MasterBoard& board, int cell, int side) {
    const Threat threat = board.ThreatAt(cell, side);
    if (threat == Threat::DoubleFour || threat == Threat::FourThree ||
        threat == Threat::DoubleThree) {
        return true;
    }
    // Threat::Five also ends here with false; JudgeFor has already tested for a win by then.
    if (threat != Threat::Four) {
        return false;
    }
    board.Play(cell, side);
    int wins[2];
    bool two = false;
    // With exactly one completing cell the opponent's reply is known, so it is played out and each
    // empty cell tried for a double. Both stones are undone before returning, as the caller goes
    // on reading the board.
    if (board.WinningCells(side, wins, 2) == 1) {
        board.Play(wins[0], Other(side));
        for (int c = 0; c < board.Cells() && !two; ++c) {
            two = board.At(c) == kEmpty && board.ThreatAt(c, side) >= Threat::DoubleThree &&
                  board.ThreatAt(c, side) != Threat::Four;
        }
        board.Undo();
    }
    board.Undo();
    return two;
}

// Whether the cell answers the opponent's open N-2 (its stone there would make an open N-1, or
// the cell is one of the defences of one it already has).
bool BlocksOpen(MasterBoard& board, int cell, int side) {
    // The opponent's pattern is read as if its stone stood on the cell. One line with two
    // completing cells is enough.
    for (int d = 0; d < 4; ++d) {
        if (board.LineAt(cell, Other(side), d) == Pattern::OpenFour) {
            return true;
        }
    }
    int defences[MasterBoard::kMaxCells];
    // No side is passed here, so the answer can only rest on the board, whose side to move
    // JudgeFor sets beforehand.
    const int count = MasterThreats::ThreeDefences(board, defences);
    for (int i = 0; i < count; ++i) {
        // The defences of the threat itself, not our own counter-fours.
        if (defences[i] == cell && board.ThreatAt(cell, side) < Threat::Four) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string HintText(HintReason reason, int link) {
    switch (reason) {
        case HintReason::WinsNow:
            return "wins now";
        case HintReason::BlocksRun:
            // With a link of 5 this gives "blocks 5 in a row", and the open case below "blocks an
            // open 4".
            return "blocks " + std::to_string(link) + " in a row";
        case HintReason::BlocksOpen:
            return "blocks an open " + std::to_string(link - 1);
        case HintReason::TwoThreats:
            return "makes two threats at once";
        case HintReason::ForcesReply:
            return "forces a reply";
        case HintReason::BuildsLine:
            return "builds toward a line";
        case HintReason::NoLineLeft:
            return "no line can be completed: a draw";
    }
    // Reached only by a value that is none of the enumerators.
    return "builds toward a line";
}

Hint HintFor(const HintPosition& position, std::chrono::milliseconds budget, uint64_t maxNodes,
             const std::atomic<bool>* stop) {
    return JudgeFor(position, budget, maxNodes, stop).hint;
}

Judgement JudgeFor(const HintPosition& position, std::chrono::milliseconds budget,
                   uint64_t maxNodes, const std::atomic<bool>* stop) {
    // The header writes the threshold as a plain number, so this stops the build if kWin or
    // kDecided moves without it.
    static_assert(kJudgedDecided == kDecided, "the judgement's threshold is the engine's own");
    Judgement judgement;
    Hint& hint = judgement.hint;
    if (!IsValid(position)) {
        engine::Log::Warning(engine::Str("HintFor: not a position of the game (size ",
                                         position.size, ", run ", position.link, ", ",
                                         position.cells.size(), " cells); no hint"));
        return judgement;
    }
    MasterRules rules;
    rules.size = position.size;
    rules.link = position.link;
    rules.earlyDraw = position.earlyDraw;
    MasterBoard board(rules);
    // Stones go in by cell number, not in the order they were played, so the side to move must be
    // set explicitly afterwards.
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (position.cells[cell] != 0) {
            board.Play(cell, position.cells[cell]);
        }
    }
    // Think needs an empty cell, so a full board leaves with the defaults: cell -1, NoLineLeft,
    // value 0.
    if (board.Empties() == 0) {
        return judgement;
    }
    const int side = position.toMove;
    board.SetToMove(side);
    MasterLimits limits;
    limits.budget = budget;
    limits.maxNodes = maxNodes;
    limits.stop = stop;
    MasterPlayer player(rules);
    const MasterThought thought = player.Think(board, limits);
    hint.cell = thought.cell;
    judgement.value = thought.value;
    board.SetToMove(side);
    int threats[MasterBoard::kMaxCells];
    const int opponentWins = board.WinningCells(Other(side), threats, MasterBoard::kMaxCells);
    bool blocks = false;
    for (int i = 0; i < opponentWins; ++i) {
        blocks = blocks || threats[i] == hint.cell;
    }
    // The order decides when several reasons hold: a cell that completes our run and also blocks
    // theirs reads "wins now", and a double threat is named before a block of an open line.
    if (board.NoLineLeft()) {
        hint.reason = HintReason::NoLineLeft;
    } else if (board.WouldWin(hint.cell, side)) {
        hint.reason = HintReason::WinsNow;
    } else if (blocks) {
        hint.reason = HintReason::BlocksRun;
    } else if (MakesTwoThreats(board, hint.cell, side)) {
        hint.reason = HintReason::TwoThreats;
    } else if (BlocksOpen(board, hint.cell, side)) {
        hint.reason = HintReason::BlocksOpen;
    } else if (board.ThreatAt(hint.cell, side) >= Threat::Four) {
        // Wins and doubles were caught above, so what is left here is a single four.
        hint.reason = HintReason::ForcesReply;
    } else {
        hint.reason = HintReason::BuildsLine;
    }
    return judgement;
}

HintSearch::~HintSearch() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // first.
    Stop();
}

void HintSearch::Start(HintPosition position, std::chrono::milliseconds budget, uint64_t maxNodes) {
    Stop();
    // The worker keeps a raw pointer to the Job, so the Job lives on the heap and is reset only
    // after a join.
    job_ = std::make_unique<Job>();
#ifdef __EMSCRIPTEN__
    // The search runs to its end inside this call. No thread is started, so the joinable tests
    // elsewhere skip the join.
    job_->hint = HintFor(position, budget, maxNodes);
    job_->done = true;
#else
    job_->worker =
        std::thread([job = job_.get(), position = std::move(position), budget, maxNodes] {
            job->hint = HintFor(position, budget, maxNodes, &job->stop);
            // Set after the hint is written, so a thread that reads done as true also sees the
            // finished hint.
            job->done = true;
        });
#endif
}

std::optional<Hint> HintSearch::Take() {
    // Never waits for a running search; once done is set, the join inside Wait has only the
    // thread's exit left to wait for.
    if (!job_ || !job_->done) {
        return std::nullopt;
    }
    return Wait();
}

std::optional<Hint> HintSearch::Wait() {
    if (!job_) {
        return std::nullopt;
    }
    if (job_->worker.joinable()) {
        job_->worker.join();
    }
    // Copied out before the Job is freed. With job_ empty, a second call returns nothing and
    // Running() turns false.
    const Hint hint = job_->hint;
    job_.reset();
    return hint;
}

void HintSearch::Stop() {
    if (!job_) {
        return;
    }
    // The flag must come before the join, or the caller would wait for the search to use up its
    // budget.
    job_->stop = true;
    if (job_->worker.joinable()) {
        job_->worker.join();
    }
    job_.reset();
}

}  // namespace noughts::ai
