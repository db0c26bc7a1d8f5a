#include "engine/backend/Application.h"

#include "engine/core/Scene.h"

namespace noughts::engine {
namespace {
bool gQuit = false;
bool gPaused = false;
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

void Application::Reset() {
    gQuit = false;
    gPaused = false;
    quitOnBack = true;
}

}  // namespace noughts::engine
