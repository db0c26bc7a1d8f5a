/*
 * Fills in a match setting for each of its three origins and tells whether a board can be made
 * from it.
 */
#include "match/DataLevel.h"

#include "engine/services/Log.h"
#include "match/Define.h"

namespace noughts::inline match {

std::string Define::LevelGrade::ToString(int grade) {
    switch (grade) {
        case easy:
            return "Easy";
        case medium:
            return "Medium";
        case master:
            return "Master";
        default:
            return "Hard";
    }
}

// ID keeps its default 0, which is what IsInfiniteMode tests.
DataLevel::DataLevel(int32_t rowNum, int32_t linkNum, int32_t grade)
    : Lock(false),
      RowNum(rowNum),
      LinkNum(linkNum),
      Grade(grade),
      GameMode(Define::GameMode::PtoAI) {}

DataLevel::DataLevel(int32_t rowNum, int32_t linkNum)
    : Lock(false),
      RowNum(rowNum),
      LinkNum(linkNum),
      Grade(Define::LevelGrade::easy),
      GameMode(Define::GameMode::PtoP) {}

DataLevel::DataLevel(int32_t id, int32_t rowNum, int32_t linkNum, int32_t grade, int32_t mode)
    : ID(id),
      Lock(true),
      RowNum(rowNum),
      LinkNum(linkNum),
      unlockWinTimes(3),
      Grade(grade),
      GameMode(mode) {}

std::string DataLevel::ToString() const {
    return engine::Str("Level id = ", ID, ", GameMode = ", GameMode);
}

// For example, 9 by 9 with a run of 5 passes, while 3 by 3 with a run of 4 meets both ranges and
// fails only on the last test.
bool DataLevel::IsPlayable() const {
    return RowNum >= 3 && RowNum <= 9 && LinkNum >= 3 && LinkNum <= 5 && LinkNum <= RowNum;
}

}  // namespace noughts::match
