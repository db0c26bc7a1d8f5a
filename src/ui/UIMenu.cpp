/*
 * Sends the player from the menu to the other screens. Most choices go through CloseThenShow,
 * which opens the target from the close callback; Options opens over the menu, and Resume hands a
 * kept match to Navigation. OnOpening decides whether the resume button or the hint line shows.
 */
#include "ui/UIMenu.h"

#include "ads/AdSdk.h"
#include "data/DataMatches.h"
#include "engine/core/GameObject.h"
#include "ui/Navigation.h"
#include "ui/UILevel.h"
#include "ui/UIRecentMatches.h"
#include "ui/UIStatistics.h"
#include "ui/UITipOnePlayer.h"
#include "ui/UITipOptions.h"
#include "ui/UITipTowPlayer.h"

namespace noughts::inline ui {

void UIMenu::Levels() {
    AdSdk::Instance()->OnEvent("menu_level");
    CloseThenShow(Navigation::Current()->Screens().uiLevel);
}

void UIMenu::OnePlayer() {
    AdSdk::Instance()->OnEvent("menu_oneplayer");
    CloseThenShow(Navigation::Current()->Screens().uiTipOnePlayer);
}

void UIMenu::TowPlayers() {
    AdSdk::Instance()->OnEvent("menu_twoplayer");
    CloseThenShow(Navigation::Current()->Screens().uiTipTowPlayer);
}

void UIMenu::Options() {
    // Over the menu, as over every other screen: the menu stays where it is beneath.
    Navigation::Current()->Screens().uiTipOptions->Show(true);
}

void UIMenu::OnOpening() {
    UITipOptions::ApplyPendingTheme();
    const bool resumable = DataMatches::Instance()->Resumable().has_value();
    if (uiResume != nullptr) {
        uiResume->SetActive(resumable);
    }
    if (uiHintLine != nullptr) {
        uiHintLine->SetActive(!resumable);
    }
}

void UIMenu::Resume() {
    const std::optional<MatchRecord>& kept = DataMatches::Instance()->Resumable();
    // The kept match may have gone since OnOpening showed the button; the menu then stays open.
    if (!kept) {
        return;
    }
    // Copied because the callback may run later, when the reference could show a different match
    // or none.
    MatchRecord record = *kept;
    Close(true, false, [record] { Navigation::Current()->ResumeMatch(record); });
}

void UIMenu::RecentMatches() {
    // Coming from the menu the list starts at its newest matches; coming back from a review it
    // keeps its page.
    Navigation::Current()->Screens().uiRecentMatches->FirstPage();
    CloseThenShow(Navigation::Current()->Screens().uiRecentMatches);
}

void UIMenu::Statistics() {
    CloseThenShow(Navigation::Current()->Screens().uiStatistics);
}

void UIMenu::CloseThenShow(UIDialog* next) {
    Close(true, false, [this, next] { next->Show(true, this); });
}

void UIMenu::Update() {
    if (TakeBackKey()) {
        AdSdk::Instance()->ShowQuit();
    }
}

}  // namespace noughts::ui
