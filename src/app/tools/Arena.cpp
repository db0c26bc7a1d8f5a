#include "app/tools/Arena.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ai/DifficultyEngines.h"
#include "ai/master/MasterAi.h"
#include "ai/minmax/MinMaxAi.h"
#include "ai/RandomAi.h"
#include "engine/services/Random.h"
#include "match/AIPowerful.h"
#include "match/DataAI.h"
#include "match/DataBoard.h"

namespace noughts::app {

// The adapter speaks the computer opponent's language throughout.
using namespace noughts::ai;

namespace {

constexpr std::array<EngineKind, 7> kKinds{
    EngineKind::easy,   EngineKind::medium, EngineKind::hard,  EngineKind::nightmare,
    EngineKind::minmax, EngineKind::random, EngineKind::master};

template <typename Engine>
AIPowerful::EngineFactory Make() {
    return [](int w, int h, int link, GameEngine& grid) -> std::unique_ptr<AIEngine> {
        return std::make_unique<Engine>(w, h, link, grid);
    };
}

AIPowerful::EngineFactory FactoryFor(EngineKind kind, const MasterAi::SettingsSource& master) {
    switch (kind) {
        case EngineKind::easy:
            return Make<AIEasy>();
        case EngineKind::medium:
            return Make<AIMedium>();
        case EngineKind::hard:
            return Make<AIHard>();
        case EngineKind::nightmare:
            return Make<AINightmare>();
        case EngineKind::minmax:
            return Make<MinMaxAi>();
        case EngineKind::random:
            return Make<RandomAi>();
        case EngineKind::master:
            if (!master) {
                return Make<MasterAi>();
            }
            return [master](int w, int h, int link, GameEngine& grid) -> std::unique_ptr<AIEngine> {
                return std::make_unique<MasterAi>(w, h, link, grid, master);
            };
    }
    return nullptr;
}

std::unique_ptr<DataAI> MakeSeat(std::optional<EngineKind> kind, int piece,
                                 const MasterAi::SettingsSource& master) {
    if (!kind) {
        return nullptr;
    }
    auto seat = std::make_unique<DataAI>(FactoryFor(*kind, master));
    seat->SetPiece(piece);
    return seat;
}

}  // namespace

std::string_view ToString(EngineKind kind) {
    switch (kind) {
        case EngineKind::easy:
            return "easy";
        case EngineKind::medium:
            return "medium";
        case EngineKind::hard:
            return "hard";
        case EngineKind::nightmare:
            return "nightmare";
        case EngineKind::minmax:
            return "minmax";
        case EngineKind::random:
            return "random";
        case EngineKind::master:
            return "master";
    }
    return "?";
}

std::optional<EngineKind> ParseEngineKind(std::string_view name) {
    for (EngineKind kind : kKinds) {
        if (ToString(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::span<const EngineKind> AllEngineKinds() {
    return kKinds;
}

ArenaTable::ArenaTable(int size, int link, std::optional<EngineKind> o, std::optional<EngineKind> x,
                       MasterAi::SettingsSource master)
    : level_(size, link, 3), seatO_(MakeSeat(o, 1, master)), seatX_(MakeSeat(x, 2, master)) {}

ArenaTable::~ArenaTable() = default;

DataAI* ArenaTable::Seat(int piece) const {
    return piece == 1 ? seatO_.get() : seatX_.get();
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

void ArenaTable::Play(int piece, int cell) {
    board_.PlayStep(piece, cell);
    if (DataAI* own = Seat(piece)) {
        own->hitCell = cell;
        own->PlayMove(cell);
    }
    // The other participant takes the move in at once, as it would when its turn begins.
    if (DataAI* other = Seat(3 - piece)) {
        other->Thinking(board_);
    }
}

int ArenaTable::Ask(int piece) {
    DataAI* seat = Seat(piece);
    return seat == nullptr ? -1 : seat->GetHitCell(board_);
}

bool ArenaTable::IsEnd() const {
    return board_.isEnd;
}

int ArenaTable::WinSide() const {
    return board_.winSide;
}

int ArenaTable::StepNum() const {
    return board_.stepNum;
}

std::variant<ArenaResult, std::string> RunArena(const ArenaOptions& options) {
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    MasterSettings master;
    master.limits.budget = options.masterBudget;
    ArenaTable table(options.size, options.link, options.o, options.x, [master] { return master; });
    ArenaResult result;
    for (int game = 0; game < options.games; ++game) {
        table.StartGame();
        int piece = game % 2 == 0 ? 1 : 2;
        while (!table.IsEnd()) {
            ArenaSideStats& side = piece == 1 ? result.o : result.x;
            const auto start = std::chrono::steady_clock::now();
            const int cell = table.Ask(piece);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            if (!table.IsCellEmpty(cell)) {
                std::ostringstream error;
                error << "game " << game << ", move " << table.StepNum() + 1 << ": "
                      << ToString(piece == 1 ? options.o : options.x) << " ("
                      << (piece == 1 ? 'O' : 'X') << ") played cell " << cell
                      << ", which is not an empty cell of the board";
                return error.str();
            }
            if (table.StepNum() == 0) {
                ++side.firstMoves[cell];
            }
            ++side.moves;
            side.totalUs += us;
            side.maxUs = std::max(side.maxUs, us);
            table.Play(piece, cell);
            piece = 3 - piece;
        }
        switch (table.WinSide()) {
            case 1:
                ++result.o.wins;
                break;
            case 2:
                ++result.x.wins;
                break;
            default:
                ++result.draws;
        }
    }
    return result;
}

std::string FormatArenaTable(const ArenaOptions& options, const ArenaResult& result) {
    std::ostringstream out;
    out << "arena " << options.size << "x" << options.size << "/" << options.link << ", "
        << options.games << " games\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-5s %-10s %6s %14s %14s\n", "side", "engine", "wins",
                  "mean move us", "max move us");
    out << line;
    for (int piece : {1, 2}) {
        const ArenaSideStats& s = piece == 1 ? result.o : result.x;
        const std::string engine(ToString(piece == 1 ? options.o : options.x));
        std::snprintf(line, sizeof line, "%-5s %-10s %6d %14.1f %14.1f\n", piece == 1 ? "O" : "X",
                      engine.c_str(), s.wins, s.MeanUs(), s.maxUs);
        out << line;
    }
    out << "draws " << result.draws << "\n";
    return out.str();
}

std::string FormatArenaJson(const ArenaOptions& options, const ArenaResult& result) {
    using Json = nlohmann::ordered_json;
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
    Json j;
    j["size"] = options.size;
    j["link"] = options.link;
    j["games"] = options.games;
    j["o"] = ToString(options.o);
    j["x"] = ToString(options.x);
    j["o_wins"] = result.o.wins;
    j["x_wins"] = result.x.wins;
    j["draws"] = result.draws;
    j["first_moves"] = Json{{"o", firstMoves(result.o)}, {"x", firstMoves(result.x)}};
    j["move_us"] = Json{{"o", times(result.o)}, {"x", times(result.x)}};
    return j.dump();
}

}  // namespace noughts::app
