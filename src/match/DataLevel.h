#pragma once

#include <cstdint>
#include <string>

namespace noughts::inline match {

// One match setting: a campaign level of the catalogue (ID 1 to 12) or an ad-hoc setting from a
// setup dialog (ID 0). Campaign records are shared: the catalogue hands them out by pointer, so a
// change made through the level in play is a change to the catalogue.
class DataLevel {
public:
    int32_t ID = 0;
    bool Lock = true;
    int32_t RowNum = 3;   // side of the square board, 3 to 9
    int32_t LinkNum = 3;  // length of the winning run, 3 to 5, never above RowNum
    int32_t WinTimes = 0;
    int32_t unlockWinTimes = 0;
    int32_t Grade = 1;     // a Define::LevelGrade value
    int32_t GameMode = 2;  // a Define::GameMode value

    // The form a persisted record is read into: members absent from the text keep these values.
    DataLevel() = default;
    // One-player setup dialog: an unlocked ad-hoc setting against the computer.
    DataLevel(int32_t rowNum, int32_t linkNum, int32_t grade);
    // Two-player setup dialog.
    DataLevel(int32_t rowNum, int32_t linkNum);
    // Campaign table: locked, unlocked for the next level after three wins.
    DataLevel(int32_t id, int32_t rowNum, int32_t linkNum, int32_t grade, int32_t mode);

    std::string ToString() const;
    bool IsInfiniteMode() const { return ID == 0; }

    // Whether a board can be built and refereed from this setting (side 3 to 9, run 3 to 5 and
    // no longer than the side).
    bool IsPlayable() const;

    bool operator==(const DataLevel&) const = default;
};

}  // namespace noughts::match
