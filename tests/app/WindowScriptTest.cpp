#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "PromoServer.h"
#include "TempDir.h"
#include "app/headless/Harness.h"
#include "app/headless/ScriptRunner.h"
#include "app/scene/AppSetup.h"
#include "engine/ui/UiRenderer.h"

namespace noughts::app {
namespace {

namespace fs = std::filesystem;

// A script of scripts/ and the options its header names ("--level R,L,G,M", "--seed N").
struct ScriptCase {
    fs::path file;
    PlayOptions options;
    bool promotionServer = false;  // the script needs one (its header names --promo-url)
    // The window's size the script is written for (its header names --window-size): headless
    // draws at that size too, and the window opens at that size only.
    std::optional<engine::WindowGeometry> size;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.file.filename().string();
    if (c.options.level) {
        *os << " --level " << c.options.level->row << "," << c.options.level->link << ","
            << c.options.level->grade << "," << c.options.level->mode;
    }
    if (c.options.seed) {
        *os << " --seed " << *c.options.seed;
    }
    if (!c.options.onlineParams.empty()) {
        *os << " --online-params " << c.options.onlineParams.filename().string();
    }
}

std::vector<ScriptCase> Scripts() {
    // Compiled once, not once a line: the cases are read each time the executable starts.
    const std::regex level("--level ([0-9,]+)");
    const std::regex seed("--seed ([0-9]+)");
    const std::regex windowSize("--window-size ([0-9]+)x([0-9]+)");
    const std::regex review("--review ([^ ]+)");
    const std::regex onlineParams("--online-params ([^ ]+)");
    std::vector<ScriptCase> cases;
    for (const auto& entry : fs::directory_iterator(fs::path(NOUGHTS_SOURCE_DIR) / "scripts")) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        ScriptCase c{entry.path(), Harness::DefaultOptions(), false, std::nullopt};
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line) && line.rfind('#', 0) == 0) {
            if (std::regex_search(line, m, level)) {
                c.options.level = ParseLevelOption(m[1].str());
            }
            if (std::regex_search(line, m, seed)) {
                c.options.seed = std::stoull(m[1].str());
            }
            if (line.find("--promo-url") != std::string::npos) {
                c.promotionServer = true;
            }
            if (std::regex_search(line, m, windowSize)) {
                c.size = engine::WindowGeometry{std::stoi(m[1].str()), std::stoi(m[2].str())};
            }
            if (std::regex_search(line, m, review)) {
                c.options.review = fs::path(NOUGHTS_SOURCE_DIR) / m[1].str();
            }
            if (std::regex_search(line, m, onlineParams)) {
                c.options.onlineParams = fs::path(NOUGHTS_SOURCE_DIR) / m[1].str();
            }
        }
        cases.push_back(c);
    }
    std::sort(cases.begin(), cases.end(),
              [](const ScriptCase& a, const ScriptCase& b) { return a.file < b.file; });
    return cases;
}

struct ScriptRun {
    int rc = 1;
    std::string errors;
};

// Runs the script on a fresh data directory beside `shots` ("<shots>-data"), headless or in a
// window of `window` size, and leaves its screenshots in `shots`.
ScriptRun RunScript(const ScriptCase& c, const fs::path& shots,
                    std::optional<engine::WindowGeometry> window) {
    fs::create_directories(shots);
    PlayOptions options = c.options;
    // A folder name that a file address would have to escape: pictures are read by path.
    options.dataDir = fs::path(shots) += " data #1 100%";
    HarnessSettings settings;
    settings.window = window;
    if (!window && c.size) {
        settings.headlessSize =
            engine::Vec2{static_cast<float>(c.size->width), static_cast<float>(c.size->height)};
    }
    // Downloads run on the wall clock: a script that waits for them runs on it too, or its game
    // seconds would pass before a loaded machine has fetched anything.
    settings.paced = c.promotionServer;
    Harness h(options, settings);
    ScriptRun run;
    if (window && h.Window() == nullptr) {
        run.errors = "no window: " + h.OpenError();
        return run;
    }
    std::ifstream in(c.file);
    std::ostringstream errors;
    run.rc = ScriptRunner(h, shots).Run(in, errors);
    run.errors = errors.str();
    return run;
}

