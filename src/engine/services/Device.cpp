/*
 * Stores facts about the device and the platform's callbacks in file-level variables, written by
 * the setters and read back by the getters. MoveToBack and OpenUrl log the request first and then
 * pass it to their handler if one is set. In the browser build, two exported C functions let the
 * page's script supply the colour scheme and the kind of pointer through the same setters.
 */
#include "engine/services/Device.h"

#include "engine/services/Log.h"

namespace noughts::engine {
namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kMouseByDefault = false;
#else
constexpr bool kMouseByDefault = true;
#endif
bool gMouse = kMouseByDefault;
bool gPrefersDark = false;
std::string gPackageId = Device::kDefaultPackageId;
std::vector<std::string> gInstalled;
std::vector<std::string> gOpened;
std::function<void()> gMoveToBack;
std::function<bool(const std::string&)> gOpenUrl;
bool gOpensStorePages = true;
}  // namespace

const std::string& Device::PackageId() {
    return gPackageId;
}
void Device::SetPackageId(std::string id) {
    gPackageId = std::move(id);
}

const std::vector<std::string>& Device::InstalledPackages() {
    return gInstalled;
}
void Device::SetInstalledPackages(std::vector<std::string> ids) {
    gInstalled = std::move(ids);
}

void Device::MoveToBack() {
    Log::Info("Device: MoveToBack");
    // Calling an empty std::function throws, so without a handler the request is only logged.
    if (gMoveToBack) {
        gMoveToBack();
    }
}

void Device::SetMoveToBackHandler(std::function<void()> handler) {
    gMoveToBack = std::move(handler);
}

bool Device::OpenUrl(const std::string& url) {
    Log::Info(Str("OpenUrl: ", url));
    // Recorded before the handler runs, so the list also holds addresses that no handler took.
    gOpened.push_back(url);
    return gOpenUrl ? gOpenUrl(url) : false;
}

void Device::SetOpenUrlHandler(std::function<bool(const std::string&)> handler) {
    gOpenUrl = std::move(handler);
}

bool Device::OpensStorePages() {
    return gOpensStorePages;
}

void Device::SetOpensStorePages(bool opens) {
    gOpensStorePages = opens;
}

const std::vector<std::string>& Device::OpenedUrls() {
    return gOpened;
}

bool Device::PointsWithMouse() {
    return gMouse;
}

void Device::SetPointsWithMouse(bool mouse) {
    gMouse = mouse;
}

bool Device::PrefersDark() {
    return gPrefersDark;
}

void Device::SetPrefersDark(bool dark) {
    gPrefersDark = dark;
}

// The two handlers, gMouse and gPrefersDark are not touched, so what a backend or the page plugged
// in still works after a restart.
void Device::Reset() {
    gPackageId = kDefaultPackageId;
    gInstalled.clear();
    gOpened.clear();
    gOpensStorePages = true;
}

}  // namespace noughts::engine

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// What the page tells of the player's device, before the game starts (its scene is built with
// them): matchMedia("(prefers-color-scheme: dark)"), and a mouse unless "(pointer: coarse)".
extern "C" EMSCRIPTEN_KEEPALIVE void noughts_set_prefers_dark(int dark) {
    noughts::engine::Device::SetPrefersDark(dark != 0);
}

// C linkage keeps the exported name unmangled for the script, and EMSCRIPTEN_KEEPALIVE stops the
// linker from dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void noughts_set_points_with_mouse(int mouse) {
    noughts::engine::Device::SetPointsWithMouse(mouse != 0);
}
#endif
