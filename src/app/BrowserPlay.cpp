// `noughts` in a web page without arguments (or `play` without --headless): the game on the
// page's canvas, its data in the browser's storage.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/Commands.h"
#include "app/scene/AppSetup.h"
#include "engine/backend/Application.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/WebLoop.h"
#include "engine/backend/web/WebStorage.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/ui/Fonts.h"

namespace noughts::app {
namespace {

// The canvas's size on the page in CSS pixels: the window fills it.
engine::WindowGeometry CanvasSize() {
    double w = 0;
    double h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

int PlayInBrowser(const PlayOptions& given) {
    static PlayOptions options;
    options = given;
    engine::WebStorage::Mount(options.dataDir.empty() ? engine::Files::DefaultDataDir()
                                                      : options.dataDir);
    engine::WebLoop::Run([](engine::SdlBackend& window) {
        if (auto warning = AppSetup::Prepare(options)) {
            engine::Log::Warning(*warning);
        }
        if (auto problem = engine::Fonts::Problem()) {
            engine::Log::Error(engine::Str("noughts: ", *problem));
            return false;
        }
        if (auto error = window.Open("noughts", CanvasSize())) {
            engine::Log::Error(engine::Str("noughts: no canvas to draw on (", *error, ")"));
            return false;
        }
        AppSetup::StartScene(options);
        // A new colour theme builds the scene again, as on the desktop.
        engine::Application::SetRestartHandler([] { AppSetup::StartScene(options); });
        return true;
    });
    return 0;
}

}  // namespace noughts::app
