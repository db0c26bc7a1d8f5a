#pragma once

#include <functional>
#include <string>
#include <vector>

namespace noughts::engine {

// The device the game runs on: its package id, the applications installed beside it, sending
// the game to the background and opening links. The backends plug in what their platform does.
class Device {
public:
    static constexpr const char* kDefaultPackageId = "org.noughts.game";

    static const std::string& PackageId();
    static void SetPackageId(std::string id);

    // Package ids of installed applications; none on a desktop.
    static const std::vector<std::string>& InstalledPackages();
    static void SetInstalledPackages(std::vector<std::string> ids);

    // Sends the application to the background (the window minimises; headless it pauses).
    static void MoveToBack();
    static void SetMoveToBackHandler(std::function<void()> handler);

    // Logs "OpenUrl: <url>" and hands the address to the platform's handler, which opens http
    // and https links in the browser without a shell. Answers whether a handler took it.
    static bool OpenUrl(const std::string& url);
    static void SetOpenUrlHandler(std::function<bool(const std::string&)> handler);
    // Whether a store page ("market://") opens here; true unless the backend says otherwise.
    static bool OpensStorePages();
    static void SetOpensStorePages(bool opens);
    // Every address passed to OpenUrl so far (tests read it).
    static const std::vector<std::string>& OpenedUrls();

    // The player points with a mouse (a desktop) rather than a finger: the texts say "click"
    // instead of "tap". A desktop build assumes a mouse; the browser build a finger until the
    // page tells otherwise.
    static bool PointsWithMouse();
    static void SetPointsWithMouse(bool mouse);

    // The player's system asks for dark colours. The browser build's page answers it from
    // prefers-color-scheme; the desktop's SDL cannot tell, so there it is light.
    static bool PrefersDark();
    static void SetPrefersDark(bool dark);

    // Forgets the game's settings of the device (package id, installed list, opened links); the
    // platform's answers above stay, as they stay across a restart of the game.
    static void Reset();
};

}  // namespace noughts::engine
