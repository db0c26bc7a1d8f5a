#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/DataBoard.h"
#include "match/DataGameResult.h"
#include "match/DataLevel.h"
#include "match/DataPlayer.h"
#include "match/MatchRecord.h"

namespace noughts::inline match {

// The turn state of a match. Log lines print it by name ("playerX_turn").
enum class MatchState {
    ide = 0,  // nothing to do now (also while a delayed change is pending)
    start = 1,
    playerO_turn = 2,
    playerX_turn = 3,
    playerX_AI_turn = 4,  // the computer's move is due
    end = 5,              // the board reported the end; end processing is due
    game_result = 6,      // the result is due to be shown
};
std::string_view ToString(MatchState state);

// A series of matches on one setting, without any screen: the referee (owned here, by value),
// the two participants, the turn state machine, the undo policy, the series score and the aids
// used. The match screen shows a session and feeds it clicks and the ends of its pauses; tools
// and tests drive it directly. A session can be kept as a MatchRecord after every move and
// restored from one exactly as it was.
class MatchSession {
public:
    using State = MatchState;

    std::unique_ptr<DataPlayer> playerO;
    std::unique_ptr<DataPlayer> playerX;  // a DataAI against the computer
    DataGameResult result;                // the latest match's result and the series score
    // The computer starts on its reply off the frame as soon as the opponent has moved (the
    // match screen sets it; tests and tools that ask at once need not).
    bool thinkAhead = false;

    // A new series on `level`: score 0 : 0, nothing due, new participants.
    void NewSeries(const DataLevel& level);
    // A new match of the series; `playTimes` is the count of matches started, this one included:
    // its parity chooses the opener (even O, odd X) and the computer's engine.
    void StartMatch(int32_t playTimes);

    State state() const { return state_; }
    // What a delayed change will bring; only while the state is ide.
    std::optional<State> Pending() const { return pending_; }
    // At once, with its log line.
    void ChangeState(State s);
    // Idle until ArrivePending, which the caller runs once its pause is over.
    void Defer(State s);
    void ArrivePending();
    void CancelPending() { pending_.reset(); }
    // Set without a log line (the end of a match, the end of the result's pause).
    void SetState(State s) { state_ = s; }

    // The human participant to move now, or null (the computer's turn, a match not in play).
    DataPlayer* HumanToMove() const;
    // `player`'s move on `cell`, an empty cell of the board.
    void PlayMove(DataPlayer& player, int32_t cell);
    // The computer takes in the opponent's latest move (the start of its turn).
    void ComputerThinks();
    // The computer chooses its move and plays it; answers the cell.
    int32_t PlayComputerMove(DataPlayer& computer);
    // Whether the computer's reply can be played without holding the frame (see
    // AIPowerful::ReplyReady); true when no computer plays.
    bool ComputerReplyReady() const;
    // After a move: the end, or the other side's turn.
    void RoundFinish();
    // The end is recorded: the winner and the series score.
    void RecordEnd();

    // Undo rules: a free match (not the campaign) in play; in a two-player match the latest
    // move, against the computer the player's latest move with the computer's reply (or its
    // reply still to come).
    bool CanUndo() const;
    // Takes back what CanUndo allows; answers the freed cells, latest first.
    std::vector<int32_t> Undo();

    void CountHint() { ++hintsUsed_; }
    int32_t HintsUsed() const { return hintsUsed_; }

    const DataBoard& Board() const { return board_; }
    // For tests that set up positions on the referee directly.
    DataBoard& MutableBoard() { return board_; }
    const DataLevel& Level() const { return level_; }
    int32_t Opener() const { return opener_; }
    int32_t PlayTimes() const { return playTimes_; }
    bool Started() const { return started_; }
    bool Over() const { return board_.isEnd; }

    // The session as it would be kept now.
    MatchRecord ToRecord() const;
    // The series and match `record` keeps, exactly as it was: the board, the side to move, the
    // score, the opener, the hints used, the last move and the computer's pending reply. A record
    // that is not a match in play of a setting we play changes nothing and answers why.
    std::optional<std::string> Restore(const MatchRecord& record);
    // Why Restore would refuse `record`, or nothing.
    static std::optional<std::string> WhyNotResumable(const MatchRecord& record);

private:
    void CreatePlayers();

    DataBoard board_;
    DataLevel level_;
    State state_ = State::ide;
    std::optional<State> pending_;
    int32_t opener_ = 1;
    int32_t playTimes_ = 0;
    int32_t hintsUsed_ = 0;
    bool started_ = false;
};

}  // namespace noughts::match