SDL_Surface* LoadArgb(const fs::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

uint32_t At(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
}

// How the window's canvas compares with the headless picture scaled to the same size, over
// squares of kSquare pixels. Texts are drawn at each output's own font size, so their glyphs
// sit a pixel or two apart; what must hold is that each square has about the same colour and,
// where the headless square shows edges (texts, outlines), about as sharp edges: a texture made
// small and stretched, or one left from another moment, fails one of the two.
constexpr int kSquare = 24;
constexpr int kGlyphShift = 3;
// Along a line of text the shifts add up: its last glyphs may sit this far from the headless ones.
constexpr int kLineShift = 8;
struct Likeness {
    double worstColour = 1e9;   // largest difference of mean colour in a square, 0..255
    double worstSharpness = 0;  // smallest ratio of edge strength, window to headless
};

uint32_t Grey(uint32_t argb) {
    return (((argb >> 16) & 0xff) * 3 + ((argb >> 8) & 0xff) * 6 + (argb & 0xff)) / 10;
}

Likeness Compare(const fs::path& headlessPng, const fs::path& windowPng) {
    SDL_Surface* headless = LoadArgb(headlessPng);
    SDL_Surface* window = LoadArgb(windowPng);
    Likeness like;
    if (headless != nullptr && window != nullptr) {
        engine::Viewport vp = engine::Viewport::Fit(
            {static_cast<float>(headless->w), static_cast<float>(headless->h)}, window->w,
            window->h);
        int w = static_cast<int>(std::lround(static_cast<float>(headless->w) * vp.scale));
        int h = static_cast<int>(std::lround(static_cast<float>(headless->h) * vp.scale));
        int ox = static_cast<int>(std::lround(vp.offsetX));
        int oy = static_cast<int>(std::lround(vp.offsetY));
        w = std::min(w, window->w - ox);
        h = std::min(h, window->h - oy);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SoftStretchLinear(headless, nullptr, scaled, nullptr);
        auto edges = [](const SDL_Surface* s, int x0, int y0, int x, int y) {
            uint32_t c = Grey(At(s, x0 + x, y0 + y));
            return std::abs(static_cast<int>(c) -
                            static_cast<int>(Grey(At(s, x0 + x + 1, y0 + y)))) +
                   std::abs(static_cast<int>(c) -
                            static_cast<int>(Grey(At(s, x0 + x, y0 + y + 1))));
        };
        like.worstColour = 0;
        like.worstSharpness = 1e9;
        // The window's edge strength summed over every rectangle from the origin, so that any
        // square of it, shifted anywhere, costs four look-ups.
        const int ew = std::max(w - 1, 0);
        const int eh = std::max(h - 1, 0);
        std::vector<long> summed(static_cast<size_t>(ew + 1) * static_cast<size_t>(eh + 1), 0);
        auto at = [&](int x, int y) -> long& {
            return summed[static_cast<size_t>(y) * static_cast<size_t>(ew + 1) +
                          static_cast<size_t>(x)];
        };
        for (int y = 0; y < eh; ++y) {
            for (int x = 0; x < ew; ++x) {
                at(x + 1, y + 1) =
                    edges(window, ox, oy, x, y) + at(x, y + 1) + at(x + 1, y) - at(x, y);
            }
        }
        auto windowEdges = [&](int x0, int y0, int x1, int y1) {
            x0 = std::clamp(x0, 0, ew);
            x1 = std::clamp(x1, 0, ew);
            y0 = std::clamp(y0, 0, eh);
            y1 = std::clamp(y1, 0, eh);
            return x1 <= x0 || y1 <= y0 ? 0L : at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
        };
        for (int by = 0; by + kSquare < h; by += kSquare) {
            for (int bx = 0; bx + kSquare < w; bx += kSquare) {
                int sum[3] = {0, 0, 0};
                long edgeHeadless = 0;
                long edgeWindow = 0;
                for (int y = by; y < by + kSquare; ++y) {
                    for (int x = bx; x < bx + kSquare; ++x) {
                        uint32_t a = At(scaled, x, y);
                        uint32_t b = At(window, x + ox, y + oy);
                        for (int ch = 0; ch < 3; ++ch) {
                            sum[ch] += static_cast<int>((a >> (8 * ch)) & 0xff) -
                                       static_cast<int>((b >> (8 * ch)) & 0xff);
                        }
                        edgeHeadless += edges(scaled, 0, 0, x, y);
                    }
                }
                // The window's edges of the same square, moved by up to kGlyphShift pixels up or
                // down and kLineShift across: a glyph a few pixels apart (a line of text set at
                // the window's own font size ends a little sooner or later), at a square's
                // border, is not a blur. The strongest of the shifted squares counts.
                for (int dy = -kGlyphShift; dy <= kGlyphShift; ++dy) {
                    for (int dx = -kLineShift; dx <= kLineShift; ++dx) {
                        edgeWindow = std::max(
                            edgeWindow,
                            windowEdges(bx + dx, by + dy, bx + dx + kSquare, by + dy + kSquare));
                    }
                }
                for (int d : sum) {
                    like.worstColour =
                        std::max(like.worstColour, std::abs(d) / double(kSquare * kSquare));
                }
                // Only squares with clear edges in them: a soft gradient says nothing.
                if (edgeHeadless > 40 * kSquare * 2) {
                    like.worstSharpness = std::min(like.worstSharpness,
                                                   static_cast<double>(edgeWindow) / edgeHeadless);
                }
            }
        }
        SDL_FreeSurface(scaled);
    }
    SDL_FreeSurface(headless);
    SDL_FreeSurface(window);
    return like;
}

class WindowScriptTest : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        // The offscreen driver loads the system's EGL library, which leaks at exit and fails
        // the leak checker; the window draws with the software renderer and needs no EGL.
        setenv("SDL_VIDEO_EGL_DRIVER", "no-egl-for-tests", 0);
    }
    noughts::testing::TempDir root;  // kept on failure, to look at
};

