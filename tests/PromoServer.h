#pragma once

#include <SDL.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/services/LocalServer.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PngFile.h"

namespace noughts::testing {

// A promotion server on 127.0.0.1 for the game of package `packageId`: a catalogue that may be
// shown, one icon and one application with one picture in each orientation, the picture a poster
// drawn here.
class PromoServer {
public:
    explicit PromoServer(const std::string& packageId)
        : poster_(Poster()), server_([this, packageId](httplib::Server& s) {
              s.Get("/remote_config/conf/" + packageId + ".conf",
                    [](const httplib::Request&, httplib::Response& res) {
                        res.set_content(kCatalogue, "application/json");
                    });
              for (const char* path :
                   {"/remote_config/icon/icon1.png", "/remote_config/pic/poster1.png"}) {
                  s.Get(path, [this](const httplib::Request&, httplib::Response& res) {
                      res.set_content(poster_, "image/png");
                  });
              }
          }) {}

    // The base address to give the game.
    std::string BaseUrl() const { return server_.Url("/"); }
    const LocalServer& server() const { return server_; }

private:
    static constexpr const char* kCatalogue =
        R"({"show":"true","icon":["icon1.png"],"app":[{"portrait_pic":["poster1.png"],)"
        R"("lanscape_pic":["poster1.png"],"url":"https://example.org/store?id=org.noughts.other",)"
        R"("priority":1,"id":"org.noughts.other"}]})";

    // A poster of another game of ours: a sky, a board and two big pieces.
    static std::string Poster() {
        auto p = engine::Picture::Create(540, 810);
        engine::Draw::VerticalGradient(*p, engine::Color::Hex(0x3b7dd8),
                                       engine::Color::Hex(0x7fb2ee));
        engine::Draw::RoundedRect(*p, {70, 230}, {400, 400}, 40, engine::Color::Hex(0xffffff));
        engine::Draw::Ring(*p, {190, 350}, 70, 22, engine::Color::Hex(0x3b7dd8));
        engine::Draw::ThickLine(*p, {290, 450}, {420, 580}, 24, engine::Color::Hex(0xe0564b));
        engine::Draw::ThickLine(*p, {420, 450}, {290, 580}, 24, engine::Color::Hex(0xe0564b));
        engine::Draw::RoundedRect(*p, {120, 690}, {300, 70}, 35, engine::Color::Hex(0xf2b441));
        const auto file = std::filesystem::temp_directory_path() /
                          ("noughts-poster-" + std::to_string(::getpid()) + ".png");
        engine::SavePng(p->surface(), file);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove(file);
        return bytes;
    }

    std::string poster_;
    LocalServer server_;
};

}  // namespace noughts::testing
