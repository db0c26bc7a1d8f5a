/*
 * Plays a series of games between two sides, each a built-in engine or an external program, and
 * renders the tallies as a text table or JSON. ArenaTable holds the board and the built-in seats,
 * ExternalSide talks to a program, and RunArena asks the side to move, checks the cell, plays it
 * on the table and updates the statistics. The table's board decides which cells are empty and
 * when a game ends, for programs too. StartGame has to precede the moves of a game, and each
 * accepted move goes through Play so that both seats keep up with the board.
 */
#include "app/tools/Arena.h"

#include <array>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/tools/BrainProcess.h"
#include "engine/services/Random.h"
#include "match/AIPowerful.h"
#include "match/DataAI.h"
#include "match/DataBoard.h"

namespace noughts::app {

// The adapter speaks the computer opponent's language throughout.
using namespace noughts::ai;

namespace {

// No kind gives a null seat: that side's moves come from outside, and the table's methods test for
// it.
std::unique_ptr<DataAI> MakeSeat(std::optional<EngineKind> kind, Side side,
                                 const SettingsSource& settings) {
    if (!kind) {
        return nullptr;
    }
    auto seat = std::make_unique<DataAI>((*kind)->factory, settings);
    seat->SetPiece(PieceOf(side));
    return seat;
}

}  // namespace

// An EngineKind is a pointer to a registry entry, so it can be null; that prints as "?".
std::string_view ToString(EngineKind kind) {
    return kind == nullptr ? std::string_view("?") : kind->name;
}

// The null of a failed lookup becomes an empty optional, so a kind returned from here is never
// null.
std::optional<EngineKind> ParseEngineKind(std::string_view name) {
    if (EngineKind kind = FindEngine(name)) {
        return kind;
    }
    return std::nullopt;
}

std::span<const EngineKind> AllEngineKinds() {
    // Built once, on the first call, and kept for the life of the program, so the returned span
    // stays valid. The list holds addresses of registry entries, which therefore must not move or
    // go away.
    static const std::vector<EngineKind> kinds = [] {
        std::vector<EngineKind> all;
        for (const EngineEntry& entry : Engines()) {
            all.push_back(&entry);
        }
        return all;
    }();
    return kinds;
}

std::string EngineNames() {
    std::string names;
    for (EngineKind kind : AllEngineKinds()) {
        names += (names.empty() ? "" : ", ") + std::string(ToString(kind));
    }
    return names;
}

// For names the code itself knows to be registered. With assertions compiled out an unknown name
// comes back as null, so text typed by a user belongs in ParseEngineKind.
EngineKind EngineNamed(std::string_view name) {
    EngineKind kind = FindEngine(name);
    assert(kind != nullptr && "an engine of the registry");
    return kind;
}

ArenaTable::ArenaTable(int size, int link, std::optional<EngineKind> o, std::optional<EngineKind> x,
                       SettingsSource settings)
    : level_(size, link, 3),
      seatO_(MakeSeat(o, Side::O, settings)),
      seatX_(MakeSeat(x, Side::X, settings)) {}

ArenaTable::~ArenaTable() = default;

// Null when the side has no built-in engine. Any side other than O selects the X seat.
DataAI* ArenaTable::Seat(Side side) const {
    return side == Side::O ? seatO_.get() : seatX_.get();
}

void ArenaTable::StartGame() {
    board_.StartGame(level_);
    for (DataAI* seat : {seatO_.get(), seatX_.get()}) {
        if (seat != nullptr) {
            seat->StartGame(level_, 0);  // the seats play fixed engines
        }
    }
}

bool ArenaTable::IsCellEmpty(int cell) const {
    return board_.IsCellEmpty(cell);
}

// The cell is not checked here; RunArena does that first. The board must take the move before the
// seats hear of it, because the other seat reads the move from the board. The mover's own seat is
// told the cell explicitly.
void ArenaTable::Play(Side side, int cell) {
    board_.PlayStep(PieceOf(side), cell);
    if (DataAI* own = Seat(side)) {
        own->hitCell = cell;
        own->PlayMove(cell);
    }
    // The other participant takes the move in at once, as it would when its turn begins.
    if (DataAI* other = Seat(Opponent(side))) {
        other->Thinking(board_);
    }
}

// Only asks: the board is unchanged until the caller passes the cell to Play. A side without a
// seat answers -1.
int ArenaTable::Ask(Side side) {
    DataAI* seat = Seat(side);
    return seat == nullptr ? -1 : seat->GetHitCell(board_);
}

bool ArenaTable::IsEnd() const {
    return board_.isEnd;
}

Side ArenaTable::WinSide() const {
    return SideOf(board_.winSide);
}

int ArenaTable::StepNum() const {
    return board_.stepNum;
}

// A command takes precedence over the engine kind, the same choice RunArena makes when it fills
// the sides.
std::string SideName(const ArenaOptions& options, Side side) {
    const std::string& command = side == Side::O ? options.oCommand : options.xCommand;
    return command.empty() ? std::string(ToString(side == Side::O ? options.o : options.x))
                           : command;
}

namespace {

// A program on one side of the arena, driven as a gomoku manager drives it.
class ExternalSide {
public:
    // Starts nothing yet; the process is launched by the first NewGame.
    ExternalSide(std::string command, int size, std::chrono::milliseconds budget)
        : command_(std::move(command)), size_(size), budget_(budget) {}

