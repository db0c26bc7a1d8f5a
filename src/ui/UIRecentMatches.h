#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Color.h"
#include "ui/ListPages.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
class Text;
}  // namespace noughts::engine

namespace noughts::inline match {
struct MatchRecord;
}  // namespace noughts::match

namespace noughts::inline ui {

// The recent matches, newest first (the last DataMatches::kRecentShown finished ones), a page of
// rows at a time: each names the board and run, the opponent, the result and the date, and a
// press on it opens its review. A row is named after the match's place in the list ("Match1" is
// the newest).
class UIRecentMatches : public UIDialog {
public:
    static constexpr int32_t kRowsPerPage = 8;

    struct Row {
        engine::GameObject* view = nullptr;
        engine::Text* mMatchTxt = nullptr;
        engine::Text* mResultTxt = nullptr;
    };
    std::vector<Row> mRows;
    engine::Text* mPageTxt = nullptr;
    engine::Text* mEmptyTxt = nullptr;
    engine::GameObject* uiPreviousPage = nullptr;
    engine::GameObject* uiNextPage = nullptr;
    // Why a record picked in the browser did not open, where the pages' line was.
    engine::Text* mOpenTxt = nullptr;
    engine::Color colorWon;
    engine::Color colorLost;
    engine::Color colorDrawn;

    // The list as the history holds it now, on the page it showed last (the first one after
    // FirstPage).
    void OnOpening() override;
    void FirstPage() { pages_.First(); }
    void PreviousPage();
    void NextPage();
    // The review of the row's match, over this list.
    void OpenRow(int32_t row);
    // A game record to review: on the desktop the saved games of the games/ folder, over this
    // list; in the browser the file picker, whose file opens in the review (or says why not).
    void OpenRecord();

    void Update() override;

    // "9x9 · 5 in a row · Computer (Hard)" and "2026-12-26 01:52 UTC": what a row says.
    static std::string MatchLine(const MatchRecord& record);
    static std::string DateLine(const MatchRecord& record);

private:
    void ShowPage();
    void ReviewPicked();
    int32_t Count() const;
    ListPages pages_{kRowsPerPage};
    bool picking_ = false;  // the browser's file picker is open for this screen
};

}  // namespace noughts::ui
