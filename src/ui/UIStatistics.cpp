/*
 * Each opening computes the statistics anew from the stored history and rebuilds the table rows
 * and bars from them, so the dialog shows the history as it was at that moment. OnOpening must
 * fill stats_ and clear the old rows before ShowTable and ShowBars run, because both read stats_
 * and add their rows to made_. Both build their texts through Cell, while the strip is drawn into
 * a picture of its own. Positions are centres measured from the parent's centre, with y growing
 * upwards.
 */
#include "ui/UIStatistics.h"

#include <cmath>
#include <string>

#include "data/DataMatches.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Image.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "match/Define.h"

namespace noughts::inline ui {

using engine::Str;

namespace {

// The table's columns: the row's name, then played, won, lost, drawn.
constexpr float kNameShare = 0.40f;
// The grade rows of the table and the bars follow this order. ShowBars divides its height by 4,
// which has to match the number of grades here.
constexpr int kGrades[] = {Define::LevelGrade::easy, Define::LevelGrade::medium,
                           Define::LevelGrade::hard, Define::LevelGrade::master};

// Rounds to the nearest whole percent: a share of 2/3 gives 67%, where a plain cast would give
// 66%.
std::string Percent(float share) {
    return Str(static_cast<int>(std::lround(share * 100)), "%");
}

}  // namespace

std::shared_ptr<engine::Picture> UIStatistics::Strip(const std::vector<Outcome>& outcomes, int w,
                                                     int h, engine::Color won, engine::Color drawn,
                                                     engine::Color lost) {
    // The lambda holds copies of the outcomes and colours, so it can draw after the caller's
    // vector has changed or gone.
    return engine::Picture::Lazy(w, h, [outcomes, won, drawn, lost](engine::Picture& p) {
        // The width is divided by the full history length and not by the number of outcomes, so
        // marks keep their width while the history is short. Unused slots on the right get a faint
        // bar, and outcomes beyond kSlots are not drawn.
        constexpr size_t kSlots = DataMatches::kHistoryLength;
        const float slot = static_cast<float>(p.width()) / static_cast<float>(kSlots);
        const float fh = static_cast<float>(p.height());
        for (size_t i = 0; i < kSlots; ++i) {
            const float x = static_cast<float>(i) * slot;
            if (i >= outcomes.size()) {
                engine::Draw::RoundedRect(p, {x + 1, fh * 0.40f}, {slot - 2, fh * 0.20f}, 1,
                                          drawn.WithAlpha(0.35f));
                continue;
            }
            // A win stands up, a loss hangs down, a draw sits on the middle line.
            const Outcome o = outcomes[i];
            const engine::Color c = o == Outcome::won ? won : o == Outcome::lost ? lost : drawn;
            // At a height of 44 a win covers 0 to 24.2 from the top, a loss 19.8 to 44 and a draw
            // 13.2 to 30.8.
            const float top = o == Outcome::won ? 0 : o == Outcome::lost ? fh * 0.45f : fh * 0.30f;
            const float height = o == Outcome::drawn ? fh * 0.40f : fh * 0.55f;
            engine::Draw::RoundedRect(p, {x + 1, top}, {slot - 2, height}, 1.5f, c);
        }
    });
}

// Height and font size come from rowHeight (34 gives a size of 23), even in a bar's row, which has
// its own height. The object's name also sets the alignment: "Name" goes to the left, other names
// are centred.
engine::GameObject* UIStatistics::Cell(engine::GameObject* row, const std::string& name,
                                       const std::string& text, float x, float width, bool bold,
                                       engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, row);
    go->rectTransform().anchoredPosition = {x, 0};
    go->rectTransform().sizeDelta = {width, rowHeight};
    auto* label = go->AddComponent<engine::Text>(text, static_cast<int>(rowHeight * 0.68f));
    label->color = color;
    label->bold = bold;
    label->bestFit = true;
    label->alignment =
        name == "Name" ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter;
    return go;
}

void UIStatistics::OnOpening() {
    stats_ = MatchStatistics::Of(DataMatches::Instance()->History());
    // The rows of the previous opening go first, or the new ones would be laid over them. The list
    // is then emptied so that the next opening does not destroy the same pointers again.
    for (engine::GameObject* go : made_) {
        engine::Scene::Destroy(go);
    }
    made_.clear();
    const Tally& all = stats_.all;
    if (mSummaryTxt != nullptr) {
        mSummaryTxt->text = all.played == 0
                                ? std::string("No finished match yet")
                                : Str(all.played, all.played == 1 ? " match" : " matches",
                                      " \u00b7 longest winning streak ", stats_.longestStreak);
    }
    ShowTable();
    ShowBars();
    if (mStrip != nullptr) {
        mStrip->SetSprite(Strip(stats_.strip, static_cast<int>(stripSize.x),
                                static_cast<int>(stripSize.y), colorWon, colorDrawn, colorLost));
    }
    if (mStripTxt != nullptr) {
        mStripTxt->text =
            Str("The last ", stats_.strip.size(), stats_.strip.size() == 1 ? " match" : " matches",
                " against the computer, oldest first");
    }
    engine::Log::Info(Str("UIStatistics: ", all.played, " matches, ", all.won, " won, ", all.lost,
                          " lost, ", all.drawn, " drawn, longest streak ", stats_.longestStreak));
}

