/*
 * Answers the text protocol of a gomoku manager, one input line at a time. HandleLine picks the
 * command, or collects stones while a BOARD block is open, and the commands change the stone list
 * and the ArenaTable together. The list is the record from which the table can be rebuilt at any
 * time, and GameOver judges the game from it. START has to come before the commands that need a
 * game, while INFO and ABOUT work without one. Time and rule settings reach the engine through one
 * shared settings object, brought up to date before each move.
 */
#include "app/tools/Brain.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <istream>
#include <ostream>

#include "ai/Side.h"
#include "ai/master/MasterBoard.h"

#ifndef NOUGHTS_VERSION
#define NOUGHTS_VERSION "0.1.0"
#endif

namespace noughts::app {

namespace {

constexpr ai::Side kOurs = ai::Side::X;
constexpr ai::Side kTheirs = ai::Side::O;

std::string_view Trim(std::string_view s) {
    // The character functions are undefined for negative values, so each char goes through
    // unsigned char first.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be a number: "7x", an empty text and a value too large for int all
    // give nothing.
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return value;
}

// Splits "a,b,c" at commas.
std::vector<std::string_view> SplitCommas(std::string_view s) {
    // Empty parts are kept, so "1,2," gives three parts and the last one then fails in ParseInt.
    std::vector<std::string_view> parts;
    while (true) {
        auto comma = s.find(',');
        parts.push_back(s.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        s.remove_prefix(comma + 1);
    }
}

std::string Upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

// The budget the master engine plays with when INFO gives none: the game's.
constexpr std::chrono::milliseconds kDefaultBudget{150};
// Time kept back from the manager's limits for reading, writing and starting the move.
constexpr int kMarginMs = 20;

Brain::Brain(EngineKind engine, int link)
    : engine_(engine), link_(link), master_(std::make_shared<ai::EngineSettings>()) {
    // The object is changed in place from here on and not replaced, because the settings source
    // handed to the table in Start holds this same pointer.
    master_->earlyDraw = false;
}

bool Brain::HandleLine(std::string_view raw, std::ostream& out) {
    std::string_view line = Trim(raw);
    if (line.empty()) {
        return true;
    }
    auto space = line.find_first_of(" \t");
    std::string command = Upper(line.substr(0, space));
    std::string_view args =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));

    // Inside a block only DONE and END count as commands. Other lines are read as stones, so a
    // stray "TURN 1,1" becomes a fault reported at DONE.
    if (inBoard_) {
        if (command == "DONE") {
            inBoard_ = false;
            BoardDone(out);
            return true;
        }
        if (command == "END") {
            return false;
        }
        BoardLine(line);
        return true;
    }

