#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace noughts::engine {

// Marks a view that lies over the screens while it shows, and is not a screen: the screens'
// check of the topmost layer counts it, so the screens under it take neither the back key nor
// the pointer.
class Overlay : public Component {};

// Marks a view that lies over every screen and takes the back key for itself while it shows
// (an ad shown full-screen): the screens under it see no press. `onBack` runs on the press; with
// none set the press is used up and nothing happens.
//
// Views that come and go over the screens are created after them, so this handler runs after
// theirs in a frame: a screen drawn over this view (opened later) acts on the press first and
// uses it up. The screens' own check of the topmost layer counts this view as one.
class BackLayer : public Overlay {
public:
    std::function<void()> onBack;

    void Update() override;
};

}  // namespace noughts::engine
