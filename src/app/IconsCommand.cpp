/*
 * Adds the icons subcommand, which draws the application icon at each theme size and saves it as
 * PNG files. Parsing fills in the folder name, then the callback runs WriteIcons, which stops at
 * the first failure and leaves the sizes already written on disk.
 */
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/BuildInfo.h"
#include "app/Commands.h"
#include "app/scene/art/AppIcon.h"
#include "engine/ui/PngFile.h"

namespace noughts::app {
namespace {

// Writes DIR/<n>x<n>/apps/<app id>.png for every size of an icon theme, the layout of
// share/icons/hicolor/, so the build installs the folder as it is.
int WriteIcons(const std::filesystem::path& dir) {
    for (int size : AppIcon::kSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path apps = dir / (side + "x" + side) / "apps";
        // With an error code the call reports a failure instead of throwing, and folders that
        // already exist do not count as one.
        std::error_code ec;
        std::filesystem::create_directories(apps, ec);
        if (ec) {
            std::cerr << "noughts: cannot make " << apps.string() << ": " << ec.message() << '\n';
            return 1;
        }
        const auto icon = AppIcon::Draw(size);
        if (auto error = engine::SavePng(icon->surface(),
                                         apps / (std::string(BuildInfo::kAppId) + ".png"))) {
            std::cerr << "noughts: " << *error << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace

void AddIconsCommand(CLI::App& app) {
    // Shared with the callback, which runs during parsing, after this function has returned.
    auto dir = std::make_shared<std::string>();
    CLI::App* icons =
        app.add_subcommand("icons", "draw the game's icon at every icon theme size into DIR");
    icons->add_option("DIR", *dir, "where the <size>x<size>/apps/ folders go")->required();
    icons->callback([dir] {
        if (int rc = WriteIcons(*dir); rc != 0) {
            // Leaves CLI11's parsing with the status as its exit code.
            throw CLI::RuntimeError(rc);
        }
    });
}

}  // namespace noughts::app