    // Readies the program for a new game, starting it if it is not running.
    bool NewGame(std::string& error) {
        // A running program is reused if it accepts RESTART. With no process, a failed send, or
        // any answer but OK in time, control falls through to a fresh start, which replaces the
        // old process.
        if (process_ && process_->Send("RESTART") && IsOk(process_->ReadAnswer(kSetupTime))) {
            return true;
        }
        process_ = BrainProcess::Start(command_, error);
        if (!process_) {
            return false;
        }
        process_->Send("START " + std::to_string(size_));
        const auto answer = process_->ReadAnswer(kSetupTime);
        if (!IsOk(answer)) {
            error = "START " + std::to_string(size_) + " was answered " +
                    (answer ? "'" + *answer + "'" : std::string("with nothing"));
            process_.reset();
            return false;
        }
        // Sent only after a fresh START, since a restarted program has already been given them. No
        // answer is read for these lines, and the time per turn is in milliseconds.
        for (const std::string& info :
             {"INFO timeout_turn " + std::to_string(budget_.count()),
              std::string("INFO timeout_match 0"), std::string("INFO max_memory 0"),
              std::string("INFO game_type 1"), std::string("INFO rule 0")}) {
            process_->Send(info);
        }
        return true;
    }

    // The program's move after the opponent's `last` cell (-1 when it opens the game).
    std::optional<int> Move(int last, std::string& error) {
        if (!process_) {
            error = "the program is not running";
            return std::nullopt;
        }
        // Cells are numbered row by row, and the program is given column, then row. On a board of
        // size 15, cell 37 is sent as "TURN 7,2", and an answer of "7,3" becomes cell 52.
        process_->Send(last < 0 ? std::string("BEGIN")
                                : "TURN " + std::to_string(last % size_) + "," +
                                      std::to_string(last / size_));
        // A loaded machine may be late by a little; a program that is late by a lot is wrong.
        const auto answer = process_->ReadAnswer(budget_ + std::max(budget_, kSetupTime));
        const auto cell = answer ? CellOf(*answer) : std::nullopt;
        if (!cell) {
            error = answer ? "answered '" + *answer + "'" : std::string("gave no answer in time");
            // What it makes of the game now is unknown: the next game starts it afresh.
            process_.reset();
        }
        return cell;
    }

private:
    // The wait for the answer to START or RESTART, and also the least grace added to a move's
    // budget: a budget of 1000 ms waits up to 6000, one of 10000 up to 20000.
    static constexpr std::chrono::milliseconds kSetupTime{5000};

    // The match is exact: no answer, or OK with anything after it, counts as a refusal.
    static bool IsOk(const std::optional<std::string>& answer) { return answer && *answer == "OK"; }