    if (command == "END") {
        return false;
    }
    if (command == "START") {
        Start(args, out);
    } else if (command == "BEGIN") {
        Begin(out);
    } else if (command == "TURN") {
        Turn(args, out);
    } else if (command == "BOARD") {
        // The block is read through DONE even without a game, so that it gets one answer.
        inBoard_ = true;
        boardStones_.clear();
        // A message set here outlasts later faults, since BoardLine stores one only while this is
        // empty.
        boardError_ = Started() ? "" : "no game started: send START first";
    } else if (command == "INFO") {
        Info(args, out);
    } else if (command == "RESTART") {
        Restart(out);
    } else if (command == "TAKEBACK") {
        Takeback(args, out);
    } else if (command == "ABOUT") {
        out << "name=\"noughts\", version=\"" << NOUGHTS_VERSION << "\"";
        if (engine_->readsSettings) {
            out << ", description=\"" << ToString(engine_)
                << " engine; follows INFO rule 1 (exactly " << link_ << " in a row wins)\"\n";
        } else {
            out << ", description=\"" << ToString(engine_)
                << " engine; keeps its own rule: " << link_
                << " or more in a row wins, whatever INFO rule says\"\n";
        }
    } else {
        out << "UNKNOWN\n";
    }
    return true;
}

// The checks come before anything is changed, so a refused START leaves a running game as it was.
// An accepted one replaces the table and empties the stones, but keeps the clock and rule from
// earlier INFO lines.
void Brain::Start(std::string_view args, std::ostream& out) {
    auto n = ParseInt(args);
    if (!n) {
        out << "ERROR START needs a board size\n";
        return;
    }
    if (*n < 3 || *n > 9) {
        out << "ERROR unsupported size " << *n << ": boards are 3 to 9\n";
        return;
    }
    if (link_ > *n) {
        out << "ERROR link " << link_ << " does not fit a board of size " << *n << "\n";
        return;
    }
    size_ = *n;
    // O has no engine because its moves come from the manager. The settings source returns the
    // current contents of the shared object when it is called, so INFO lines sent after START
    // still count.
    table_ = std::make_unique<ArenaTable>(size_, link_, std::nullopt, engine_,
                                          [master = master_] { return *master; });
    stones_.clear();
    Replay();
    out << "OK\n";
}

void Brain::Begin(std::ostream& out) {
    if (!Started()) {
        out << "ERROR no game started: send START first\n";
        return;
    }
    if (!stones_.empty()) {
        out << "ERROR BEGIN needs an empty board\n";
        return;
    }
    AnswerMove(out);
}

std::optional<int> Brain::ParseCell(std::string_view text, std::string& error) const {
    auto parts = SplitCommas(text);
    if (parts.size() != 2) {
        error = "expected x,y";
        return std::nullopt;
    }
    auto x = ParseInt(parts[0]);
    auto y = ParseInt(parts[1]);
    if (!x || !y) {
        error = "expected x,y";
        return std::nullopt;
    }
    if (*x < 0 || *x >= size_ || *y < 0 || *y >= size_) {
        error = "cell outside the board";
        return std::nullopt;
    }
    // Cells are numbered row by row: on a board of size 5, "2,3" becomes 2 + 5 * 3 = 17.
    // AnswerMove goes back the other way, with 17 % 5 = 2 and 17 / 5 = 3.
    return *x + size_ * *y;
}

std::optional<int> Brain::CellOfStartedGame(std::string_view args, std::ostream& out) const {
    if (!Started()) {
        out << "ERROR no game started: send START first\n";
        return std::nullopt;
    }
    std::string error;
    auto cell = ParseCell(args, error);
    if (!cell) {
        out << "ERROR " << error << "\n";
    }
    return cell;
}

void Brain::Turn(std::string_view args, std::ostream& out) {
    auto cell = CellOfStartedGame(args, out);
    if (!cell) {
        return;
    }
    // Tested before the cell, so that a full board is reported as a finished game and not as an
    // occupied cell.
    if (GameOver()) {
        out << "ERROR the game is over\n";
        return;
    }
    if (!table_->IsCellEmpty(*cell)) {
        out << "ERROR cell is not empty\n";
        return;
    }
    // The list and the table must take each stone together. GameOver reads the list, while
    // IsCellEmpty and the engine work from the table.
    stones_.push_back({*cell, kTheirs});
    table_->Play(kTheirs, *cell);
    // A move that ends the game stays on the board although the answer is an ERROR. TAKEBACK can
    // still remove it.
    if (GameOver()) {
        out << "ERROR the game is over\n";
        return;
    }
    AnswerMove(out);
}

void Brain::BoardLine(std::string_view line) {
    // A manager reads the next line as the answer to the whole block, so nothing is answered
    // until DONE: only the first fault is kept.
    auto fault = [this](const char* error) {
        if (boardError_.empty()) {
            boardError_ = error;
        }
    };
    auto parts = SplitCommas(line);
    if (parts.size() != 3) {
        fault("expected x,y,field");
        return;
    }
    auto x = ParseInt(parts[0]);
    auto y = ParseInt(parts[1]);
    auto field = ParseInt(parts[2]);
    if (!x || !y || !field) {
        fault("expected x,y,field");
        return;
    }
    if (*x < 0 || *x >= size_ || *y < 0 || *y >= size_) {
        fault("cell outside the board");
        return;
    }
    if (*field != 1 && *field != 2) {
        fault("field must be 1 (ours) or 2 (theirs)");
        return;
    }
    // The range test has to come first: on a size of 5, "5,0" would otherwise turn into cell 5,
    // which is really "0,1".
    int cell = *x + size_ * *y;
    bool taken = std::any_of(boardStones_.begin(), boardStones_.end(),
                             [cell](const Stone& s) { return s.cell == cell; });
    if (taken) {
        fault("cell given twice");
        return;
    }
    // Stones keep the order of the block, and Replay plays them in that order. Whether the two
    // sides alternate is not checked.
    boardStones_.push_back({cell, *field == 1 ? kOurs : kTheirs});
}

void Brain::BoardDone(std::ostream& out) {
    if (!boardError_.empty()) {
        // The position is refused whole; the one before it stays.
        out << "ERROR " << boardError_ << "\n";
        boardError_.clear();
        boardStones_.clear();
        return;
    }
    stones_ = std::move(boardStones_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    boardStones_.clear();
    Replay();
    if (GameOver()) {
        out << "ERROR the game is over\n";
        return;
    }
    AnswerMove(out);
}

// Works the answer out afresh from the stone list on a separate board instead of asking the table,
// whose referee may end a game early by its own rule. A full board counts as over before any run
// is looked for.
bool Brain::GameOver() const {
    if (static_cast<int>(stones_.size()) >= size_ * size_) {
        return true;
    }
    ai::master::MasterRules rules;
    rules.size = size_;
    rules.link = link_;
    // The exact rule applies only when the engine reads settings. With a link of 5, a row of six
    // then does not win, while for the other engines it does.
    rules.exactLink = exactLink_ && engine_->readsSettings;
    ai::master::MasterBoard board(rules);
    for (const Stone& s : stones_) {
        board.Play(s.cell, s.side);
    }
    return board.HasWinner();
}

void Brain::Info(std::string_view args, std::ostream& out) {
    if (args.empty()) {
        out << "ERROR INFO needs a key and a value\n";
        return;
    }
    // INFO has no answer: a key we do not use, or a value that is no number, is passed over.
    auto space = args.find_first_of(" \t");
    const std::string key = Upper(args.substr(0, space));
    const auto value =
        space == std::string_view::npos ? std::nullopt : ParseInt(args.substr(space + 1));
    if (!value) {
        return;
    }
    if (key == "TIMEOUT_TURN") {
        clock_.timeoutTurnMs = *value;
    } else if (key == "TIMEOUT_MATCH") {
        clock_.timeoutMatchMs = *value;
    } else if (key == "TIME_LEFT") {
        clock_.timeLeftMs = *value;
    } else if (key == "RULE") {
        // Only the lowest bit is looked at: 1 and 5 turn the exact rule on, 0 and 4 turn it off.
        exactLink_ = (*value & 1) != 0;
    } else {
        return;
    }
    // Before START both the size and the stone count are 0. MasterBudgetFor copes with no cells
    // left, and AnswerMove works the budget out again for the real position.
    master_->limits.budget =
        MasterBudgetFor(clock_, size_ * size_ - static_cast<int>(stones_.size()));
    master_->exactLink = exactLink_;
}

// Takes the smaller of the turn's budget and a share of the remaining match time. With a turn
// limit of 5000, 60000 left and 49 empty cells, the turn allows 4980 and the share is 60000 / 25 -
// 20 = 2380, so the result is 2380 ms.
std::chrono::milliseconds MasterBudgetFor(const BrainClock& clock, int cellsLeft) {
    // A turn limit of 0 asks for a move at once.
    int budget = clock.timeoutTurnMs >= 0 ? clock.timeoutTurnMs - kMarginMs
                                          : static_cast<int>(kDefaultBudget.count());
    // What is left of the match binds whenever it is said: a manager that sends it counts it,
    // even with no match limit said (or one of 0). It is shared over our moves still to come.
    // Before the first time_left, the whole match limit is what is left.
    const int timeLeft = clock.timeLeftMs >= 0 ? clock.timeLeftMs : clock.timeoutMatchMs;
    // A time_left of 0 means the time is used up and brings the budget down to 1 ms, whereas a
    // match limit of 0 without a time_left sets no bound.
    if (timeLeft > 0 || clock.timeLeftMs == 0) {
        // We move next, so an odd count of cells rounds up in our favour: 9 cells mean 5 moves.
        // The floor of 2 keeps one move from being given all the time that is left.
        const int ourMovesLeft = std::max(2, (std::max(1, cellsLeft) + 1) / 2);
        budget = std::min(budget, timeLeft / ourMovesLeft - kMarginMs);
    }
    return std::chrono::milliseconds(std::max(1, budget));
}

void Brain::Takeback(std::string_view args, std::ostream& out) {
    auto cell = CellOfStartedGame(args, out);
    if (!cell) {
        return;
    }
    // Any stone can be taken back, of either side and not just the latest, because the game is
    // rebuilt from the list afterwards. ArenaTable itself has no way to undo a move.
    auto it = std::find_if(stones_.begin(), stones_.end(),
                           [c = *cell](const Stone& s) { return s.cell == c; });
    if (it == stones_.end()) {
        out << "ERROR no stone on that cell\n";
        return;
    }
    stones_.erase(it);
    Replay();
    out << "OK\n";
}

void Brain::Restart(std::ostream& out) {
    if (!Started()) {
        out << "ERROR no game started: send START first\n";
        return;
    }
    // The table is kept, and with it the size, the link and the engine. Clock and rule settings
    // stay too.
    stones_.clear();
    Replay();
    out << "OK\n";
}

void Brain::Replay() {
    // The new game has to start before the first stone is played, or the stones would land on the
    // old position.
    table_->StartGame();
    for (const Stone& s : stones_) {
        table_->Play(s.side, s.cell);
    }
}

// Callers make sure that a game is started and that an empty cell is left: Begin requires an empty
// board, and Turn and BoardDone test GameOver first.
void Brain::AnswerMove(std::ostream& out) {
    // Set before Ask, since the engine reads its settings when it chooses the move.
    master_->limits.budget =
        MasterBudgetFor(clock_, size_ * size_ - static_cast<int>(stones_.size()));
    int cell = table_->Ask(kOurs);
    if (!table_->IsCellEmpty(cell)) {
        // Never an occupied cell, whatever the engine answered.
        for (cell = 0; cell < size_ * size_ - 1 && !table_->IsCellEmpty(cell); ++cell) {
        }
    }
    stones_.push_back({cell, kOurs});
    table_->Play(kOurs, cell);
    out << cell % size_ << "," << cell / size_ << "\n";
}

void RunBrain(std::istream& in, std::ostream& out, EngineKind engine, int link) {
    Brain brain(engine, link);
    std::string line;
    while (std::getline(in, line)) {
        bool more = brain.HandleLine(line, out);
        // The manager waits for the answer before it sends more, so text left in the buffer would
        // stall both ends.
        out.flush();
        if (!more) {
            return;
        }
    }
}

}  // namespace noughts::app