// The window draws what the headless screenshots show: at the default size and at one 0.6
// times as large (or at the size the script names), every screenshot of the script matches the
// headless one of the same moment.
TEST_P(WindowScriptTest, EveryScreenshotMatchesTheHeadlessOne) {
    ScriptCase c = GetParam();
    std::unique_ptr<testing::PromoServer> promo;
    if (c.promotionServer) {
        promo = std::make_unique<testing::PromoServer>(c.options.packageId);
        c.options.promoUrl = promo->BaseUrl();
    }
    ScriptRun headless = RunScript(c, root / "headless", std::nullopt);
    ASSERT_EQ(headless.rc, 0) << headless.errors;
    std::vector<fs::path> shots;
    for (const auto& e : fs::directory_iterator(root / "headless")) {
        shots.push_back(e.path().filename());
    }
    ASSERT_FALSE(shots.empty()) << c.file << " takes no screenshot";
    std::vector<engine::WindowGeometry> sizes = {
        engine::WindowGeometry{engine::SdlBackend::kDefaultWidth,
                               engine::SdlBackend::kDefaultHeight},
        engine::WindowGeometry{360, 640}};
    if (c.size) {
        sizes = {*c.size};
    }
    for (engine::WindowGeometry size : sizes) {
        fs::path dir = root / (std::to_string(size.width) + "x" + std::to_string(size.height));
        ScriptRun window = RunScript(c, dir, size);
        if (window.errors.rfind("no window", 0) == 0) {
            GTEST_SKIP() << window.errors;
        }
        ASSERT_EQ(window.rc, 0) << window.errors;
        for (const fs::path& shot : shots) {
            Likeness like = Compare(root / "headless" / shot, dir / shot);
            // Measured here: a sound window stays within 18 and above 0.5, dialogs stretched from
            // their opening tween's first frame reach 60 and fall below 0.1.
            EXPECT_LT(like.worstColour, 35) << shot << " at " << size.width << "x" << size.height
                                            << " (pictures kept in " << root.path() << ")";
            EXPECT_GT(like.worstSharpness, 0.3)
                << shot << " at " << size.width << "x" << size.height
                << " is blurred (pictures kept in " << root.path() << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, WindowScriptTest, ::testing::ValuesIn(Scripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& testCase) {
                             return noughts::testing::CaseName(testCase.param.file.stem().string());
                         });

}  // namespace
}  // namespace noughts::app