    // Spaces around the numbers are skipped and text after the second number is ignored. A missing
    // comma or a coordinate off the board gives nothing: with size 15, "15,0" is rejected. Whether
    // the cell is taken is not known here; RunArena asks the board.
    std::optional<int> CellOf(const std::string& text) const {
        int x = -1;
        int y = -1;
        char comma = 0;
        std::istringstream in(text);
        if (!(in >> x >> comma >> y) || comma != ',' || x < 0 || x >= size_ || y < 0 ||
            y >= size_) {
            return std::nullopt;
        }
        return x + size_ * y;
    }

    std::string command_;
    int size_;
    std::chrono::milliseconds budget_;
    // Null before the first NewGame, after a failed start and after an unusable move, which makes
    // the next NewGame launch the program again.
    std::unique_ptr<BrainProcess> process_;
};

// `outcome` is seen from the record's own side: above zero a win, below zero a loss, zero a draw.
void Count(ArenaSideStats::Record& record, int outcome) {
    (outcome > 0 ? record.wins : outcome < 0 ? record.losses : record.draws) += 1;
}

constexpr Side kSides[] = {Side::O, Side::X};

char Letter(Side side) {
    return side == Side::O ? 'O' : 'X';
}

ArenaSideStats& StatsOf(ArenaResult& result, Side side) {
    return side == Side::O ? result.o : result.x;
}

const ArenaSideStats& StatsOf(const ArenaResult& result, Side side) {
    return side == Side::O ? result.o : result.x;
}

}  // namespace

// The two kinds of failure differ. A program that cannot start or answers badly loses that game
// and the series goes on; a built-in engine that picks an unusable cell ends the whole series, and
// the message is returned in place of the result.
std::variant<ArenaResult, std::string> RunArena(const ArenaOptions& options) {
    // Seeded once for the series, not for each game, so later games continue the random sequence
    // instead of repeating the first.
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    EngineSettings master;
    master.limits.budget = options.masterBudget;
    // A side with a command gets no seat, so each side is played either by a seat of the table or
    // by an ExternalSide, never by both.
    auto seatOf = [](const std::string& command, EngineKind kind) {
        return command.empty() ? std::optional<EngineKind>(kind) : std::nullopt;
    };
    ArenaTable table(options.size, options.link, seatOf(options.oCommand, options.o),
                     seatOf(options.xCommand, options.x), [master] { return master; });
    std::unique_ptr<ExternalSide> externalO;
    std::unique_ptr<ExternalSide> externalX;
    auto external = [&](Side side) { return side == Side::O ? externalO.get() : externalX.get(); };
    for (Side side : kSides) {
        const std::string& command = side == Side::O ? options.oCommand : options.xCommand;
        if (!command.empty()) {
            (side == Side::O ? externalO : externalX) =
                std::make_unique<ExternalSide>(command, options.size, options.masterBudget);
        }
    }
    ArenaResult result;
    for (int game = 0; game < options.games; ++game) {
        table.StartGame();
        // O opens the even games and X the odd ones; with an odd number of games O opens once more
        // than X.
        const Side opener = game % 2 == 0 ? Side::O : Side::X;
        Side mover = opener;
        int last = -1;
        Side forfeited = Side::None;  // the side that lost by its program's answer
        // Programs are readied before the first move. One that cannot start forfeits here, and the
        // move loop is then skipped.
        for (Side side : kSides) {
            std::string error;
            if (external(side) != nullptr && !external(side)->NewGame(error)) {
                std::cerr << "game " << game << ": " << Letter(side) << " ("
                          << SideName(options, side) << ") cannot start: " << error << '\n';
                forfeited = side;
                ++StatsOf(result, side).forfeits;
            }
        }
        while (forfeited == Side::None && !table.IsEnd()) {
            ArenaSideStats& stats = StatsOf(result, mover);
            // For a program the measured time includes sending the last move and waiting for the
            // answer.
            const auto start = std::chrono::steady_clock::now();
            int cell = -1;
            std::string error;
            ExternalSide* program = external(mover);
            if (program != nullptr) {
                cell = program->Move(last, error).value_or(-1);
                // Move has checked only the range of the coordinates; whether the cell is free is
                // up to the board.
                if (cell >= 0 && !table.IsCellEmpty(cell)) {
                    error = "played the taken cell " + std::to_string(cell % options.size) + "," +
                            std::to_string(cell / options.size);
                    cell = -1;
                }
            } else {
                cell = table.Ask(mover);
            }
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            // Leaves before the statistics below, so a forfeited move adds neither to the move
            // count nor to the times.
            if (!error.empty() || (program != nullptr && cell < 0)) {
                std::cerr << "game " << game << ", move " << table.StepNum() + 1 << ": "
                          << Letter(mover) << " (" << SideName(options, mover)
                          << ") forfeits: " << error << '\n';
                forfeited = mover;
                ++stats.forfeits;
                break;
            }
            // Only a built-in engine's cell can fail here, because a program's bad cell has
            // already ended the game above.
            if (!table.IsCellEmpty(cell)) {
                std::ostringstream message;
                message << "game " << game << ", move " << table.StepNum() + 1 << ": "
                        << SideName(options, mover) << " (" << Letter(mover) << ") played cell "
                        << cell << ", which is not an empty cell of the board";
                return message.str();
            }
            // True only for the opener's first move, so `firstMoves` tallies the opening cells of
            // the games this side began.
            if (table.StepNum() == 0) {
                ++stats.firstMoves[cell];
            }
            ++stats.moves;
            stats.totalUs += us;
            stats.maxUs = std::max(stats.maxUs, us);
            table.Play(mover, cell);
            // Kept for the next mover: if that is a program, this cell goes into its TURN line.
            // The initial -1 makes an opening program receive BEGIN.
            last = cell;
            mover = Opponent(mover);
        }
        // A forfeit overrides the board, whose game is unfinished at that point. Without one, no
        // winning side means a draw.
        const Side winner = forfeited != Side::None ? Opponent(forfeited) : table.WinSide();
        if (winner == Side::None) {
            ++result.draws;
        } else {
            ++StatsOf(result, winner).wins;
        }
        for (Side side : kSides) {
            ArenaSideStats& stats = StatsOf(result, side);
            const int outcome = winner == side ? 1 : winner == Opponent(side) ? -1 : 0;
            // Each game adds one record to each side, filed by who opened. If X wins game 1, which
            // it opened, X gains a win as first mover and O a loss as second.
            Count(side == opener ? stats.asFirst : stats.asSecond, outcome);
        }
        ++result.played;
        // The test is repeated after each game and ends the series once it decides, so `played`,
        // already raised for this game, can be less than the number of games asked for.
        if (options.sprt) {
            result.sprt = Sprt(result.o.wins, result.x.wins, result.draws, options.sprt->first,
                               options.sprt->second);
            if (result.sprt->decision != SprtDecision::Undecided) {
                break;
            }
        }
    }
    return result;
}

namespace {

std::string RecordText(const ArenaSideStats::Record& r) {
    return std::to_string(r.wins) + "/" + std::to_string(r.losses) + "/" + std::to_string(r.draws);
}

// Undecided leaves the switch and shares the final return. Both output formats use these texts.
const char* DecisionText(SprtDecision d) {
    switch (d) {
        case SprtDecision::AcceptH0:
            return "H0 accepted";
        case SprtDecision::AcceptH1:
            return "H1 accepted";
        case SprtDecision::Undecided:
            break;
    }
    return "undecided";
}

}  // namespace

std::string FormatArenaTable(const ArenaOptions& options, const ArenaResult& result) {
    std::ostringstream out;
    out << "arena " << options.size << "x" << options.size << "/" << options.link << ", "
        << options.games << " games\n";
    char line[320];
    std::snprintf(line, sizeof line, "%-5s %-10s %6s %14s %14s\n", "side", "engine", "wins",
                  "mean move us", "max move us");
    out << line;
    for (Side side : kSides) {
        const ArenaSideStats& s = StatsOf(result, side);
        const std::string engine = SideName(options, side);
        // The widths pad but do not cut, so a long command pushes the later columns to the right;
        // the buffer limits a row to 319 characters.
        std::snprintf(line, sizeof line, "%-5s %-10s %6d %14.1f %14.1f\n",
                      side == Side::O ? "O" : "X", engine.c_str(), s.wins, s.MeanUs(), s.maxUs);
        out << line;
    }
    out << "draws " << result.draws << "\n";
    for (Side side : kSides) {
        const ArenaSideStats& s = StatsOf(result, side);
        out << Letter(side) << " W/L/D as first mover " << RecordText(s.asFirst)
            << ", as second mover " << RecordText(s.asSecond);
        if (s.forfeits > 0) {
            out << ", " << s.forfeits << " lost by the program's answer";
        }
        out << "\n";
    }
    // O's wins come first, so a positive value favours O. An estimate of -0.03 is set to zero and
    // prints as "+0.0". There is no estimate when the score has no finite rating difference.
    if (const auto elo = EstimateElo(result.o.wins, result.x.wins, result.draws)) {
        // Never "-0.0".
        const double value = std::abs(elo->elo) < 0.05 ? 0.0 : elo->elo;
        std::snprintf(line, sizeof line, "Elo of O over X %+.1f +/- %.1f (95 %%) in %d games\n",
                      value, elo->margin, result.played);
    } else {
        std::snprintf(line, sizeof line, "Elo of O over X unbounded: every game went one way\n");
    }
    out << line;
    // The bounds come from the options and the verdict from the result; the latter is empty if no
    // game was played.
    if (result.sprt && options.sprt) {
        std::snprintf(
            line, sizeof line, "SPRT [%g, %g]: LLR %.2f (%.2f, %.2f), %s after %d games\n",
            options.sprt->first, options.sprt->second, result.sprt->llr, result.sprt->lower,
            result.sprt->upper, DecisionText(result.sprt->decision), result.played);
        out << line;
    }
    return out.str();
}

std::string FormatArenaJson(const ArenaOptions& options, const ArenaResult& result) {
    using Json = nlohmann::ordered_json;
    // JSON keys are strings, so a cell is written as text: cell 112 opened four times gives "112":
    // 4. Starting from an explicit object makes a side with no openings print {} and not null.
    auto firstMoves = [](const ArenaSideStats& s) {
        Json moves = Json::object();
        for (const auto& [cell, count] : s.firstMoves) {
            moves[std::to_string(cell)] = count;
        }
        return moves;
    };
    auto times = [](const ArenaSideStats& s) {
        return Json{{"mean", s.MeanUs()}, {"max", s.maxUs}};
    };
    auto record = [](const ArenaSideStats::Record& r) {
        return Json{{"wins", r.wins}, {"losses", r.losses}, {"draws", r.draws}};
    };
    auto roles = [&](const ArenaSideStats& s) {
        return Json{{"as_first", record(s.asFirst)},
                    {"as_second", record(s.asSecond)},
                    {"forfeits", s.forfeits}};
    };
    // This JSON type keeps the keys in the order they are inserted, so moving a line here changes
    // the output.
    Json j;
    j["size"] = options.size;
    j["link"] = options.link;
    j["games"] = options.games;
    j["o"] = SideName(options, Side::O);
    j["x"] = SideName(options, Side::X);
    j["o_wins"] = result.o.wins;
    j["x_wins"] = result.x.wins;
    j["draws"] = result.draws;
    j["first_moves"] = Json{{"o", firstMoves(result.o)}, {"x", firstMoves(result.x)}};
    j["move_us"] = Json{{"o", times(result.o)}, {"x", times(result.x)}};
    j["played"] = result.played;
    j["roles"] = Json{{"o", roles(result.o)}, {"x", roles(result.x)}};
    if (const auto elo = EstimateElo(result.o.wins, result.x.wins, result.draws)) {
        j["elo"] = Json{{"value", elo->elo}, {"margin", elo->margin}};
    } else {
        // The key stays present as null when there is no estimate, while "sprt" is left out
        // altogether when no test was run. The numbers are not rounded as they are in the table.
        j["elo"] = nullptr;
    }
    if (result.sprt && options.sprt) {
        j["sprt"] =
            Json{{"elo0", options.sprt->first}, {"elo1", options.sprt->second},
                 {"llr", result.sprt->llr},     {"lower", result.sprt->lower},
                 {"upper", result.sprt->upper}, {"decision", DecisionText(result.sprt->decision)}};
    }
    // Without an indent argument the text is a single line. dump throws on strings that are not
    // valid UTF-8, which matters for the commands used as side names.
    return j.dump();
}

}  // namespace noughts::app
