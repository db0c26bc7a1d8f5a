/*
 * Keeps the quit, pause and restart flags for the whole process: quit and restart requests only
 * set a flag, which whoever runs the frames checks between them, while a pause change goes to the
 * scene at once.
 */
#include "engine/backend/Application.h"

#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace noughts::engine {
namespace {
bool gQuit = false;
bool gPaused = false;
bool gRestart = false;
std::function<void()>& RestartHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

bool Application::quitOnBack = true;

void Application::Quit() {
    gQuit = true;
}
bool Application::quitRequested() {
    return gQuit;
}

void Application::SetPaused(bool paused) {
    if (paused == gPaused) {
        return;
    }
    gPaused = paused;
    Scene::SendApplicationPause(paused);
}

bool Application::isPaused() {
    return gPaused;
}

void Application::RequestRestart() {
    gRestart = true;
}

void Application::RestartIfRequested() {
    if (!gRestart) {
        return;
    }
    // Cleared before the handler runs, so a restart requested from inside it is kept for the next
    // check.
    gRestart = false;
    // The handler is copied out, so it may be replaced while it runs.
    if (auto handler = RestartHandler()) {
        Log::Info("Application: the scene starts again");
        handler();
    } else {
        Log::Info(
            "Application: a restart was asked with nobody to do it; it waits for the next start");
    }
}

void Application::SetRestartHandler(std::function<void()> handler) {
    RestartHandler() = std::move(handler);
}

void Application::Reset() {
    gRestart = false;
    gQuit = false;
    gPaused = false;
    quitOnBack = true;
}

}  // namespace noughts::engine
