// The screens of the kept matches: the review, the recent matches, the saved games and the
// statistics.
#include <string>
#include <utility>

#include "app/scene/art/GameArt.h"
#include "app/scene/art/MenuArt.h"
#include "app/scene/views/ScreenParts.h"
#include "app/scene/views/ScreenViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "ui/UIRecentMatches.h"
#include "ui/UIReview.h"
#include "ui/UISavedGames.h"
#include "ui/UIStatistics.h"

namespace noughts::app {

using namespace parts;

namespace {

// A screen over the whole canvas: the shared background, its title and a back button.
template <typename Screen>
Screen* FullScreen(GameObject* canvas, const char* name, const char* title) {
    // The background goes in before the title and the back button because later children are drawn
    // over earlier ones; made last, it would cover them.
    GameObject* root = ScreenRoot(name, canvas);
    Background(root);
    // Screen may be any component with an aniDialog field and an OnClose method. The caller gets
    // the component back and reaches the root through its gameObject() to hang the rest of the
    // screen there.
    auto* screen = root->AddComponent<Screen>();
    screen->aniDialog = FadeAnimation(root);
    Label("Title", root, title, {0, 580}, {440, 80}, 54, Palette::kInk, true);
    GameObject* back = View("OnClose", root, {-292, 580}, {88, 88});
    auto* image = back->AddComponent<engine::Image>(GameArt::kRoundButton);
    auto* button = back->AddComponent<engine::Button>();
    button->targetGraphic = image;
    Picture("Icon", back, GameArt::kIconBack, {0, 0}, {58, 58});
    // The listener keeps the bare component pointer. The component sits on the root and the button
    // is below it, so both belong to one tree.
    button->onClick.AddListener([screen] { screen->OnClose(); });
    return screen;
}

// An image with a colour and no sprite gives a plain rectangle, enough for tracks, bars and
// cursors. It takes no presses, so whatever shares its place stays pressable.
engine::Image* Fill(GameObject* parent, std::string name, Vec2 pos, Vec2 size, engine::Color c) {
    GameObject* go = View(std::move(name), parent, pos, size);
    auto* image = go->AddComponent<engine::Image>();
    image->color = c;
    image->raycastTarget = false;
    return image;
}

// A row of a list: a pressable card of `size` at height `y`.
template <typename Press>
GameObject* RowCard(GameObject* root, std::string name, float y, Vec2 size, Press press) {
    GameObject* row = View(std::move(name), root, {0, y}, size);
    auto* card = row->AddComponent<engine::Image>();
    // The sprite is drawn for the exact pixel size of the card, so its corners keep their radius
    // of 24 instead of being stretched. The casts drop fractions; row sizes should therefore be
    // whole numbers, as 660 by 112 is.
    card->SetSprite(MenuArt::Rounded(static_cast<int>(size.x), static_cast<int>(size.y), 24,
                                     Palette::kPaper, engine::Color::Clear(), 0, true));
    auto* button = row->AddComponent<engine::Button>();
    button->targetGraphic = card;
    // The press action is moved into the button, so it must not be used after this line. Each row
    // passes its own closure, which carries its row index.
    button->onClick.AddListener(std::move(press));
    return row;
}

// A list's page buttons, newer to the left and older to the right, at height `y`.
template <typename List>
void PageButtons(List* list, GameObject* root, float y) {
    // Works for any list with PreviousPage, NextPage and the two fields for the buttons' objects.
    // The buttons cover x from -326 to -146 and from 146 to 326, which leaves 292 free between
    // them for a caller's own button.
    engine::Button* previous = MakeButton("PreviousPage", root, "\u2039 Newer", {-236, y},
                                          {180, 76}, ButtonStyle::Secondary);
    previous->onClick.AddListener([list] { list->PreviousPage(); });
    list->uiPreviousPage = previous->gameObject();
    engine::Button* next =
        MakeButton("NextPage", root, "Older \u203a", {236, y}, {180, 76}, ButtonStyle::Secondary);
    next->onClick.AddListener([list] { list->NextPage(); });
    list->uiNextPage = next->gameObject();
}

}  // namespace

UIReview* BuildReview(GameObject* canvas) {
    auto* review = FullScreen<UIReview>(canvas, "UIReview", "Review");
    GameObject* root = review->gameObject();
    review->colorO = Palette::kO;
    review->colorX = Palette::kX;
    review->colorInk = Palette::kInk;
    review->colorBack = Palette::kPaper;

    // Two lines between the title and the board.
    review->mInfoTxt = Label("mInfoTxt", root, "", {0, 510}, {660, 58}, 22, Palette::kInkSoft);
    // The button starts at x = 155, while the title's box reaches to 220. The short word "Review"
    // stays clear of it, but a much longer title would run into it.
    engine::Button* save =
        MakeButton("Export", root, "Save SGF", {250, 580}, {190, 76}, ButtonStyle::Secondary);
    save->onClick.AddListener([review] { review->Export(); });
    review->uiExportBtn = save->gameObject();

    // The board.
    constexpr float kBoard = 540;
    constexpr Vec2 kBoardAt{0, 200};
    // The picture is 560 wide and the cells cover 540, so a rim of 10 shows on each side. With the
    // aspect not preserved, the picture fills that square whatever its own proportions.
    Picture("Board", root, GameArt::kBoard, kBoardAt, {kBoard + 20, kBoard + 20})->preserveAspect =
        false;
    review->mCellsList = View("mCellsList", root, kBoardAt, {kBoard, kBoard});
    // Only the kind of constraint is set here, not the column count or the cell size, because
    // these depend on the board of the match shown. boardSide is the length to divide: without
    // gaps, 3 columns give cells of 180 and 9 columns give cells of 60.
    review->mGrid = review->mCellsList->AddComponent<engine::GridLayoutGroup>();
    review->mGrid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    review->boardSide = kBoard;

    // From here down the parts are stacked with little room to spare. The board's picture ends at
    // y = -80, this line covers -80 to -124, the next -128 to -164, and the step buttons begin at
    // -174. Making one part taller means moving those under it.
    review->mMoveTxt = Label("mMoveTxt", root, "", {0, -102}, {660, 44}, 30, Palette::kInk, true);
    review->mMovesTxt = Label("mMovesTxt", root, "", {0, -146}, {660, 36}, 27, Palette::kInkSoft);

    // The steps: first, previous, next, last, each with its key.
    struct Step {
        const char* name;
        const char* label;
        float x;
        engine::Key key;
        // A member function pointer lets one loop wire all the buttons, so a further step needs
        // only a row in the table and a free x. The centres are 160 apart and the buttons 140
        // wide, which leaves gaps of 20.
        void (UIReview::*operation)();
    };
    const Step steps[] = {
        {"First", "\u00ab", -240, engine::Key::Home, &UIReview::First},
        {"Previous", "\u2039", -80, engine::Key::Left, &UIReview::Previous},
        {"Next", "\u203a", 80, engine::Key::Right, &UIReview::Next},
        {"Last", "\u00bb", 240, engine::Key::End, &UIReview::Last},
    };
    for (const Step& s : steps) {
        engine::Button* b =
            MakeButton(s.name, root, s.label, {s.x, -214}, {140, 80}, ButtonStyle::Secondary);
        b->shortcut = engine::KeyPress{s.key};
        // The operation is copied into the listener. `s` refers to an element of a local array
        // that is gone once this function returns, so capturing it by reference would leave the
        // button calling through a dangling reference.
        b->onClick.AddListener([review, op = s.operation] { (review->*op)(); });
    }

    // The slider: a track, one press area per position (made with the review), the knob.
    constexpr float kWide = 600;
    // The screen is told the same width the slider view is built with. The two have to stay equal,
    // or positions worked out from sliderWidth would not match what is drawn.
    review->sliderWidth = kWide;
    review->mSlider = View("mSlider", root, {0, -292}, {kWide, 48});
    Fill(review->mSlider, "Track", {0, 0}, {kWide - 16, 8}, Palette::kBoard);
    GameObject* knob = View("mSliderKnob", review->mSlider, {0, 0}, {30, 30});
    knob->AddComponent<engine::Image>()->SetSprite(MenuArt::Rounded(30, 30, 15, Palette::kO));
    // The knob lies over the press areas, so it lets presses through; otherwise the position under
    // it could not be pressed.
    knob->GetComponent<engine::Image>()->raycastTarget = false;
    review->mSliderKnob = knob;

    // The graph, its cursor and the turning point's mark (a press on it goes there).
    review->graphSize = {kWide, 150};
    GameObject* graph = View("mGraph", root, {0, -398}, review->graphSize);
    review->mGraph = graph->AddComponent<engine::Image>();
    review->mGraph->raycastTarget = false;
    review->mGraphCursor = Fill(graph, "mGraphCursor", {0, 0}, {3, review->graphSize.y - 8},
                                Palette::kInk.WithAlpha(0.55f))
                               ->gameObject();
    GameObject* turning = View("mGraphTurning", graph, {0, 0}, {34, 34});
    auto* mark = turning->AddComponent<engine::Image>();
    // A radius of half the side turns the square into a circle, and the clear fill leaves only a
    // ring 5 thick, so the graph shows through the mark. Unlike the graph and the cursor, this
    // image keeps taking presses, because its button depends on them.
    mark->SetSprite(MenuArt::Rounded(34, 34, 17, engine::Color::Clear(), Palette::kAccent, 5));
    auto* go = turning->AddComponent<engine::Button>();
    go->targetGraphic = mark;
    go->onClick.AddListener([review] { review->GoToTurningPoint(); });
    // Hidden at first, as no turning point is known when the screen is built.
    turning->SetActive(false);
    review->mGraphTurning = turning;
    // The letters are children of the graph but stand outside it: the graph's left edge is at x =
    // -300 and their boxes cover -335 to -305. O marks the upper half and X the lower.
    Label("GraphO", graph, "O", {-kWide / 2 - 20, 48}, {30, 30}, 22, Palette::kO, true);
    Label("GraphX", graph, "X", {-kWide / 2 - 20, -48}, {30, 30}, 22, Palette::kX, true);

    // The judging's progress, then the turning point in words.
    GameObject* progress = View("mProgress", root, {0, -488}, {kWide, 12});
    Fill(progress, "Track", {0, 0}, {kWide, 12}, Palette::kBoard);
    // The bar starts empty at the track's left end, x = -300. Positions are those of centres, so
    // widening alone would spread it both ways. To keep its left end in place, half full means a
    // width of 300 with the centre at -150.
    review->mProgressFill =
        Fill(progress, "Fill", {-kWide / 2, 0}, {0, 12}, Palette::kO)->gameObject();
    review->mProgress = progress;
    review->mSummaryTxt =
        Label("mSummaryTxt", root, "", {0, -540}, {660, 76}, 26, Palette::kInk, true);
    // Texts that could wrap break where the screen says, not where a font size would.
    for (engine::Text* text :
         {review->mSummaryTxt, review->mInfoTxt, review->mMovesTxt, review->mMoveTxt}) {
        text->wrap = false;
    }
    review->mExportTxt = Label("mExportTxt", root, "", {0, -604}, {680, 40}, 20, Palette::kInkSoft);
    review->mExportTxt->wrap = false;
    return review;
}

UIRecentMatches* BuildRecentMatches(GameObject* canvas) {
    auto* recent = FullScreen<UIRecentMatches>(canvas, "UIRecentMatches", "Recent matches");
    GameObject* root = recent->gameObject();
    recent->colorWon = Palette::kO;
    recent->colorLost = Palette::kX;
    recent->colorDrawn = Palette::kInkSoft;

    constexpr Vec2 kRow{660, 112};
    // Rows are 122 apart, the first centred at 450. Eight is the most that fits: the eighth is
    // centred at -404 and ends at -460, just above the message line, which starts at -468. Raising
    // kRowsPerPage past that needs lower rows or smaller gaps.
    float y = 450;
    for (int32_t r = 0; r < UIRecentMatches::kRowsPerPage; ++r) {
        // The index counts rows on the visible page from 0, while the object names count from 1,
        // so "Match1" opens row 0. It is captured by value because the loop variable changes and
        // then ends.
        GameObject* row = RowCard(root, "Match" + std::to_string(r + 1), y, kRow,
                                  [recent, r] { recent->OpenRow(r); });
        UIRecentMatches::Row entry;
        entry.view = row;
        // The two texts share the row without touching: this one covers x from -310 to 170 and the
        // result 185 to 315, inside a card that reaches from -330 to 330.
        entry.mMatchTxt = Label("mMatchTxt", row, "", {-70, 0}, {480, 90}, 24, Palette::kInk, false,
                                engine::TextAnchor::MiddleLeft);
        entry.mResultTxt = Label("mResultTxt", row, "", {250, 0}, {130, 60}, 32, Palette::kInk,
                                 true, engine::TextAnchor::MiddleRight);
        entry.mMatchTxt->wrap = false;
        // Rows are appended in the order of their indices, so mRows[r] is the row whose press
        // passes r.
        recent->mRows.push_back(entry);
        y -= kRow.y + 10;
    }
    // This text lies in the third row's place, which covers y from 150 to 262, so it reads
    // properly only while the rows are hidden.
    recent->mEmptyTxt = Label("mEmptyTxt", root, "No finished match yet", {0, 200}, {600, 60}, 32,
                              Palette::kInkSoft);
    // The pages' line above the row of buttons: the pages at its ends, a record to open between.
    recent->mPageTxt = Label("mPageTxt", root, "", {0, -494}, {260, 44}, 26, Palette::kInkSoft);
    PageButtons(recent, root, -570);
    // At 220 wide it covers x from -110 to 110, which leaves 36 to the page button on either side.
    engine::Button* open =
        MakeButton("OpenRecord", root, "Open SGF", {0, -570}, {220, 76}, ButtonStyle::Primary);
    open->onClick.AddListener([recent] { recent->OpenRecord(); });
    // Why a picked record did not open (the browser's picker only), in the pages' line.
    recent->mOpenTxt = Label("mOpenTxt", root, "", {0, -494}, {680, 52}, 20, Palette::kX, true);
    recent->mOpenTxt->wrap = false;
    return recent;
}

UISavedGames* BuildSavedGames(GameObject* canvas) {
    auto* saved = FullScreen<UISavedGames>(canvas, "UISavedGames", "Saved games");
    GameObject* root = saved->gameObject();

    constexpr Vec2 kRow{660, 100};
    // Rows are 110 apart here. The eighth ends at -360, above the problem line that starts at
    // -397; a ninth would end at -470 and cover it.
    float y = 460;
    for (int32_t r = 0; r < UISavedGames::kRowsPerPage; ++r) {
        GameObject* row = RowCard(root, "File" + std::to_string(r + 1), y, kRow,
                                  [saved, r] { saved->OpenRow(r); });
        UISavedGames::Row entry;
        entry.view = row;
        entry.mNameTxt = Label("mNameTxt", row, "", {0, 16}, {620, 40}, 26, Palette::kInk, true,
                               engine::TextAnchor::MiddleLeft);
        entry.mWrittenTxt = Label("mWrittenTxt", row, "", {0, -20}, {620, 34}, 22,
                                  Palette::kInkSoft, false, engine::TextAnchor::MiddleLeft);
        // A file name can be long. Wrapped, it would break onto a second line and run into the
        // written line below it.
        entry.mNameTxt->wrap = false;
        entry.mWrittenTxt->wrap = false;
        saved->mRows.push_back(entry);
        y -= kRow.y + 10;
    }
    saved->mEmptyTxt =
        Label("mEmptyTxt", root, "No saved game yet", {0, 260}, {600, 60}, 32, Palette::kInkSoft);
    // As a child of the empty text, the hint is shown and hidden with it, and its -60 counts from
    // that text, which puts it at y = 200 on the screen.
    Label("EmptyHint", saved->mEmptyTxt->gameObject(),
          "\u201cSave SGF\u201d on a review keeps the match here", {0, -60}, {640, 40}, 24,
          Palette::kInkSoft);
    saved->mProblemTxt =
        Label("mProblemTxt", root, "", {0, -432}, {680, 70}, 24, Palette::kX, true);
    saved->mProblemTxt->wrap = false;
    saved->mPageTxt = Label("mPageTxt", root, "", {0, -494}, {260, 44}, 26, Palette::kInkSoft);
    PageButtons(saved, root, -566);
    saved->mFolderTxt = Label("mFolderTxt", root, "", {0, -624}, {690, 30}, 18, Palette::kInkSoft);
    saved->mFolderTxt->wrap = false;
    return saved;
}

UIStatistics* BuildStatistics(GameObject* canvas) {
    auto* stats = FullScreen<UIStatistics>(canvas, "UIStatistics", "Statistics");
    GameObject* root = stats->gameObject();
    stats->colorWon = Palette::kO;
    stats->colorLost = Palette::kX;
    stats->colorDrawn = Palette::kInkSoft;
    stats->colorInk = Palette::kInk;
    stats->colorInkSoft = Palette::kInkSoft;
    stats->colorTrack = Palette::kBoard;

    stats->mSummaryTxt =
        Label("mSummaryTxt", root, "", {0, 505}, {660, 44}, 28, Palette::kInk, true);
    GameObject* tableCard = View("TableCard", root, {0, 230}, {680, 500});
    tableCard->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(680, 500, 28, Palette::kPaper, engine::Color::Clear(), 0, true));
    // These measures repeat those of the mTable view and must change with it. Its height of 476
    // holds exactly 14 rows of 34, and the card around it leaves 20 at the sides and 12 above and
    // below.
    stats->tableWidth = 640;
    stats->rowHeight = 34;
    stats->mTable = View("mTable", tableCard, {0, 0}, {640, 476});

