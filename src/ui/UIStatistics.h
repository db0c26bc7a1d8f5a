#pragma once

#include <memory>
#include <vector>

#include "data/MatchStatistics.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Color.h"
#include "ui/UIDialog.h"

namespace noughts::engine {
class GameObject;
class Image;
class Picture;
class Text;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The player's statistics from the history of finished matches: played, won, lost and drawn per
// grade of the computer, per board and per mode, the longest winning streak, the last results
// against the computer as a strip (won, drawn, lost, oldest on the left) and the win rate per
// grade as bars.
class UIStatistics : public UIDialog {
public:
    engine::Text* mSummaryTxt = nullptr;
    engine::GameObject* mTable = nullptr;  // its rows are made at each opening
    float tableWidth = 640;
    float rowHeight = 34;
    engine::GameObject* mBars = nullptr;  // one bar per grade, made at each opening
    float barsWidth = 640;
    engine::Image* mStrip = nullptr;
    engine::Vec2 stripSize{640, 44};
    engine::Text* mStripTxt = nullptr;
    engine::Color colorWon;
    engine::Color colorLost;
    engine::Color colorDrawn;
    engine::Color colorInk;
    engine::Color colorInkSoft;
    engine::Color colorTrack;

    void OnOpening() override;
    const MatchStatistics& Shown() const { return stats_; }

    // The strip of `outcomes` as a picture w x h: one mark per match, oldest on the left.
    static std::shared_ptr<engine::Picture> Strip(const std::vector<Outcome>& outcomes, int w,
                                                  int h, engine::Color won, engine::Color drawn,
                                                  engine::Color lost);

private:
    void ShowTable();
    void ShowBars();
    engine::GameObject* Cell(engine::GameObject* row, const std::string& name,
                             const std::string& text, float x, float width, bool bold,
                             engine::Color color);

    MatchStatistics stats_;
    std::vector<engine::GameObject*> made_;
};

}  // namespace noughts::ui
