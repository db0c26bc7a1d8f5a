#include "match/AIPowerful.h"

#include <utility>

#include "ai/EngineRegistry.h"
#include "ai/GameEngine.h"
#include "ai/HeuristicEngine.h"
#include "ai/Tile.h"
#include "engine/services/Log.h"
#include "match/DataBoard.h"
#include "match/DataLevel.h"
#include "match/WorkerEngine.h"

namespace noughts::inline match {

// The adapter speaks the computer opponent's language throughout.
using namespace noughts::ai;

namespace {

// The registry's engine of that name.
AIPowerful::EngineFactory Make(std::string_view name) {
    const EngineEntry* entry = FindEngine(name);
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: an engine that searches by a budget thinks in the
    // page's worker, so the frame does not wait for it.
    if (entry->readsSettings) {
        return [entry](const EngineSetup& setup) -> std::unique_ptr<Engine> {
            return std::make_unique<WorkerEngine>(entry->name, entry->factory(setup));
        };
    }
#endif
    return entry->factory;
}

}  // namespace

AIPowerful::AIPowerful() = default;

AIPowerful::AIPowerful(EngineFactory engine, SettingsSource settings)
    : fixedEngine_(std::move(engine)), settings_(std::move(settings)) {}

AIPowerful::~AIPowerful() = default;

AIPowerful::EngineFactory AIPowerful::EngineFor(int32_t grade, int32_t playTimes) {
    // Consecutive matches at one grade cycle through three engines; only the hard grade reaches
    // the search engine.
    const int p = ((playTimes % 3) + 3) % 3;
    switch (grade) {
        case 1:
            return Make(p == 0 ? "easy" : p == 1 ? "medium" : "hard");
        case 2:
            return Make(p == 0 ? "medium" : p == 1 ? "hard" : "nightmare");
        case 3:
            return Make(p == 0 ? "hard" : p == 1 ? "nightmare" : "minmax");
        default:
            // A grade with an engine of its own (the master grade), or none.
            if (const EngineEntry* entry = EngineOfGrade(grade)) {
                return Make(entry->name);
            }
            return nullptr;
    }
}

void AIPowerful::StartGame(const DataLevel& level, int32_t aiPiece, int32_t playTimes) {
    myPiece = aiPiece;
    opponentPiece = aiPiece == 2 ? 1 : 2;
    linkNum = level.LinkNum;
    rowNum = level.RowNum;
    matchEngine_ = fixedEngine_;
    if (!matchEngine_) {
        matchEngine_ = EngineFor(level.Grade, playTimes);
    }
    NewEngine();
}

void AIPowerful::NewEngine() {
    // The old engine reads the old grid: drop it first.
    aiEngine.reset();
    gameEngine = std::make_unique<GameEngine>();
    gameEngine->NewGrid(rowNum, rowNum);
    if (matchEngine_) {
        aiEngine = matchEngine_(EngineSetup{rowNum, linkNum, gameEngine.get()});
    }
}

EngineSettings AIPowerful::SettingsNow() const {
    return settings_ ? settings_() : EngineSettings{};
}

EnginePosition AIPowerful::PositionNow(const EngineSettings& settings) const {
    EnginePosition position = PositionOfGrid(*gameEngine, linkNum, SideOf(myPiece));
    position.exactLink = settings.exactLink;
    position.earlyDraw = settings.earlyDraw;
    return position;
}

void AIPowerful::Resync(const std::vector<int32_t>& cells, const std::vector<int32_t>& moves) {
    NewEngine();
    // The grid learns the moves as it does in play: one at a time, in order.
    for (int32_t cell : moves) {
        gameEngine->SetGrid(cell % rowNum, cell / rowNum,
                            Tile::Piece2Tile(cells[static_cast<size_t>(cell)]));
    }
    if (engine::Log::Enabled()) {
        engine::Log::Info(engine::Str("AIPowerful Resync moves = ", moves.size()));
    }
}

void AIPowerful::ThinkingLastStep(const DataBoard& board) {
    const int32_t last = board.lastCell;
    if (last == -1) {
        return;
    }
    const int x = last % rowNum;
    const int y = last / rowNum;
    if (engine::Log::Enabled()) {
        engine::Log::Info(engine::Str("ThinkingLastStep lastCell = ", x, ",", y));
    }
    gameEngine->SetGrid(x, y, Tile::Piece2Tile(opponentPiece));
    // The engine learns its side with the position it is asked about.
    if (aiEngine && thinkAhead) {
        const EngineSettings settings = SettingsNow();
        aiEngine->ThinkAhead(PositionNow(settings), settings.limits);
    }
}

int32_t AIPowerful::GetAIStep(const DataBoard& board) {
    int move = -1;
    if (aiEngine) {
        // The engine answers an empty board with its first-move routine.
        const EngineSettings settings = SettingsNow();
        move = aiEngine->Move(PositionNow(settings), settings.limits);
        engine::Log::Info(board.stepNum != 0 ? "GetAIStep GetBestMove"
                                             : "GetAIStep GetFirstBestMove");
    }
    // else: a stored level with a grade outside 1 to 3 gets no engine; the match still proceeds.
    int x = 0;
    int y = 0;
    if (move >= 0) {
        x = move % rowNum;
        y = move / rowNum;
    } else {
        // The engine sees no run left for either side while the match goes on: play the first
        // empty cell, so that the match always proceeds.
        for (const Tile* tile : gameEngine->GetAllTiles()) {
            if (tile->type == Tile::TYPE_NONE) {
                x = tile->x;
                y = tile->y;
                break;
            }
        }
        if (engine::Log::Enabled()) {
            engine::Log::Info(engine::Str("GetAIStep no move, first empty cell = ", x, ",", y));
        }
    }
    const int32_t cell = x + rowNum * y;
    if (engine::Log::Enabled()) {
        engine::Log::Info(engine::Str("GetAIStep postion = ", x, ",", y, ", move = ", cell));
    }
    return cell;
}

void AIPowerful::AIPlayMove(int32_t cell) {
    if (cell == -1) {
        return;
    }
    gameEngine->SetGrid(cell % rowNum, cell / rowNum, Tile::Piece2Tile(myPiece));
}

bool AIPowerful::ReplyReady() const {
#ifdef __EMSCRIPTEN__
    return !aiEngine || aiEngine->MoveReady();
#else
    // The desktop's worker thread is joined when the reply is due: a search that overruns the
    // pacing holds that frame by its overrun alone, and scripts on a fixed step see the reply
    // land at the same moment every run.
    return true;
#endif
}

int32_t AIPowerful::GetScore(int32_t) const {
    return -1;
}

}  // namespace noughts::match
