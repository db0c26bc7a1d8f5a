/*
 * Turns cell indices, counted row by row from the top left, into names whose rows count from the
 * bottom, and back, and joins a match's moves into one line. A name means a cell only together
 * with its rowNum, so both directions need the same one.
 */
#include "match/MoveList.h"

#include "engine/services/Log.h"
#include "match/Define.h"

namespace noughts::inline match {

std::string CellName(int32_t cell, int32_t rowNum) {
    if (rowNum <= 0 || cell < 0 || cell >= rowNum * rowNum) {
        return "?";
    }
    const int32_t row = cell / rowNum;
    const int32_t col = cell % rowNum;
    // Cell 10 on 9x9 has row 1 and column 1, so it becomes "b8".
    return engine::Str(std::string(1, static_cast<char>('a' + col)), rowNum - row);
}

std::optional<int32_t> ParseCellName(std::string_view name, int32_t rowNum) {
    if (name.size() < 2 || name.size() > 3 || rowNum <= 0 || rowNum > 26) {
        return std::nullopt;
    }
    const int32_t col = name[0] - 'a';
    int32_t fromBottom = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // At most two digits get here, so the number stays below 100.
        fromBottom = fromBottom * 10 + (c - '0');
    }
    if (col < 0 || col >= rowNum || fromBottom < 1 || fromBottom > rowNum) {
        return std::nullopt;
    }
    // "b8" on 9x9 gives (9 - 8) * 9 + 1 = 10.
    return (rowNum - fromBottom) * rowNum + col;
}

int32_t SideOfMove(size_t moveIndex, int32_t opener) {
    const int32_t other = opener == Define::Pieces::O ? Define::Pieces::X : Define::Pieces::O;
    return moveIndex % 2 == 0 ? opener : other;
}

std::string MoveListText(const std::vector<int32_t>& moves, int32_t rowNum, int32_t opener) {
    std::string text;
    for (size_t i = 0; i < moves.size(); ++i) {
        if (!text.empty()) {
            text += "  ";
        }
        text += engine::Str(i + 1, ". ", SideOfMove(i, opener) == Define::Pieces::O ? "O " : "X ",
                            CellName(moves[i], rowNum));
    }
    return text;
}

}  // namespace noughts::match
