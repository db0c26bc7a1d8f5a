#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace noughts::engine {
class Tween;
class AudioSource;
}  // namespace noughts::engine

namespace noughts::inline ui {

// The layer a back press belongs to: the showing screen, dialog, promotion dialog or full-screen
// ad (engine::BackLayer) drawn over every other one; null when none shows.
const engine::Component* TopmostBackLayer();

// The base of every screen and dialog. A dialog's view exists for the whole run; showing and
// closing activate and deactivate it. A dialog remembers the one it was opened over and shows it
// again when it closes, so a chain such as menu -> level select -> match unwinds one step per
// close.
//
// A back press closes one layer: it goes to the topmost showing dialog only (the one drawn over
// the others, as a pointer press would be), and the dialog that acts on it uses it up. For the
// base per-frame handler "back" is "close"; an open dropdown list of the dialog lies over it and
// closes first.
//
// OnShow never runs inside Show: it runs at the end of the frame (no animation) or once the
// opening animation has played, so a caller may fill the dialog right after Show.
class UIDialog : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The open/close animation, played forward to open and in reverse to close; may be absent.
    engine::Tween* aniDialog = nullptr;
    // Sounds of the dialog; the framework itself plays none of them.
    std::vector<engine::AudioSource*> audioSources;
    // The dialog this one was opened over; shown again on close when uiShowLast is set.
    UIDialog* uiLastDialog = nullptr;
    bool uiShowLast = false;
    Callback cbDialogShow;
    Callback cbDialogClose;
    bool init = false;

    void Show(bool playAni, UIDialog* last = nullptr, Callback callback = {});
    void Close(bool playAni, bool showlast, Callback callback = {});

    virtual void Init();
    // Runs inside Show, once the view is active and before the opening animation plays: a
    // screen puts in place what it will hold, so the opening shows the screen as it will be.
    virtual void OnOpening() {}
    // Runs once the dialog is fully shown; the base calls cbDialogShow.
    virtual void OnShow();
    // Completes a close: cbDialogClose, then the previous dialog (with its own previous one),
    // then this dialog's view goes inactive.
    virtual void DoClose();
    // The back action: close with animation and show the previous dialog.
    virtual void OnClose();

    bool IsShowing() const;
    // The closing animation plays: the dialog is still shown but on its way out.
    bool IsClosing() const { return closing_; }

    // This frame's back press, not yet used, is for this dialog: it is the topmost showing
    // dialog, it was already showing when the frame began (a dialog that a press opens does not
    // take that press as its own) and it is not closing. While the topmost dialog closes, a press
    // reaches no dialog at all: neither the one under it nor the closing one, whose close (with
    // the action it runs afterwards) stays as it was asked for.
    bool IsBackKeyDown() const;
    // IsBackKeyDown, and when true the press is used up, so that no other handler acts on it in
    // this frame (the dialog below, shown again by this one's close, included).
    bool TakeBackKey();

    // Creation runs Init and marks the dialog's view as a keyboard focus layer. Screens with their
    // own creation handler override Awake and call MarkFocusLayer.
    void Awake() override;
    void MarkFocusLayer();
    // The back key closes the open dropdown list of the dialog, else the dialog. Screens with
    // their own per-frame handler override Update.
    void Update() override;

private:
    int64_t shownInFrame_ = -1;
    bool closing_ = false;  // the closing animation plays

    engine::Routine Opening(bool playAni);
    engine::Routine Closing();
};

}  // namespace noughts::ui
