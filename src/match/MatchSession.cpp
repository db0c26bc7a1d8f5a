/*
 * Runs a series of matches as a small state machine around the board, the two players and the
 * score. NewSeries makes the players, StartMatch sets up the board and the opening turn, then each
 * move goes to the board and RoundFinish passes the turn or ends the match. A change that has to
 * wait is parked in pending_ with the state at ide until ArrivePending brings it in. ToRecord and
 * Restore carry a match over by its moves, which are replayed to rebuild the board.
 */
#include "match/MatchSession.h"

#include <algorithm>
#include <cassert>

#include "engine/services/Log.h"
#include "match/DataAI.h"
#include "match/Define.h"
#include "match/MoveList.h"

namespace noughts::inline match {

using engine::Log;
using engine::Str;

std::string_view ToString(MatchState state) {
    switch (state) {
        case MatchState::ide:
            return "ide";
        case MatchState::start:
            return "start";
        case MatchState::playerO_turn:
            return "playerO_turn";
        case MatchState::playerX_turn:
            return "playerX_turn";
        case MatchState::playerX_AI_turn:
            return "playerX_AI_turn";
        case MatchState::end:
            return "end";
        case MatchState::game_result:
            return "game_result";
    }
    // Reached by a number cast to the enum that matches none of its names.
    return "unknown";
}

// The board is not touched here; with started_ false, CanUndo refuses until StartMatch or Restore
// has set one up.
void MatchSession::NewSeries(const DataLevel& level) {
    level_ = level;
    result = DataGameResult{};
    state_ = State::ide;
    pending_.reset();
    started_ = false;
    hintsUsed_ = 0;
    CreatePlayers();
}

// A mode that is neither of the two leaves both players null, which is why other methods test the
// pointers.
void MatchSession::CreatePlayers() {
    playerO.reset();
    playerX.reset();
    if (level_.GameMode == Define::GameMode::PtoP) {
        playerO = std::make_unique<DataPlayer>();
        playerO->SetPiece(Define::Pieces::O);
        playerX = std::make_unique<DataPlayer>();
        playerX->SetPiece(Define::Pieces::X);
    } else if (level_.GameMode == Define::GameMode::PtoAI) {
        playerO = std::make_unique<DataPlayer>();
        playerO->SetPiece(Define::Pieces::O);
        auto computer = std::make_unique<DataAI>();
        computer->ai->thinkAhead = thinkAhead;
        playerX = std::move(computer);
    }
    Log::Info(Str("CreatePlayers GameMode = ", level_.GameMode));
}

void MatchSession::StartMatch(int32_t playTimes) {
    board_.StartGame(level_);
    playTimes_ = playTimes;
    for (DataPlayer* player : {playerO.get(), playerX.get()}) {
        if (player != nullptr && player->isAI) {
            player->StartGame(level_, playTimes);
        }
    }
    // The parity as a mathematical mod: a stored count below zero must still give a side to move.
    const int32_t parity = ((playTimes % 2) + 2) % 2;
    // The cast relies on playerX_turn coming directly after playerO_turn in the enum. A count of 4
    // gives parity 0 and O opens; -3 gives -1, then 1, and X opens.
    state_ = static_cast<State>(static_cast<int>(State::playerO_turn) + parity);
    opener_ = parity == 0 ? Define::Pieces::O : Define::Pieces::X;
    pending_.reset();
    hintsUsed_ = 0;
    started_ = true;
    Log::Info(Str("StartGame DataStats.Instance.playTimes = ", playTimes, ", state = ", state_,
                  ", mPresentLevel.GameMode = ", level_.GameMode));
}

void MatchSession::ChangeState(State s) {
    Log::Info(Str("ChangeState from ", state_, ", to ", s));
    state_ = s;
}

// While the state is ide, HumanToMove returns null, so no human has the turn until ArrivePending.
void MatchSession::Defer(State s) {
    state_ = State::ide;
    pending_ = s;
}

void MatchSession::ArrivePending() {
    if (!pending_) {
        return;
    }
    const State s = *pending_;
    // Cleared so that a second call finds nothing and cannot bring the same state in again.
    pending_.reset();
    state_ = s;
    Log::Info(Str("DelayChangeState s = ", s));
}

DataPlayer* MatchSession::HumanToMove() const {
    if (state_ == State::playerX_turn && playerX != nullptr && !playerX->isAI) {
        return playerX.get();
    }
    if (state_ == State::playerO_turn && playerO != nullptr && !playerO->isAI) {
        return playerO.get();
    }
    return nullptr;
}

namespace {
void LogMove(const DataBoard& board, int32_t piece, int32_t cell) {
    Log::Info(Str("Move ", board.Moves().size(), ": ", piece == Define::Pieces::O ? "O " : "X ",
                  CellName(cell, board.rowNum)));
}
}  // namespace

// The state stays as it is, since RoundFinish needs to see whose turn it was.
void MatchSession::PlayMove(DataPlayer& player, int32_t cell) {
    player.hitCell = cell;
    Log::Info(Str("Player ", player.piece, " turn, play on cell ", cell));
    board_.PlayStep(player.piece, cell);
    // Logged after PlayStep, so the size of the move list is already the number of this move.
    LogMove(board_, player.piece, cell);
}

void MatchSession::ComputerThinks() {
    if (playerX != nullptr) {
        playerX->Thinking(board_);
    }
}

bool MatchSession::ComputerReplyReady() const {
    const auto* computer = dynamic_cast<const DataAI*>(playerX.get());
    // With no computer player there is nothing to wait for, so the answer is yes.
    return computer == nullptr || computer->ai == nullptr || computer->ai->ReplyReady();
}

// The board takes the move before the computer is told, through PlayMove, that its own move
// stands.
int32_t MatchSession::PlayComputerMove(DataPlayer& computer) {
    const int32_t cell = computer.GetHitCell(board_);
    Log::Info(Str("AI ", computer.piece, " turn, play on cell ", cell));
    assert(board_.IsCellEmpty(cell) && "the computer answers an empty cell of the board");
    board_.PlayStep(computer.piece, cell);
    LogMove(board_, computer.piece, cell);
    computer.PlayMove(cell);
    return cell;
}

// Has to run while the state still names the side that moved: O's turn goes to X, and any other
// state, playerX_AI_turn included, goes to O.
void MatchSession::RoundFinish() {
    const bool isEnd = board_.isEnd;
    Log::Info(Str("OnRoundFinish DataBoard.Instance.isEnd ", isEnd, ", current state = ", state_));
    if (isEnd) {
        state_ = State::end;
        return;
    }
    ChangeState(state_ == State::playerO_turn ? State::playerX_turn : State::playerO_turn);
}

// Each call adds to the score, so it belongs once to each finished match.
void MatchSession::RecordEnd() {
    result.SetGameResult(board_.winSide);
}

bool MatchSession::CanUndo() const {
    // Campaign levels, whose ID is not 0, have no undo.
    if (level_.ID != 0 || board_.isEnd || !started_ || playerO == nullptr || playerX == nullptr) {
        return false;
    }
    const std::vector<int32_t>& moves = board_.Moves();
    // Between two humans any single move can be taken back, whoever made it.
    if (!playerX->isAI) {
        return !moves.empty() && (state_ == State::playerO_turn || state_ == State::playerX_turn);
    }
    // Against the computer: the player's turn, or the computer's reply still to come.
    const bool replyPending = state_ == State::playerX_turn ||
                              (state_ == State::ide && pending_ == State::playerX_AI_turn);
    // This also refuses playerX_AI_turn, the state in which the computer is already on its move.
    if (state_ != State::playerO_turn && !replyPending) {
        return false;
    }
    // Asked every frame for the button: read in place, no copy of the board.
    return std::any_of(moves.begin(), moves.end(),
                       [&](int32_t cell) { return board_.PieceAt(cell) == playerO->piece; });
}

// Returns the freed cells, newest first. After O on 4 and the computer on 0, with O to move, it
// gives 0 then 4; with the reply still pending it gives just 4. Between two humans it gives one
// cell.
std::vector<int32_t> MatchSession::Undo() {
    std::vector<int32_t> freed;
    if (!CanUndo()) {
        return freed;
    }
    pending_.reset();  // the computer's reply to the move taken back
    const bool computer = playerX->isAI;
    int32_t takenPiece = 0;
    // Against the computer, back to and including the player's latest move.
    while (takenPiece != playerO->piece) {
        const int32_t cell = board_.Moves().back();
        // Read before UndoStep, which empties the cell.
        takenPiece = board_.PieceAt(cell);
        board_.UndoStep();
        freed.push_back(cell);
        Log::Info(Str("Undo: took back cell ", cell));
        if (!computer) {
            break;
        }
    }
    // The computer follows the match in its own way, so it is given the shortened one once all the
    // moves are off the board.
    if (computer) {
        playerX->Resync(board_.GetChessBoard(), board_.Moves());
    }
    // The side whose move was taken back last is to move again; against the computer that is O.
    state_ = takenPiece == playerX->piece ? State::playerX_turn : State::playerO_turn;
    Log::Info(Str("Undo state = ", state_));
    return freed;
}

// finishedAt stays empty, as the session keeps no time.
MatchRecord MatchSession::ToRecord() const {
    MatchRecord r;
    r.level = level_;
    r.playTimes = playTimes_;
    r.opener = opener_;
    r.moves = board_.Moves();
    r.state = static_cast<int32_t>(state_);
    r.pending = pending_ ? static_cast<int32_t>(*pending_) : -1;
    r.oWins = result.playerOWins;
    r.xWins = result.playerXWins;
    r.winSide = board_.isEnd ? board_.winSide : 0;
    r.hintsUsed = hintsUsed_;
    return r;
}

namespace {

// Why `r` is not a match in play that a session can continue, or nothing.
std::optional<std::string> NotInPlay(const MatchRecord& r, DataBoard& board) {
    const DataLevel& level = r.level;
    // Tested before the replay below, which builds a board from this setting.
    if (!level.IsPlayable()) {
        return Str("the board ", level.RowNum, "x", level.RowNum, " with a run of ", level.LinkNum,
                   " is not one we play");
    }
    if (level.GameMode != Define::GameMode::PtoP && level.GameMode != Define::GameMode::PtoAI) {
        return Str("the mode ", level.GameMode, " is not one we play");
    }
    if (r.opener != Define::Pieces::O && r.opener != Define::Pieces::X) {
        return Str("the opener ", r.opener, " is neither O nor X");
    }
    if (r.oWins < 0 || r.xWins < 0 || r.hintsUsed < 0) {
        return std::string("a count below zero");
    }
    board.StartGame(level);
    for (size_t i = 0; i < r.moves.size(); ++i) {
        const int32_t cell = r.moves[i];
        // The end is looked for before each move, so a winning last move passes this loop and is
        // turned away after it.
        if (board.isEnd) {
            return Str("move ", i + 1, " comes after the end");
        }
        if (!board.IsCellEmpty(cell)) {
            return Str("move ", i + 1, " is not on an empty cell");
        }
        board.PlayStep(SideOfMove(i, r.opener), cell);
    }
    if (board.isEnd) {
        return std::string("the match is over");
    }
    // The number of moves is also the index of the next one: with X opening and 3 moves played, O
    // is to move and only playerO_turn is accepted.
    const int32_t toMove = SideOfMove(r.moves.size(), r.opener);
    const bool computer = level.GameMode == Define::GameMode::PtoAI;
    const auto state = static_cast<MatchState>(r.state);
    bool follows = false;
    if (toMove == Define::Pieces::O) {
        follows = state == MatchState::playerO_turn;
    } else {
        // X to move has up to three forms: a plain turn, and against the computer also its own
        // turn or that turn still pending behind ide.
        follows = state == MatchState::playerX_turn ||
                  (computer && state == MatchState::playerX_AI_turn) ||
                  (computer && state == MatchState::ide &&
                   r.pending == static_cast<int32_t>(MatchState::playerX_AI_turn));
    }
    if (!follows) {
        return Str("the turn (state ", r.state, ") does not follow from the moves");
    }
    return std::nullopt;
}

}  // namespace

// Replays on a board of its own, so a session in play is not disturbed.
std::optional<std::string> MatchSession::WhyNotResumable(const MatchRecord& record) {
    DataBoard check;
    return NotInPlay(record, check);
}

std::optional<std::string> MatchSession::Restore(const MatchRecord& r) {
    // Checked before anything is changed, so a refused record leaves the session as it was.
    if (std::optional<std::string> why = WhyNotResumable(r)) {
        return why;
    }
    // Resets the score, the hints and the state, so the kept values are put back after it.
    NewSeries(r.level);
    board_.StartGame(level_);
    playTimes_ = r.playTimes;
    for (DataPlayer* player : {playerO.get(), playerX.get()}) {
        if (player != nullptr && player->isAI) {
            player->StartGame(level_, r.playTimes);
        }
    }
    for (size_t i = 0; i < r.moves.size(); ++i) {
        board_.PlayStep(SideOfMove(i, r.opener), r.moves[i]);
    }
    // Both players exist here, because the check above accepted only the two known modes.
    for (DataPlayer* player : {playerO.get(), playerX.get()}) {
        const auto& moves = board_.Moves();
        // A human's latest cell, as its moves set it (the computer's moves do not).
        for (auto it = moves.rbegin(); it != moves.rend() && !player->isAI; ++it) {
            if (board_.PieceAt(*it) == player->piece) {
                player->hitCell = *it;
                break;
            }
        }
        if (player->isAI) {
            // Done after the replay, since StartGame prepared the computer for a match without
            // moves.
            player->Resync(board_.GetChessBoard(), board_.Moves());
        }
    }
    opener_ = r.opener;
    result.playerOWins = r.oWins;
    result.playerXWins = r.xWins;
    hintsUsed_ = r.hintsUsed;
    state_ = static_cast<State>(r.state);
    pending_.reset();
    // The check let ide through only with the computer's turn pending, so ArrivePending can carry
    // on from here.
    if (state_ == State::ide) {
        pending_ = static_cast<State>(r.pending);
    }
    started_ = true;
    Log::Info(Str("MatchSession resumed: ", r.moves.size(), " moves, state = ", state_, ", score ",
                  r.oWins, " : ", r.xWins));
    return std::nullopt;
}

}  // namespace noughts::match
