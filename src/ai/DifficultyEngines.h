#pragma once

#include <string_view>

#include "ai/AIEngine.h"
#include "ai/Difficulty.h"

namespace noughts::ai {

// What a difficulty engine plays once its strategies have proposed a move (with no proposal at
// all it plays nothing).
enum class FinalChoice {
    // The strategies' move.
    Strategies,
    // A cell of one side's board among those of its two highest cost sums: the first, or with the
    // win-streak probability a random one; the strategies' move when there is none.
    CostSum,
    // The strategies' move, or with the win-streak probability a random cell among the best
    // expansion-and-cost candidates of one side (cut to 30 % plus the last entry). Each choice
    // is logged as an error line of the hard engine.
    ExpansionCandidate,
};

// One difficulty level of the heuristic engines. The levels differ only in these numbers, their
// strategy lists and the final choice.
struct DifficultyProfile {
    Difficulty difficulty;
    // Logged when an engine of the level is built; empty for none.
    std::string_view startLine;
    // Asked in this order; one list serves every engine of the level.
    StrategyList strategies;
    // The opening is drawn from this share of the empty board's ranked cells, whatever range
    // the caller asks for.
    float openingFrom;
    float openingTo;
    FinalChoice finalChoice;
    // The final choice reads the engine's own board when a random value falls below this, else
    // the opponent's.
    float ownBoardChance;
    // The win-streak number by which the random-pick probability is looked up.
    int winStreak;
};

// The profile of Easy, Medium, Hard or Nightmare.
const DifficultyProfile& ProfileOf(Difficulty difficulty);

// A heuristic engine played the way its profile describes.
class DifficultyEngine : public AIEngine {
public:
    DifficultyEngine(const DifficultyProfile& profile, int w, int h, int symbolsToWin,
                     GameEngine& gameEngine);

    const DifficultyProfile& Profile() const { return profile_; }

    Position* GetFirstBestMove(float rangeStart, float rangeEnd) override;
    Position* GetBestMove() override;

private:
    Position* CostSumMove(Position* best);
    Position* ExpansionCandidateMove(Position* best);

    const DifficultyProfile& profile_;
};

// Each level is a class of its own: the adapter picks engines by class, and tests tell them
// apart by type.

// The easy engine: it plays the top cost-sum cell of its own board (70 %) or of the
// opponent's (30 %), one time in four a random cell of the two best cost levels. The strategies
// run only to rebuild the boards.
class AIEasy : public DifficultyEngine {
public:
    AIEasy(int w, int h, int symbolsToWin, GameEngine& gameEngine)
        : DifficultyEngine(ProfileOf(Difficulty::Easy), w, h, symbolsToWin, gameEngine) {}

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES() { return ProfileOf(Difficulty::Easy).strategies; }
};

// The medium engine: the easy engine's way of playing with its own board half of the time
// and a random pick one time in five; its strategy list adds offence and best value.
class AIMedium : public DifficultyEngine {
public:
    AIMedium(int w, int h, int symbolsToWin, GameEngine& gameEngine)
        : DifficultyEngine(ProfileOf(Difficulty::Medium), w, h, symbolsToWin, gameEngine) {}

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES() { return ProfileOf(Difficulty::Medium).strategies; }
};

// The hard engine: it plays its strategies' move, except one time in twenty a random
// cell among the best expansion-and-cost candidates of one side.
class AIHard : public DifficultyEngine {
public:
    AIHard(int w, int h, int symbolsToWin, GameEngine& gameEngine)
        : DifficultyEngine(ProfileOf(Difficulty::Hard), w, h, symbolsToWin, gameEngine) {}

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES() { return ProfileOf(Difficulty::Hard).strategies; }
};

// The strongest heuristic engine: defence first, and always its strategies' move.
class AINightmare : public DifficultyEngine {
public:
    AINightmare(int w, int h, int symbolsToWin, GameEngine& gameEngine)
        : DifficultyEngine(ProfileOf(Difficulty::Nightmare), w, h, symbolsToWin, gameEngine) {}

    // The strategies shared by every engine of this class.
    static const StrategyList& STRATEGIES() { return ProfileOf(Difficulty::Nightmare).strategies; }
};

}  // namespace noughts::ai