    Label("BarsCaption", root, "Won against the computer", {0, -58}, {640, 40}, 26,
          Palette::kInkSoft, true);
    GameObject* barsCard = View("BarsCard", root, {0, -192}, {680, 216});
    barsCard->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(680, 216, 28, Palette::kPaper, engine::Color::Clear(), 0, true));
    stats->barsWidth = 620;
    // Left empty here, like the table. Its width has to equal barsWidth, so that bars measured by
    // that field stay inside the card.
    stats->mBars = View("mBars", barsCard, {0, 0}, {620, 192});

    stats->mStripTxt =
        Label("mStripTxt", root, "", {0, -342}, {640, 40}, 24, Palette::kInkSoft, true);
    GameObject* stripCard = View("StripCard", root, {0, -426}, {680, 110});
    stripCard->AddComponent<engine::Image>()->SetSprite(
        MenuArt::Rounded(680, 110, 28, Palette::kPaper, engine::Color::Clear(), 0, true));
    stats->stripSize = {640, 70};
    GameObject* strip = View("mStrip", stripCard, {0, 0}, stats->stripSize);
    // The image gets no sprite here; stripSize gives the screen the size to draw for, and the view
    // is made from the same value so that the picture is not stretched.
    stats->mStrip = strip->AddComponent<engine::Image>();
    stats->mStrip->raycastTarget = false;
    Label("Legend", root, "Up: won \u00b7 middle: drawn \u00b7 down: lost", {0, -506}, {640, 34},
          22, Palette::kInkSoft);
    // The 100 is fixed text, tied to no constant here, so a change to how many matches are counted
    // has to be repeated in this line.
    Label("Note", root, "Counted over the last 100 finished matches", {0, -556}, {640, 34}, 22,
          Palette::kInkSoft);
    return stats;
}

}  // namespace noughts::app
