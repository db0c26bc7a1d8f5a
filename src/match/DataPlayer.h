#pragma once

#include <cstdint>
#include <vector>

namespace noughts::inline match {

class DataBoard;
class DataLevel;

// A participant of a match: the side it plays and the cell of its latest move. A human
// participant is a plain DataPlayer whose moves arrive as clicks; the computer overrides the
// four calls (DataAI).
class DataPlayer {
public:
    int32_t piece = 1;     // Define::Pieces: 1 O, 2 X
    int32_t hitCell = -1;  // cell of the latest move
    bool isAI = false;

    DataPlayer() = default;
    virtual ~DataPlayer() = default;
    DataPlayer(const DataPlayer&) = delete;
    DataPlayer& operator=(const DataPlayer&) = delete;

    // Prepares for a new match.
    virtual void StartGame(const DataLevel& level, int32_t playTimes);
    // Takes in the opponent's latest move, read from the match's referee.
    virtual void Thinking(const DataBoard& board);
    // Learns that the participant's own move was played on `cell`.
    virtual void PlayMove(int32_t cell);
    // The cell to play on the match's referee.
    virtual int32_t GetHitCell(const DataBoard& board);
    // Moves were taken back: the match continues from `cells`, reached by playing `moves`.
    virtual void Resync(const std::vector<int32_t>& cells, const std::vector<int32_t>& moves) {
        (void)cells;
        (void)moves;
    }

    void SetPiece(int32_t p) { piece = p; }
    void ResetHitCell() { hitCell = -1; }
};

}  // namespace noughts::match
