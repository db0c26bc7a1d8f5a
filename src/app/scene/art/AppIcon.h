#pragma once

#include <array>
#include <memory>

#include "engine/ui/Picture.h"

namespace noughts::app {

// The game's own icon, for the desktop's menus and docks and for the window's corner: a white
// tile with the board and a won diagonal of O's. Below kPlainBelow pixels the grid would blur
// into grey, so small sizes get a plainer tile with one bold X and one bold O.
struct AppIcon {
    // The sizes an installed icon theme gets (hicolor's fixed sizes).
    static constexpr std::array<int, 9> kSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
    static constexpr int kPlainBelow = 48;

    static std::shared_ptr<engine::Picture> Draw(int size);
};

}  // namespace noughts::app
