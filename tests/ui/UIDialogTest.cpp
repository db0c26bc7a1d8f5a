#include "ui/UIDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "ui/UiFixture.h"

namespace noughts {
namespace {

// A dialog that records when its hooks run.
class ProbeDialog : public UIDialog {
public:
    std::vector<std::string>* journal = nullptr;
    int shows = 0;

    void OnShow() override {
        ++shows;
        journal->push_back(gameObject()->name() + " shown");
        UIDialog::OnShow();
    }
};

class UIDialogTest : public testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
    }

    // A closed dialog named `name` on the canvas, drawn over the dialogs made before it, with an
    // open/close animation of 0.25 s when `animated`.
    ProbeDialog* Make(const std::string& name, bool animated) {
        engine::GameObject* go = engine::GameObject::Create(name, canvas_);
        auto* dialog = go->AddComponent<ProbeDialog>();
        dialog->journal = &journal;
        if (animated) {
            dialog->aniDialog = engine::MakeScaleTween(go, {0.5f, 0.5f}, {1, 1}, 0.25);
            dialog->aniDialog->SetEnabled(false);
        }
        dialog->Close(false, false, nullptr);
        return dialog;
    }

    std::vector<std::string> journal;

private:
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(UIDialogTest, CreationRunsInit) {
    EXPECT_TRUE(Make("A", false)->init);
}

TEST_F(UIDialogTest, ShowWithoutAnimationCallsOnShowAtTheEndOfTheFrameNotInsideShow) {
    ProbeDialog* a = Make("A", true);
    int callbacks = 0;
    a->Show(false, nullptr, [&] { ++callbacks; });
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(a->shows, 0) << "OnShow must not run inside Show";

    Frame();
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(callbacks, 1);
    Frames(30);
    EXPECT_EQ(a->shows, 1);
}

TEST_F(UIDialogTest, ShowWithAnimationCallsOnShowOnceTheAnimationHasPlayed) {
    ProbeDialog* a = Make("A", true);
    a->Show(true, nullptr, nullptr);
    Advance(0.2);
    EXPECT_EQ(a->shows, 0);
    Advance(0.1);
    EXPECT_EQ(a->shows, 1);
}

TEST_F(UIDialogTest, AnimatedShowWithoutAnimationFallsBackToTheEndOfTheFrame) {
    ProbeDialog* a = Make("A", false);
    a->Show(true, nullptr, nullptr);
    EXPECT_EQ(a->shows, 0);
    Frame();
    EXPECT_EQ(a->shows, 1);
}

TEST_F(UIDialogTest, CloseWithoutAnimationRunsTheCallbackReopensNothingAndDeactivatesAtOnce) {
    ProbeDialog* menu = Make("Menu", true);
    ProbeDialog* level = Make("Level", true);
    menu->Show(false, nullptr, nullptr);
    Frame();
    level->Show(false, menu, nullptr);
    menu->Close(false, false, nullptr);
    Frame();

    int callbacks = 0;
    level->Close(false, false, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(level->IsShowing());
    Frames(30);
    EXPECT_FALSE(menu->IsShowing()) << "showlast false reopens nothing";
}

TEST_F(UIDialogTest, AnimatedCloseCompletesAfterTheAnimation) {
    ProbeDialog* a = Make("A", true);
    a->Show(false, nullptr, nullptr);
    Frame();
    int callbacks = 0;
    a->Close(true, false, [&] { ++callbacks; });
    Advance(0.2);
    EXPECT_TRUE(a->IsShowing());
    EXPECT_EQ(callbacks, 0);
    Advance(0.1);
    EXPECT_FALSE(a->IsShowing());
    EXPECT_EQ(callbacks, 1);
}

// menu -> level select -> match, then two closes: each reopens the dialog below with its own
// previous dialog, one step per close.
TEST_F(UIDialogTest, ClosingUnwindsTheChainOneStepPerClose) {
    ProbeDialog* menu = Make("Menu", true);
    ProbeDialog* level = Make("Level", true);
    ProbeDialog* game = Make("Game", true);
    menu->Show(false, nullptr, nullptr);
    Frame();
    menu->Close(false, false, nullptr);
    level->Show(false, menu, nullptr);
    Frame();
    level->Close(false, false, nullptr);
    game->Show(false, level, nullptr);
    Frame();
    journal.clear();

    game->Close(true, true, nullptr);
    Advance(0.3);
    EXPECT_FALSE(game->IsShowing());
    EXPECT_TRUE(level->IsShowing());
    EXPECT_FALSE(menu->IsShowing());
    EXPECT_EQ(level->uiLastDialog, menu) << "the reopened dialog keeps its own previous dialog";
    Advance(0.3);
    EXPECT_EQ(journal, std::vector<std::string>{"Level shown"})
        << "reopened with its animation, then OnShow";

    level->Close(true, true, nullptr);
    Advance(0.6);
    EXPECT_TRUE(menu->IsShowing());
    EXPECT_FALSE(level->IsShowing());
}

// Two dialogs showing at once. The top one is made and shown first and lies on top by its place
// among its siblings: the drawing order, not creation or showing, decides which one a press
// closes. It closes at once, before the other one's per-frame handler runs, and has used the
// press up by then.
TEST_F(UIDialogTest, BackClosesOnlyTheDialogDrawnOnTop) {
    ProbeDialog* top = Make("Top", false);
    ProbeDialog* below = Make("Below", false);
    top->gameObject()->SetAsLastSibling();
    top->Show(false, nullptr, nullptr);
    below->Show(false, nullptr, nullptr);
    Frame();

    Frame(/*back=*/true);
    Frames(2);
    EXPECT_FALSE(top->IsShowing());
    EXPECT_TRUE(below->IsShowing());

    Frame(/*back=*/true);
    EXPECT_FALSE(below->IsShowing());
}

// A dialog closing with an action for afterwards (a star on the rating prompt), and a back press
// while its animation plays: the press neither replaces that close nor reaches the dialog
// under it.
TEST_F(UIDialogTest, BackDuringAClosingAnimationReachesNoDialog) {
    ProbeDialog* below = Make("Below", true);
    ProbeDialog* top = Make("Top", true);
    below->Show(false, nullptr, nullptr);
    top->Show(false, nullptr, nullptr);
    Frame();
    int callbacks = 0;
    top->Close(true, false, [&] { ++callbacks; });
    Frames(3);

    Frame(/*back=*/true);
    Advance(0.6);
    EXPECT_FALSE(top->IsShowing());
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(below->IsShowing());
}

// Without animation a back press closes the top dialog and reopens the one below in the same
// frame; the reopened dialog does not take that press as its own.
TEST_F(UIDialogTest, ADialogReopenedByABackPressDoesNotCloseOnTheSamePress) {
    ProbeDialog* top = Make("Top", false);
    ProbeDialog* below = Make("Below", false);
    below->Show(false, nullptr, nullptr);
    Frame();
    below->Close(false, false, nullptr);
    top->Show(false, below, nullptr);
    Frame();

    Frame(/*back=*/true);
    Frames(2);
    EXPECT_FALSE(top->IsShowing());
    EXPECT_TRUE(below->IsShowing());
}

TEST_F(UIDialogTest, ClosingStopsAPendingOpening) {
    ProbeDialog* a = Make("A", true);
    a->Show(true, nullptr, nullptr);
    Advance(0.1);
    a->Close(false, false, nullptr);
    Advance(0.5);
    EXPECT_EQ(a->shows, 0) << "deactivation stops the opening routine";
}

}  // namespace
}  // namespace noughts
