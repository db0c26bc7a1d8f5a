#include "engine/backend/web/WebCanvas.h"

#include <emscripten.h>

#include <algorithm>

// The device-pixel box comes from a ResizeObserver where the browser has it (it rounds as the
// compositor does); elsewhere, and where that box disagrees with the ratio by more than its
// rounding (emulated ratios), it is the CSS box times devicePixelRatio, rounded. A change of
// the ratio alone (zoom, another screen) is heard through a media query on the resolution.
EM_JS(void, noughts_canvas_watch, (), {
    if (Module.noughtsCanvas) return;
    var canvas = Module.canvas;
    var c = {width: 0, height: 0};
    Module.noughtsCanvas = c;
    var wake = function() { if (Module.noughtsWake) Module.noughtsWake(); };
    var measure = function(exact) {
        var box = canvas.getBoundingClientRect();
        var ratio = window.devicePixelRatio || 1;
        var w = Math.round(box.width * ratio);
        var h = Math.round(box.height * ratio);
        if (exact && Math.abs(exact.inlineSize - box.width * ratio) <= 1 &&
            Math.abs(exact.blockSize - box.height * ratio) <= 1) {
            w = exact.inlineSize;
            h = exact.blockSize;
        }
        c.width = w;
        c.height = h;
    };
    measure(null);
    if (typeof ResizeObserver === "function") {
        var observed = function(entries) {
            var e = entries[entries.length - 1];
            measure(e.devicePixelContentBoxSize && e.devicePixelContentBoxSize[0]);
            wake();
        };
        try {
            new ResizeObserver(observed).observe(canvas, {box: "device-pixel-content-box"});
        } catch (e) {
            new ResizeObserver(observed).observe(canvas);  // no device-pixel box here
        }
    }
    var followRatio = function() {
        var query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
        var changed = function() {
            query.removeEventListener("change", changed);
            measure(null);
            wake();
            followRatio();
        };
        query.addEventListener("change", changed);
    };
    if (window.matchMedia) followRatio();
    window.addEventListener("resize", function() { measure(null); wake(); });
});

EM_JS(int, noughts_canvas_pixel_width, (), { return Module.noughtsCanvas.width; });
EM_JS(int, noughts_canvas_pixel_height, (), { return Module.noughtsCanvas.height; });
EM_JS(double, noughts_canvas_css_width, (), { return Module.canvas.getBoundingClientRect().width; });

namespace noughts::engine {

void WebCanvas::Watch() {
    noughts_canvas_watch();
}

WebCanvas::Size WebCanvas::PixelSize() {
    Watch();
    return {std::max(noughts_canvas_pixel_width(), 1), std::max(noughts_canvas_pixel_height(), 1)};
}

double WebCanvas::CssWidth() {
    return noughts_canvas_css_width();
}

}  // namespace noughts::engine
