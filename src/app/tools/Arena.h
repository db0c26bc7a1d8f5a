#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "ai/Engine.h"
#include "ai/EngineRegistry.h"
#include "ai/Side.h"
#include "app/tools/ArenaElo.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"

namespace noughts::inline match {
class DataAI;
}  // namespace noughts::match

namespace noughts {}  // namespace noughts

namespace noughts::app {

// The engines a tool can seat, as the engine registry lists them (ai/EngineRegistry.h).
using EngineKind = const ai::EngineEntry*;
std::string_view ToString(EngineKind kind);
std::optional<EngineKind> ParseEngineKind(std::string_view name);
std::span<const EngineKind> AllEngineKinds();
// Every engine's name, comma-separated, for help texts.
std::string EngineNames();
// The registry's engine of that name, which must be one.
EngineKind EngineNamed(std::string_view name);

// A board refereed by the game's own DataBoard, with a computer participant (DataAI with a fixed
// engine) on each side that has one. Moves of a side without one come from outside.
class ArenaTable {
public:
    // An engine seated here that reads settings plays by `settings` (the game's when empty).
    ArenaTable(int size, int link, std::optional<EngineKind> o, std::optional<EngineKind> x,
               ai::SettingsSource settings = {});
    ~ArenaTable();
    ArenaTable(const ArenaTable&) = delete;
    ArenaTable& operator=(const ArenaTable&) = delete;

    // A new game: the referee is reset and every computer participant starts its match.
    void StartGame();
    bool IsCellEmpty(int cell) const;
    // Plays `cell` for `side`; the computer participant of that side records its own move, the
    // other one takes it in as the opponent's latest move.
    void Play(ai::Side side, int cell);
    // The cell the computer participant of `side` chooses now.
    int Ask(ai::Side side);

    bool IsEnd() const;
    // The side that won, none for a draw or a game still on.
    ai::Side WinSide() const;
    int StepNum() const;
    int Size() const { return level_.RowNum; }

private:
    DataAI* Seat(ai::Side side) const;

    DataLevel level_;
    DataBoard board_;
    std::unique_ptr<DataAI> seatO_;
    std::unique_ptr<DataAI> seatX_;
};

struct ArenaOptions {
    int size = 3;
    int link = 3;
    EngineKind o = EngineNamed("hard");
    EngineKind x = EngineNamed("random");
    // A program that speaks the brain protocol plays the side instead of `o` or `x` when set.
    std::string oCommand;
    std::string xCommand;
    int games = 1;
    std::optional<uint64_t> seed;
    // The master engine's budget per move, and a program's (INFO timeout_turn).
    std::chrono::milliseconds masterBudget{150};
    // Stops before `games` once a sequential test between these Elo differences of O over X
    // decides.
    std::optional<std::pair<double, double>> sprt;
};

// What plays a side: the engine's name or the program's command line.
std::string SideName(const ArenaOptions& options, ai::Side side);

struct ArenaSideStats {
    // Results of the games the side opened and of those the other side opened.
    struct Record {
        int wins = 0;
        int losses = 0;
        int draws = 0;
    };
    Record asFirst;
    Record asSecond;
    // Games lost by a program's wrong, late or missing answer.
    int forfeits = 0;
    int wins = 0;
    std::map<int, int> firstMoves;  // cell -> games opened on the empty board with it
    int64_t moves = 0;
    double totalUs = 0;
    double maxUs = 0;
    double MeanUs() const { return moves == 0 ? 0.0 : totalUs / static_cast<double>(moves); }
};

struct ArenaResult {
    ArenaSideStats o;
    ArenaSideStats x;
    int draws = 0;
    int played = 0;
    // The sequential test's state after the last game, when one was asked for.
    std::optional<SprtState> sprt;
};

// Plays the games (game i opened by O when i is even, by X when odd). An illegal move of one of
// our engines ends the run with a description of it; a program's wrong, late or missing answer
// loses it the game (said on standard error) and the program is started afresh for the next.
std::variant<ArenaResult, std::string> RunArena(const ArenaOptions& options);
std::string FormatArenaTable(const ArenaOptions& options, const ArenaResult& result);
std::string FormatArenaJson(const ArenaOptions& options, const ArenaResult& result);

}  // namespace noughts::app
