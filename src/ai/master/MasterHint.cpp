#include "ai/master/MasterHint.h"

#include "ai/master/MasterBoard.h"
#include "ai/master/MasterPlayer.h"
#include "ai/master/MasterScore.h"
#include "engine/services/Log.h"

namespace noughts::ai {

using namespace master;

namespace {

bool IsValid(const HintPosition& p) {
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

// Whether `side`, with the move, makes two threats at once by playing `cell`: two cells then
// complete its run, or the one block it forces leaves it a cell that would make two.
bool MakesTwoThreats(MasterBoard& board, int cell, int side) {
    board.Play(cell, side);
    int wins[2];
    const int threats = board.WinningCells(side, wins, 2);
    bool two = threats == 2;
    if (threats == 1) {
        board.Play(wins[0], Other(side));
        int makers[MasterBoard::kMaxCells];
        const int count = board.FourMakers(side, makers, MasterBoard::kMaxCells);
        for (int i = 0; i < count && !two; ++i) {
            board.Play(makers[i], side);
            int next[2];
            two = board.WinningCells(side, next, 2) == 2;
            board.Undo();
        }
        board.Undo();
    }
    board.Undo();
    return two;
}

// Whether the opponent's stone on `cell` would leave it two cells that complete a run.
bool OpponentDoublesThere(MasterBoard& board, int cell, int side) {
    board.Play(cell, Other(side));
    int wins[2];
    const bool doubles = board.WinningCells(Other(side), wins, 2) == 2;
    board.Undo();
    return doubles;
}

}  // namespace

std::string_view HintText(HintReason reason) {
    switch (reason) {
        case HintReason::WinsNow:
            return "wins now";
        case HintReason::BlocksFive:
            return "blocks a five";
        case HintReason::TwoThreats:
            return "makes two threats at once";
        case HintReason::BlocksOpenFour:
            return "blocks an open four";
        case HintReason::BuildsLine:
            return "builds toward a line";
        case HintReason::NoLineLeft:
            return "no line can be completed: a draw";
    }
    return "builds toward a line";
}

Hint HintFor(const HintPosition& position, std::chrono::milliseconds budget, uint64_t maxNodes) {
    return JudgeFor(position, budget, maxNodes).hint;
}

Judgement JudgeFor(const HintPosition& position, std::chrono::milliseconds budget,
                   uint64_t maxNodes, const std::atomic<bool>* stop) {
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
    for (int cell = 0; cell < board.Cells(); ++cell) {
        if (position.cells[cell] != 0) {
            board.Play(cell, position.cells[cell]);
        }
    }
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
    if (board.NoLineLeft()) {
        hint.reason = HintReason::NoLineLeft;
    } else if (board.WouldWin(hint.cell, side)) {
        hint.reason = HintReason::WinsNow;
    } else if (blocks) {
        hint.reason = HintReason::BlocksFive;
    } else if (MakesTwoThreats(board, hint.cell, side)) {
        hint.reason = HintReason::TwoThreats;
    } else if (OpponentDoublesThere(board, hint.cell, side)) {
        hint.reason = HintReason::BlocksOpenFour;
    } else {
        hint.reason = HintReason::BuildsLine;
    }
    return judgement;
}

}  // namespace noughts::ai
