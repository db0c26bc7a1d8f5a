/*
 * Referees a match on a flat vector of cells. A start method sizes and clears the state; then
 * PlayStep writes one move, looks for a run through that cell and, failing that, tests for a full
 * board or an early draw. Both the win check and the draw test rest on FindRun, which scans the
 * four lines through a cell. The const scans share scratch vectors, so one board must not be
 * scanned from two threads at once.
 */
#include "match/DataBoard.h"

#include <algorithm>
#include <cassert>

#include "engine/services/Log.h"
#include "match/Define.h"
#include "match/LevelInPlay.h"

namespace noughts::inline match {

namespace {

const DataLevel& PresentLevel() {
    std::shared_ptr<DataLevel> level = LevelInPlay::Get();
    assert(level != nullptr && "a match is started only once a level is in play");
    return *level;
}

}  // namespace

void DataBoard::StartGame() {
    Reset(PresentLevel());
    fromPresentLevel_ = true;
}

void DataBoard::StartGame(const DataLevel& level) {
    Reset(level);
    fromPresentLevel_ = false;
}

// The moves stay empty after the reset, so UndoStep cannot take back pieces that were part of the
// position.
void DataBoard::StartFromPosition(const DataLevel& level, const std::vector<int32_t>& cells) {
    StartGame(level);
    assert(cells.size() == chessBoard.size() && "a position has one entry per cell");
    chessBoard = cells;
    // PlayStep compares this count with cellNum: a 3x3 position with 4 pieces is full after 5 more
    // moves.
    stepNum = static_cast<int32_t>(
        std::count_if(cells.begin(), cells.end(), [](int32_t v) { return v != 0; }));
}

void DataBoard::Reset(const DataLevel& level) {
    isEnd = false;
    winCell = -1;
    winList.clear();
    winSide = 0;
    stepNum = 0;
    lastCell = -1;
    moves_.clear();
    linkNum = level.LinkNum;
    rowNum = level.RowNum;
    cellNum = rowNum * rowNum;
    chessBoard.assign(static_cast<size_t>(std::max(cellNum, 0)), Define::Pieces::empty);
}

// A match on the level in play reads the length afresh at each call; a tool's match uses the copy
// Reset took.
int32_t DataBoard::GoalLinkNum() const {
    return fromPresentLevel_ ? PresentLevel().LinkNum : linkNum;
}

void DataBoard::PlayStep(int32_t side, int32_t cell) {
    assert(IsCellEmpty(cell) && "a move goes to an empty cell of the board");
    ++stepNum;
    chessBoard[static_cast<size_t>(cell)] = side;
    lastCell = cell;
    moves_.push_back(cell);
    // The piece must already be on the board, as the scan reads it there. Testing for a win first
    // makes a last move that completes a run a win, not a draw.
    if (CheckWinLink(side, cell)) {
        isEnd = true;
        winCell = cell;
        winSide = side;
        if (engine::Log::Enabled()) {
            engine::Log::Info(engine::Str("PlayStep winCell = ", winCell, ", winSide = ", winSide));
        }
    } else if (stepNum == cellNum || CheckDraw()) {
        // winSide stays 0, which marks the end as a draw.
        isEnd = true;
    }
}

int32_t DataBoard::UndoStep() {
    if (isEnd || moves_.empty()) {
        return -1;
    }
    // A match in play has no run and no end: only the cell, the count and the last cell change.
    const int32_t cell = moves_.back();
    moves_.pop_back();
    chessBoard[static_cast<size_t>(cell)] = Define::Pieces::empty;
    --stepNum;
    lastCell = moves_.empty() ? -1 : moves_.back();
    return cell;
}

// Success appends the run to winList, so asking twice about the same run would list its cells
// twice.
bool DataBoard::CheckWinLink(int32_t side, int32_t cell) {
    if (engine::Log::Enabled()) {
        engine::Log::Info(engine::Str("CheckWinLink side = ", side, ", cell = ", cell));
    }
    const int32_t goal = GoalLinkNum();
    FindRun(chessBoard, side, cell, goal, scratchRun_);
    if (static_cast<int32_t>(scratchRun_.size()) >= goal) {
        winList.insert(winList.end(), scratchRun_.begin(), scratchRun_.end());
        return true;
    }
    return false;
}

std::vector<int32_t> DataBoard::CheckAble2Win(const std::vector<int32_t>& board, int32_t side,
                                              int32_t cell, int32_t goal) const {
    std::vector<int32_t> run;
    FindRun(board, side, cell, goal, run);
    return run;
}

// Walks each line from edge to edge, starting the run over at any cell that is not the side's, and
// stops as soon as it holds `goal` cells. With goal 3, a row of four yields its first three. The
// run found lies on a line through `cell` but need not contain it.
bool DataBoard::FindRun(const std::vector<int32_t>& board, int32_t side, int32_t cell, int32_t goal,
                        std::vector<int32_t>& run) const {
    const int32_t n = rowNum;
    const int32_t r = cell / n;
    const int32_t c = cell % n;
    run.clear();
    // Visits (row, col); true once the run is complete.
    auto visit = [&](int32_t row, int32_t col) {
        const int32_t index = row * n + col;
        if (board[static_cast<size_t>(index)] == side) {
            run.push_back(index);
        } else {
            run.clear();
        }
        return static_cast<int32_t>(run.size()) == goal;
    };

    for (int32_t col = 0; col < n; ++col) {
        if (visit(r, col)) {
            return true;
        }
    }
    // Pieces at the end of one line must not count towards the next.
    run.clear();
    for (int32_t row = 0; row < n; ++row) {
        if (visit(row, c)) {
            return true;
        }
    }
    run.clear();
    // Stepping back by the smaller coordinate reaches the top or left edge: with n = 5, cell (3,
    // 1) starts at (2, 0).
    const int32_t m = std::min(r, c);
    for (int32_t row = r - m, col = c - m; row < n && col < n; ++row, ++col) {
        if (visit(row, col)) {
            return true;
        }
    }
    run.clear();
    // Row plus column is constant on this diagonal. With n = 5, (1, 1) starts at (2, 0) on the
    // left edge, while (3, 2) sums to 5, past 4, and starts at (4, 1) on the bottom edge.
    int32_t row = r + c <= n - 1 ? r + c : n - 1;
    int32_t col = r + c <= n - 1 ? 0 : r + c - (n - 1);
    for (; col < n && row >= 0; --row, ++col) {
        if (visit(row, col)) {
            return true;
        }
    }
    // Callers that look at the run itself take an empty one as failure.
    run.clear();
    return false;
}

// Looks only at lines through the listed cells, so an empty list answers false. Overwrites
// scratchRun_.
bool DataBoard::HaveWinLink(const std::vector<int32_t>& board, int32_t side,
                            const std::vector<int32_t>& emptyList, int32_t runLength) const {
    return std::any_of(emptyList.begin(), emptyList.end(), [&](int32_t cell) {
        return FindRun(board, side, cell, runLength, scratchRun_);
    });
}

bool DataBoard::CheckDraw() const {
    const auto emptyCount = std::count(chessBoard.begin(), chessBoard.end(), Define::Pieces::empty);
    const float emptyShare = static_cast<float>(emptyCount) / static_cast<float>(chessBoard.size());
    // On a 3x3 board 3 empty cells (0.33) stop here, and 2 (0.22) go on to the full test.
    if (emptyShare > 0.3f) {
        return false;
    }
    // Each side in turn receives every empty cell of a copy of the board.
    std::vector<int32_t>& empty = scratchEmpty_;
    empty.clear();
    for (size_t i = 0; i < chessBoard.size(); ++i) {
        if (chessBoard[i] == Define::Pieces::empty) {
            empty.push_back(static_cast<int32_t>(i));
        }
    }
    for (int32_t side : {Define::Pieces::O, Define::Pieces::X}) {
        // A fresh copy for each side, since the pass before filled the empty cells with the other
        // side's pieces.
        scratchBoard_ = chessBoard;
        for (int32_t cell : empty) {
            scratchBoard_[static_cast<size_t>(cell)] = side;
        }
        // Giving a side all the empty cells ignores turns, so a draw is declared only when no
        // order of play could complete a run.
        if (HaveWinLink(scratchBoard_, side, empty, linkNum)) {
            return false;
        }
    }
    return true;
}

bool DataBoard::IsCellInBoard(int32_t cell) const {
    return cell >= 0 && static_cast<size_t>(cell) < chessBoard.size();
}

bool DataBoard::IsCellEmpty(int32_t cell) const {
    return IsCellInBoard(cell) && chessBoard[static_cast<size_t>(cell)] == Define::Pieces::empty;
}

std::vector<int32_t> DataBoard::GetAllAvailableCell() const {
    std::vector<int32_t> out;
    for (size_t i = 0; i < chessBoard.size(); ++i) {
        if (chessBoard[i] == Define::Pieces::empty) {
            out.push_back(static_cast<int32_t>(i));
        }
    }
    return out;
}

std::vector<int32_t> DataBoard::GetAvailableCellAround(int32_t cell) const {
    std::vector<int32_t> out;
    if (!IsCellInBoard(cell)) {
        return out;
    }
    const int32_t r = cell / rowNum;
    const int32_t c = cell % rowNum;
    static constexpr int kSteps[8][2] = {{0, 1},  {0, -1}, {-1, 0},  {1, 0},
                                         {-1, 1}, {1, 1},  {-1, -1}, {1, -1}};
    for (const auto& [dr, dc] : kSteps) {
        const int32_t row = r + dr;
        const int32_t col = c + dc;
        // The column needs its own test: on a 3x3 board, right of cell 2 would be index 3, a valid
        // cell but in the next row.
        if (row >= 0 && row < rowNum && col >= 0 && col < rowNum &&
            IsCellEmpty(row * rowNum + col)) {
            out.push_back(row * rowNum + col);
        }
    }
    return out;
}

}  // namespace noughts::match