void UIStatistics::ShowTable() {
    if (mTable == nullptr) {
        return;
    }
    struct Line {
        std::string name;
        std::string label;
        Tally tally;
        bool heading = false;
    };
    std::vector<Line> lines;
    lines.push_back({"Heading", "", {}, true});
    for (int grade : kGrades) {
        // A grade without matches still gets its row, with a zero tally, whereas boards are listed
        // only when byBoard has an entry for them.
        auto it = stats_.byGrade.find(grade);
        lines.push_back({Str("Grade", grade), Str("Against ", Define::LevelGrade::ToString(grade)),
                         it == stats_.byGrade.end() ? Tally{} : it->second});
    }
    for (const auto& [side, tally] : stats_.byBoard) {
        lines.push_back({Str("Board", side), Str(side, "x", side), tally});
    }
    lines.push_back({"OnePlayer", "One player", stats_.onePlayer});
    lines.push_back({"TwoPlayers", "Two players (O : X)", stats_.twoPlayers});

    // With a tableWidth of 640 the name takes 256 and each number column 96. The column centres
    // run from -320 + 256 + 48 = -16 to 272, so the last column ends at 320, the table's right
    // edge.
    const float nameWidth = tableWidth * kNameShare;
    const float column = (tableWidth - nameWidth) / 4;
    // The first row touches the top edge of mTable and each later one lies rowHeight lower. Rows
    // are not shrunk to fit, so every further board needs another rowHeight of space.
    float y = mTable->rectTransform().sizeDelta.y / 2 - rowHeight / 2;
    for (const Line& line : lines) {
        engine::GameObject* row = engine::GameObject::Create(line.name, mTable);
        row->rectTransform().anchoredPosition = {0, y};
        row->rectTransform().sizeDelta = {tableWidth, rowHeight};
        made_.push_back(row);
        const engine::Color ink = line.heading ? colorInkSoft : colorInk;
        Cell(row, "Name", line.heading ? "" : line.label, -tableWidth / 2 + nameWidth / 2,
             nameWidth, !line.heading, ink);
        const std::string values[] = {line.heading ? "Played" : Str(line.tally.played),
                                      line.heading ? "Won" : Str(line.tally.won),
                                      line.heading ? "Lost" : Str(line.tally.lost),
                                      line.heading ? "Drawn" : Str(line.tally.drawn)};
        const char* names[] = {"Played", "Won", "Lost", "Drawn"};
        for (int c = 0; c < 4; ++c) {
            const float x = -tableWidth / 2 + nameWidth + column * (static_cast<float>(c) + 0.5f);
            Cell(row, names[c], values[c], x, column, line.heading, ink);
        }
        y -= rowHeight;
    }
}

void UIStatistics::ShowBars() {
    if (mBars == nullptr) {
        return;
    }
    const float height = mBars->rectTransform().sizeDelta.y;
    const float barHeight = height / 4;
    const float labelWidth = barsWidth * 0.30f;
    const float valueWidth = barsWidth * 0.14f;
    const float track = barsWidth - labelWidth - valueWidth;
    float y = height / 2 - barHeight / 2;
    for (int grade : kGrades) {
        auto it = stats_.byGrade.find(grade);
        const Tally tally = it == stats_.byGrade.end() ? Tally{} : it->second;
        engine::GameObject* row = engine::GameObject::Create(Str("Bar", grade), mBars);
        row->rectTransform().anchoredPosition = {0, y};
        row->rectTransform().sizeDelta = {barsWidth, barHeight};
        made_.push_back(row);
        // Cell aligns a "Name" to the left, so the centring for bars has to be set after it
        // returns.
        Cell(row, "Name", Define::LevelGrade::ToString(grade), -barsWidth / 2 + labelWidth / 2,
             labelWidth, true, colorInk)
            ->GetComponent<engine::Text>()
            ->alignment = engine::TextAnchor::MiddleCenter;
        const float left = -barsWidth / 2 + labelWidth;
        engine::GameObject* back = engine::GameObject::Create("Track", row);
        back->rectTransform().anchoredPosition = {left + track / 2, 0};
        back->rectTransform().sizeDelta = {track, barHeight * 0.55f};
        auto* backImage = back->AddComponent<engine::Image>();
        backImage->color = colorTrack;
        backImage->raycastTarget = false;
        // The fill is placed by its centre, so moving it by half its length keeps its left end on
        // the track's. With a barsWidth of 640 the track is 358.4 long and starts at -128; a win
        // rate of 0.5 gives a fill of 179.2 centred at -38.4. A rate of zero makes no fill object.
        const float filled = track * tally.WinRate();
        if (filled > 0) {
            engine::GameObject* fill = engine::GameObject::Create("Fill", row);
            fill->rectTransform().anchoredPosition = {left + filled / 2, 0};
            fill->rectTransform().sizeDelta = {filled, barHeight * 0.55f};
            auto* fillImage = fill->AddComponent<engine::Image>();
            fillImage->color = colorWon;
            fillImage->raycastTarget = false;
        }
        // The dash tells a grade that was not played from one that was played without a win, which
        // reads 0%.
        Cell(row, "Value", tally.played == 0 ? std::string("\u2013") : Percent(tally.WinRate()),
             barsWidth / 2 - valueWidth / 2, valueWidth, true, colorInk);
        y -= barHeight;
    }
}

}  // namespace noughts::ui
