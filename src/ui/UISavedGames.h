#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "match/Sgf.h"
#include "ui/ListPages.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
class Text;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The game records in the data directory's games/ folder (GameFiles::List: newest first), a
// page of rows at a time, each naming its file and when it was written; a press on one opens
// its review. A record that cannot be reviewed says why in one line and changes nothing. A row
// is named after the file's place in the list ("File1" is the newest).
//
// Names on disk are anybody's: they are shown as ShownText makes them, and a row opens the
// file through GameFiles::ReadListed, which reads inside the folder only.
class UISavedGames : public UIDialog {
public:
    static constexpr int32_t kRowsPerPage = 8;

    struct Row {
        engine::GameObject* view = nullptr;
        engine::Text* mNameTxt = nullptr;
        engine::Text* mWrittenTxt = nullptr;
    };
    std::vector<Row> mRows;
    engine::Text* mPageTxt = nullptr;
    engine::Text* mEmptyTxt = nullptr;
    engine::Text* mFolderTxt = nullptr;   // where the records are
    engine::Text* mProblemTxt = nullptr;  // why the last file pressed did not open
    engine::GameObject* uiPreviousPage = nullptr;
    engine::GameObject* uiNextPage = nullptr;

    // The folder as it is now, from its first page.
    void OnOpening() override;
    void PreviousPage();
    void NextPage();
    // The review of the row's record, over this list; or the line saying why not.
    void OpenRow(int32_t row);

    int32_t Count() const { return static_cast<int32_t>(files_.size()); }

    // What the review says of a record read from a file: its board, run and result, and below
    // the file's name as it may be shown.
    static std::string RecordInfo(const SgfGame& game, const std::string& fileName);
    // A file's name as a row shows it.
    static std::string ShownName(const std::string& fileName);

private:
    void ShowPage();
    std::vector<std::filesystem::path> files_;
    ListPages pages_{kRowsPerPage};
};

}  // namespace noughts::ui
