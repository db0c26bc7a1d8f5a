#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ai/Engine.h"

namespace noughts::ai {
class GameEngine;
}  // namespace noughts::ai

namespace noughts::inline match {

class DataBoard;
class DataLevel;

// Connects the match, which speaks in cell indices and piece codes, to the computer opponent,
// which speaks in grid coordinates (x the column, y the row) and tile types. Every match gets a
// fresh tile grid and an engine chosen from the level's grade and the number of matches played.
class AIPowerful {
public:
    // Builds the match's engine; the adapter lends it the tile grid it mirrors the match into.
    using EngineFactory = ai::EngineFactory;

    int32_t myPiece = 0;
    int32_t opponentPiece = 0;
    int32_t rowNum = 0;
    int32_t linkNum = 0;
    std::unique_ptr<ai::GameEngine> gameEngine;
    std::unique_ptr<ai::Engine> aiEngine;
    // Once the opponent's move is taken in, the engine starts on its reply off the frame (the
    // match screen sets this; the tools ask at once and need not).
    bool thinkAhead = false;

    AIPowerful();
    // An adapter that plays `engine` in every match instead of choosing by grade and play count.
    // An engine that reads settings plays by `settings` (the game's when empty).
    explicit AIPowerful(EngineFactory engine, ai::SettingsSource settings = {});
    ~AIPowerful();
    AIPowerful(const AIPowerful&) = delete;
    AIPowerful& operator=(const AIPowerful&) = delete;

    void StartGame(const DataLevel& level, int32_t aiPiece, int32_t playTimes = 0);
    // Mirrors the opponent's last move on `board` (the match's referee) into the grid; with
    // thinkAhead the engine starts on its reply.
    void ThinkingLastStep(const DataBoard& board);
    // The cell index the computer plays on `board`.
    int32_t GetAIStep(const DataBoard& board);
    // Whether GetAIStep would answer without holding the frame: in the browser a reply thought
    // in the page's worker may not have come yet, and the match waits for it frame by frame.
    bool ReplyReady() const;

    // Mirrors the computer's own move into the grid; -1 is ignored.
    void AIPlayMove(int32_t cell);
    // Starts the match's engine afresh on a position taken back to: `cells` (rowNum² piece codes)
    // reached by playing `moves` in order. The engine is the one this match started with.
    void Resync(const std::vector<int32_t>& cells, const std::vector<int32_t>& moves);
    // Per-cell score for the board view's debug texts.
    int32_t GetScore(int32_t cell) const;

    // The engine of the grade table for `grade` (1 to 3) and `playTimes` (the matches counted so
    // far, this one included), the master engine for grade 4; nothing for another grade.
    static EngineFactory EngineFor(int32_t grade, int32_t playTimes);

private:
    // The grid's position with the computer to move, by the rules of the settings.
    ai::EnginePosition PositionNow(const ai::EngineSettings& settings) const;
    ai::EngineSettings SettingsNow() const;

    EngineFactory fixedEngine_;
    ai::SettingsSource settings_;
    EngineFactory matchEngine_;  // the engine of the match in play
    void NewEngine();
};

}  // namespace noughts::match
