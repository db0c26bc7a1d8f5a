/*
 * Opening takes a fresh listing of the folder into files_, returns to the first page and fills the
 * rows; the page buttons then redraw from that same listing. A press turns the row into an index
 * in files_ and reads the record at that moment. On failure the reason goes on the problem line
 * and the list stays open; otherwise the list closes and hands the parsed game to the review. A
 * row number means something only together with the current page, so drawing and pressing both go
 * through pages_.IndexOf.
 */
#include "ui/UISavedGames.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <variant>

#include "data/GameFiles.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/services/ShownText.h"
#include "engine/ui/Text.h"
#include "match/Define.h"
#include "ui/Navigation.h"
#include "ui/UIReview.h"

namespace noughts::inline ui {

using engine::Str;

namespace {

// As many characters as a row's width holds at its size.
constexpr size_t kNameChars = 40;
constexpr size_t kProblemChars = 64;
constexpr size_t kFolderChars = 58;

// "2026-12-26 01:52 UTC": when the file was last written; empty when that cannot be told.
std::string WrittenLine(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        return {};
    }
    std::tm utc{};
    if (gmtime_r(&info.st_mtime, &utc) == nullptr) {
        return {};
    }
    char text[32];
    // With a four-digit year the text takes 20 characters and a terminating zero, which the buffer
    // holds; strftime returns 0 when a text does not fit.
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc) == 0) {
        return {};
    }
    return Str("Saved ", text);
}

// The end of a long path, which says the most: "…/noughts/games".
std::string PathTail(const std::string& path, size_t maxChars) {
    const std::string shown = engine::ShownText(path, path.size());
    std::vector<size_t> starts;  // where each character begins
    for (size_t i = 0; i < shown.size(); ++i) {
        // A UTF-8 continuation byte has 10 as its top bits. Any other byte begins a character, so
        // cutting at one of these positions does not split a character.
        if ((static_cast<unsigned char>(shown[i]) & 0xC0u) != 0x80u) {
            starts.push_back(i);
        }
    }
    if (starts.size() <= maxChars || maxChars == 0) {
        return shown;
    }
    // The ellipsis uses up one of the maxChars places. With 70 characters and a limit of 58 the
    // tail begins at starts[13], leaving 57 characters after it.
    return Str("\u2026", shown.substr(starts[starts.size() - (maxChars - 1)]));
}

}  // namespace

std::string UISavedGames::ShownName(const std::string& fileName) {
    return engine::ShownText(fileName, kNameChars);
}

std::string UISavedGames::RecordInfo(const SgfGame& game, const std::string& fileName) {
    // Used only when the game is finished and winSide is not 0; an unfinished record says so
    // whatever its winSide.
    const char* winner = game.winSide == Define::Pieces::O ? "O won" : "X won";
    const std::string result = !game.finished      ? "Not finished"
                               : game.winSide == 0 ? "Draw"
                                                   : winner;
    return Str(game.size, "x", game.size, " \u00b7 ", game.link, " in a row \u00b7 ", result, "\n",
               ShownName(fileName));
}

void UISavedGames::OnOpening() {
    files_ = GameFiles::List();
    pages_.First();
    if (mProblemTxt != nullptr) {
        mProblemTxt->text.clear();
    }
    if (mFolderTxt != nullptr) {
        mFolderTxt->text = Str("In ", PathTail(GameFiles::Folder().string(), kFolderChars));
    }
    ShowPage();
}

void UISavedGames::PreviousPage() {
    if (pages_.Previous()) {
        ShowPage();
    }
}

void UISavedGames::NextPage() {
    if (pages_.Next(Count())) {
        ShowPage();
    }
}

void UISavedGames::ShowPage() {
    const int32_t count = Count();
    for (size_t r = 0; r < mRows.size(); ++r) {
        // Rows past the end of the list are hidden before files_ is indexed. The file at index 8
        // is named "File9", counted through the whole list and not within the page.
        const int32_t index = pages_.IndexOf(static_cast<int32_t>(r));
        Row& row = mRows[r];
        const bool shown = index < count;
        row.view->SetActive(shown);
        if (!shown) {
            continue;
        }
        const std::filesystem::path& file = files_[static_cast<size_t>(index)];
        row.view->SetName(Str("File", index + 1));
        row.mNameTxt->text = ShownName(file.filename().string());
        row.mWrittenTxt->text = WrittenLine(file);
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

void UISavedGames::OpenRow(int32_t row) {
    const int32_t index = pages_.IndexOf(row);
    if (row < 0 || index >= Count() || IsClosing()) {
        return;
    }
    const std::string name = files_[static_cast<size_t>(index)].filename().string();
    const std::string shown = ShownName(name);
    auto read = GameFiles::ReadListed(name);
    if (const auto* why = std::get_if<std::string>(&read)) {
        const std::string line = engine::ShownText(*why, kProblemChars);
        engine::Log::Warning(Str("UISavedGames: ", shown, " cannot be reviewed: ", line));
        if (mProblemTxt != nullptr) {
            mProblemTxt->text = Str("Not opened: ", shown, "\n", line);
        }
        return;
    }
    engine::Log::Info(Str("UISavedGames: reviewing ", shown));
    if (mProblemTxt != nullptr) {
        mProblemTxt->text.clear();
    }
    // The error case has returned above, so the variant holds a game here. The lambda keeps its
    // own copies because it may run after these locals are gone.
    const SgfGame game = std::get<SgfGame>(read);
    Close(true, false, [this, game, info = RecordInfo(game, name)] {
        Navigation::Current()->Screens().uiReview->Open(game, info, this);
    });
}

}  // namespace noughts::ui
