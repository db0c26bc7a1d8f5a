#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace noughts::engine {

// Marks a layer for keyboard focus: a screen, a dialog, an open dropdown list. Keys go to the
// topmost shown scope only (the last one in drawing order, as a press goes to the view drawn
// last), so a screen under a dialog takes no keys. Focus moves over the scope's own selectables,
// not those of a scope nested in it.
class FocusScope : public Component {
public:
    // Whether the layer takes keys now (a dialog on its way out does not); empty: always.
    std::function<bool()> takesKeys;
};

}  // namespace noughts::engine
