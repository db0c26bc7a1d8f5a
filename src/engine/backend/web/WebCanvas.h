#pragma once

namespace noughts::engine {

// The page's canvas as the window sees it. The window is sized in the canvas's device pixels
// (its CSS size times devicePixelRatio, exact where the browser reports its device-pixel box),
// so the game draws one pixel per device pixel at any ratio; the size follows zoom, a move to
// another screen and rotation, each change waking the loop.
class WebCanvas {
public:
    struct Size {
        int width = 0, height = 0;
    };
    // Starts following the canvas's size (once; later calls do nothing).
    static void Watch();
    // The canvas's size in device pixels now.
    static Size PixelSize();
    // The canvas's width in CSS pixels (presses on the page are measured in these).
    static double CssWidth();
};

}  // namespace noughts::engine
