// Every text the player can read has a contrast of at least 4.5:1 with what lies under it, in
// the light and in the dark theme: measured on the screenshots, glyph against background, over
// each text of the topmost screen or dialog of every screen around the match.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/headless/Harness.h"
#include "data/DataTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/UIDialog.h"

namespace noughts::app {
namespace {

namespace fs = std::filesystem;

double Linear(double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance of an ARGB pixel (WCAG 2).
double Luminance(uint32_t argb) {
    return 0.2126 * Linear(((argb >> 16) & 0xff) / 255.0) +
           0.7152 * Linear(((argb >> 8) & 0xff) / 255.0) + 0.0722 * Linear((argb & 0xff) / 255.0);
}

double Ratio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast of the text drawn in the pixel box: the background is the box's most frequent
// colour, the glyphs' colour the one that far from it in luminance that only a tenth of the
// pixels that differ from it differ more (so that a stray pixel of a neighbour does not count).
// Nothing when the box shows no glyph.
std::optional<double> TextContrast(const SDL_Surface* s, SDL_Rect box) {
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> pixels;
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, s->h); ++y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, s->w); ++x) {
            uint32_t p =
                static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] | 0xff000000u;
            pixels.push_back(p);
            ++counts[p];
        }
    }
    if (pixels.empty()) {
        return std::nullopt;
    }
    const uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const double lb = Luminance(background);
    std::vector<double> distance;
    for (uint32_t p : pixels) {
        distance.push_back(std::abs(Luminance(p) - lb));
    }
    // Among the pixels that are not background, the glyphs' cores (edges blend into it).
    std::vector<double> sorted;
    for (double d : distance) {
        if (d > 0.01) {
            sorted.push_back(d);
        }
    }
    if (sorted.size() < 20) {
        return std::nullopt;
    }
    std::sort(sorted.begin(), sorted.end());
    const double far = sorted[static_cast<size_t>(0.9 * static_cast<double>(sorted.size() - 1))];
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (distance[i] >= far) {
            return Ratio(Luminance(pixels[i]), lb);
        }
    }
    return std::nullopt;
}

bool Under(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o != nullptr; o = o->parent()) {
        if (o == root) {
            return true;
        }
    }
    return false;
}

// A locked level's card is washed out on purpose: an inactive control, which is exempt.
bool OnALockedCard(const engine::GameObject* o) {
    for (; o != nullptr; o = o->parent()) {
        if (o->name().rfind("UILevelBar", 0) == 0) {
            const engine::GameObject* lock = o->FindDescendant("mLockInfo");
            return lock != nullptr && lock->activeInHierarchy();
        }
    }
    return false;
}

struct Screen {
    const char* name;
    std::vector<const char*> presses;  // from the menu
};

const Screen kScreens[] = {
    {"Menu", {}},
    {"LevelSelect", {"UIMenu/Levels"}},
    {"LockedNotice", {"UIMenu/Levels", "UILevel/UILevelBar3/mLockInfo"}},
    {"OnePlayerSetup", {"UIMenu/OnePlayer"}},
    {"RunLengthList", {"UIMenu/OnePlayer", "UITipOnePlayer/mDropdowmAlign"}},
    {"TwoPlayerSetup", {"UIMenu/TowPlayers"}},
    {"Options", {"UIMenu/Options"}},
    {"Match", {"UIMenu/TowPlayers", "UITipTowPlayer/Play", "UIGame/Cell0", "UIGame/Hint"}},
    {"Result",
     {"UIMenu/TowPlayers", "UITipTowPlayer/Play", "UIGame/Cell0", "UIGame/Cell6", "UIGame/Cell1",
      "UIGame/Cell7", "UIGame/Cell2", "UIGame/Cell8", "UIGame/Cell3"}},
};

struct Worst {
    double ratio = 1e9;
    std::string where;
};

class ThemeContrast : public ::testing::TestWithParam<bool> {};

TEST_P(ThemeContrast, EveryTextStandsOutFromItsBackground) {
    const bool dark = GetParam();
    noughts::testing::TempDir dir;
    Worst worst;
    for (const Screen& screen : kScreens) {
        PlayOptions options = Harness::DefaultOptions();
        options.dataDir = dir.path() / screen.name;
        Harness h(options);
        DataTheme::Instance()->Set(dark ? DataTheme::kDark : DataTheme::kLight);
        h.Restart();
        h.Advance(0.6);
        for (const char* press : screen.presses) {
            ASSERT_TRUE(h.Click(press)) << screen.name << ": " << h.LastError();
            h.Advance(0.6);
        }
        h.Advance(1.0);
        const fs::path png = dir.path() / (std::string(screen.name) + ".png");
        ASSERT_TRUE(h.Screenshot(png)) << h.LastError();
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);

        const engine::Component* top = TopmostBackLayer();
        ASSERT_NE(top, nullptr) << screen.name;
        // An open dropdown list lies over the dialog and shades it: then its texts are read.
        const engine::GameObject* list = h.FindActive("DropdownList");
        const engine::GameObject* layer = list != nullptr ? list : top->gameObject();
        int measured = 0;
        for (engine::Text* text : engine::Scene::FindObjectsOfType<engine::Text>()) {
            const engine::GameObject* o = text->gameObject();
            if (!text->isActiveAndEnabled() || text->text.empty() || !Under(o, layer) ||
                OnALockedCard(o)) {
                continue;
            }
            const engine::RectTransform& r = o->rectTransform();
            const engine::Affine m = r.LocalToCanvas();
            const engine::Vec2 lo = r.rectMin();
            const engine::Vec2 hi = lo + r.size();
            engine::Vec2 a = m.Apply(lo);
            engine::Vec2 b = m.Apply(hi);
            SDL_Rect box{static_cast<int>(std::min(a.x, b.x)),
                         static_cast<int>(shot->h - std::max(a.y, b.y)),
                         static_cast<int>(std::abs(b.x - a.x)),
                         static_cast<int>(std::abs(b.y - a.y))};
            if (auto ratio = TextContrast(shot, box)) {
                ++measured;
                EXPECT_GE(*ratio, 4.5)
                    << screen.name << ": \"" << text->text << "\" (" << o->Path() << ")";
                if (*ratio < worst.ratio) {
                    worst = {*ratio, std::string(screen.name) + ": \"" + text->text + "\""};
                }
            }
        }
        EXPECT_GT(measured, 0) << screen.name;
        SDL_FreeSurface(shot);
    }
    std::cout << (dark ? "dark" : "light") << " theme: the lowest text contrast is " << worst.ratio
              << ":1, " << worst.where << '\n';
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrast, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace noughts::app
