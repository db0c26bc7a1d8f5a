/*
 * Lists finished matches a page at a time and leads from a row, or from a record file, to the
 * review. ShowPage draws the rows from the history, and OpenRow turns a row back into a history
 * index through the same pages_ state. In the browser OpenRecord starts a file pick and Update
 * polls until ReviewPicked has taken the result. Elsewhere OpenRecord opens the saved games
 * instead.
 */
#include "ui/UIRecentMatches.h"

#include <algorithm>

#include "data/DataMatches.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Text.h"
#include "match/Define.h"
#include "match/RecordGame.h"
#include "ui/Navigation.h"
#include "ui/UIReview.h"
#include "ui/UISavedGames.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebFiles.h"
#include "engine/services/ShownText.h"
#endif

namespace noughts::inline ui {

using engine::Str;

// Only PtoAI names an opponent; every other mode reads as two players.
std::string UIRecentMatches::MatchLine(const MatchRecord& record) {
    const DataLevel& level = record.level;
    return Str(level.RowNum, "x", level.RowNum, " \u00b7 ", level.LinkNum, " in a row \u00b7 ",
               level.GameMode == Define::GameMode::PtoAI ? OpponentName(level)
                                                         : std::string("Two players"));
}

std::string UIRecentMatches::DateLine(const MatchRecord& record) {
    // "2026-12-26T01:52:00Z" -> "2026-12-26 01:52 UTC"; anything else as it is.
    const std::string& at = record.finishedAt;
    // Sixteen characters reach to the end of the minutes, so both substr calls stay inside the
    // string. An empty date fails the test and is returned empty.
    if (at.size() >= 16 && at[10] == 'T') {
        return Str(at.substr(0, 10), " ", at.substr(11, 5), " UTC");
    }
    return at;
}

// Rows, page buttons and OpenRow all take their limit from here, so matches beyond the first
// kRecentShown cannot be reached even while the history keeps them.
int32_t UIRecentMatches::Count() const {
    const auto kept = DataMatches::Instance()->History().size();
    return static_cast<int32_t>(std::min(kept, DataMatches::kRecentShown));
}

void UIRecentMatches::OnOpening() {
    // The history may be shorter than when this page was last shown.
    pages_.Clamp(Count());
    if (mOpenTxt != nullptr) {
        mOpenTxt->text.clear();
    }
#ifdef __EMSCRIPTEN__
    // A file chosen while the list was not showing is not for it.
    if (picking_) {
        engine::WebFiles::Forget();
        picking_ = false;
    }
#endif
    ShowPage();
}

void UIRecentMatches::PreviousPage() {
    if (pages_.Previous()) {
        ShowPage();
    }
}

void UIRecentMatches::NextPage() {
    if (pages_.Next(Count())) {
        ShowPage();
    }
}

void UIRecentMatches::ShowPage() {
    const std::vector<MatchRecord>& history = DataMatches::Instance()->History();
    const int32_t count = Count();
    for (size_t r = 0; r < mRows.size(); ++r) {
        const int32_t index = pages_.IndexOf(static_cast<int32_t>(r));
        Row& row = mRows[r];
        // With 10 matches, rows whose index is 10 or more are hidden, so a short last page leaves
        // no stale rows.
        const bool shown = index < count;
        row.view->SetActive(shown);
        if (!shown) {
            continue;
        }
        const MatchRecord& record = history[static_cast<size_t>(index)];
        row.view->SetName(Str("Match", index + 1));
        row.mMatchTxt->text = Str(MatchLine(record), "\n", DateLine(record), " \u00b7 ",
                                  record.moves.size(), " moves");
        const std::string result = ResultWord(record);
        row.mResultTxt->text = result;
        // Both "Won" and "O won" take the winning colour; a word other than these and "Draw" takes
        // colorLost.
        row.mResultTxt->color = result == "Draw"                       ? colorDrawn
                                : result == "Won" || result == "O won" ? colorWon
                                                                       : colorLost;
    }
    if (mEmptyTxt != nullptr) {
        mEmptyTxt->gameObject()->SetActive(count == 0);
    }
    if (mPageTxt != nullptr) {
        mPageTxt->text = pages_.Line(count);
    }
    if (uiPreviousPage != nullptr) {
        uiPreviousPage->SetActive(pages_.HasPrevious());
    }
    if (uiNextPage != nullptr) {
        uiNextPage->SetActive(pages_.HasNext(count));
    }
}

void UIRecentMatches::OpenRow(int32_t row) {
    const int32_t index = pages_.IndexOf(row);
    // Checked again at the press, since the history lookup below needs an index inside the list.
    if (row < 0 || index >= Count()) {
        return;
    }
    const MatchRecord record = DataMatches::Instance()->History()[static_cast<size_t>(index)];
    engine::Log::Info(Str("UIRecentMatches: reviewing match ", index + 1));
    // Yields either the game or a text saying why it cannot be reviewed; on failure the list stays
    // open and only the log tells.
    auto game = GameOfRecord(record);
    if (const auto* why = std::get_if<std::string>(&game)) {
        engine::Log::Error(
            Str("UIRecentMatches: match ", index + 1, " cannot be reviewed: ", *why));
        return;
    }
    const std::string info =
        Str(MatchLine(record), " \u00b7 ", ResultWord(record), "\n", DateLine(record));
    // The game and its text are captured by value, because the callback may run after this method
    // has returned.
    Close(true, false, [this, game = std::get<SgfGame>(game), info] {
        Navigation::Current()->Screens().uiReview->Open(game, info, this);
    });
}

void UIRecentMatches::OpenRecord() {
    // A press while the screen is closing would otherwise start a second close.
    if (IsClosing()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // Only so much of a file is read: the reader refuses anything longer anyway.
    engine::Log::Info("UIRecentMatches: choosing a game record to review");
    engine::WebFiles::Pick(".sgf", kMaxSgfBytes);
    picking_ = true;
#else
    UISavedGames* saved = Navigation::Current()->Screens().uiSavedGames;
    if (saved == nullptr) {
        return;
    }
    Close(true, false, [this, saved] { saved->Show(true, this); });
#endif
}

void UIRecentMatches::Update() {
    UIDialog::Update();
    // picking_ is set only in the browser build, so elsewhere this never runs.
    if (picking_ && IsShowing() && !IsClosing()) {
        ReviewPicked();
    }
}

void UIRecentMatches::ReviewPicked() {
#ifdef __EMSCRIPTEN__
    std::optional<engine::WebFiles::Picked> picked = engine::WebFiles::TakePicked();
    // No file yet: picking_ stays set and the next Update asks again.
    if (!picked) {
        return;
    }
    picking_ = false;
    const std::string shown = UISavedGames::ShownName(picked->name);
    // Begins as the failure alternative and is replaced in each branch: by the reader's game or
    // refusal, by the picker's problem, or, with neither bytes nor a problem, by the size limit.
    std::variant<SgfGame, std::string> read = std::string();
    if (picked->bytes) {
        read = ReadSgf(*picked->bytes);
    } else if (!picked->problem.empty()) {
        read = picked->problem;
    } else {
        read = Str("the file is larger than the ", kMaxSgfBytes, " bytes a game record may have");
    }
    if (const auto* why = std::get_if<std::string>(&read)) {
        const std::string line = engine::ShownText(*why, 64);
        engine::Log::Warning(Str("UIRecentMatches: ", shown, " cannot be reviewed: ", line));
        if (mOpenTxt != nullptr) {
            mOpenTxt->text = Str("Not opened: ", shown, "\n", line);
            if (mPageTxt != nullptr) {
                mPageTxt->text.clear();  // the line is the pages' until the list opens again
            }
        }
        return;
    }
    engine::Log::Info(Str("UIRecentMatches: reviewing ", shown));
    const SgfGame game = std::get<SgfGame>(read);
    Close(true, false, [this, game, info = UISavedGames::RecordInfo(game, picked->name)] {
        Navigation::Current()->Screens().uiReview->Open(game, info, this);
    });
#endif
}

}  // namespace noughts::ui
