#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Draw.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiRenderer.h"

namespace noughts::engine::testing {
namespace {

// Draws the scene into a software-rendered surface of the given size.
class RenderTest : public UiTest {
protected:
    void Open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        ui = std::make_unique<UiRenderer>(renderer);
    }
    void TearDown() override {
        UiTest::TearDown();  // graphics go before their renderer
        ui.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    // A render on request, as the headless backend's screenshot makes it.
    void Draw() {
        ui->Render(true);
        SDL_RenderPresent(renderer);
    }
    // One frame as the window runs it: the scene steps, then the renderer draws if anything
    // changed. Answers whether it drew.
    bool WindowFrame() {
        bool drew = false;
        Scene::FrameHooks hooks;
        hooks.render = [&] { drew = ui->Render(); };
        Scene::Step(Time::kFixedStep, hooks);
        return drew;
    }
    uint32_t Pixel(int x, int y) const {
        return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> ui;
};

TEST_F(RenderTest, ImagesLandWhereTheirRectanglesAreAndLaterOnesCover) {
    Open(720, 1280);
    View("red", {100, 1180}, {100, 100})->AddComponent<Image>()->color = Color::Hex(0xff0000);
    View("blue", {150, 1180}, {100, 100})->AddComponent<Image>()->color = Color::Hex(0x0000ff);
    Draw();
    // Canvas y is up: (100, 1180) is 100 px below the top of the picture.
    EXPECT_EQ(Pixel(60, 100), 0xff0000u);
    EXPECT_EQ(Pixel(150, 100), 0x0000ffu);
    EXPECT_EQ(Pixel(400, 100), 0x000000u);
}

TEST_F(RenderTest, AWideWindowLetterboxesTheCanvasOverItsBackground) {
    Open(1280, 1280);
    Draw();
    EXPECT_EQ(Pixel(100, 640), 0x000000u) << "nothing covers the canvas: black";
    View("bg", {360, 640}, {720, 1280})->AddComponent<Image>()->color = Color::Hex(0x00ff00);
    Draw();
    EXPECT_EQ(ui->viewport().offsetX, 280);
    EXPECT_EQ(Pixel(100, 640), 0x00ff00u) << "the bar beside the canvas shows its background";
    EXPECT_EQ(Pixel(640, 640), 0x00ff00u);
    GameObject* shade = View("shade", {360, 640}, {720, 1280});
    shade->AddComponent<Image>()->color = Color::Black().WithAlpha(0.5f);
    View("card", {360, 640}, {200, 200})->AddComponent<Image>()->color = Color::Hex(0xffffff);
    Draw();
    EXPECT_NEAR(static_cast<int>(Pixel(100, 640) >> 8 & 0xff), 0x80, 2)
        << "a dialog's shade over the whole canvas darkens the bars too";
    EXPECT_EQ(Pixel(100, 640), Pixel(300, 640)) << "no seam between bar and canvas";
    EXPECT_EQ(Pixel(640, 640), 0xffffffu) << "what is not as wide as the canvas stays on it";
    EXPECT_EQ(Pixel(1270, 10), Pixel(100, 640)) << "the other bar";
    Vec2 c = ui->viewport().PixelToCanvas({640, 640});
    EXPECT_NEAR(c.x, 360, 1e-3);
    EXPECT_NEAR(c.y, 640, 1e-3);
}

TEST_F(RenderTest, PicturesAndTextsDraw) {
    Open(720, 1280);
    auto dot = Picture::Create(64, 64);
    Draw::FillCircle(*dot, {32, 32}, 30, Color::Hex(0xffff00));
    Resources::RegisterPicture("dot", dot);
    View("dot", {360, 640}, {128, 128})->AddComponent<Image>("dot");
    auto* label = View("label", {360, 200}, {600, 100})->AddComponent<Text>("Noughts", 60);
    label->color = Color::Hex(0xffffff);
    Draw();
    EXPECT_EQ(Pixel(360, 640), 0xffff00u) << "the circle's centre, scaled up";
    EXPECT_EQ(Pixel(360 - 63, 640 - 63), 0x000000u) << "the picture's transparent corner";
    int lit = 0;
    for (int x = 60; x < 660; ++x) {
        lit += Pixel(x, 1080) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 20) << "some glyph pixels on the text's middle row";
    label->text = "Crosses";
    Draw();  // a changed text draws again without trouble
}

TEST_F(RenderTest, ALazyPictureIsPaintedOnceWhenItIsFirstDrawn) {
    Open(720, 1280);
    int paints = 0;
    auto square = Picture::Lazy(32, 32, [&paints](Picture& p) {
        ++paints;
        Draw::Fill(p, Color::Hex(0x00ffff));
    });
    EXPECT_EQ(square->width(), 32);
    EXPECT_EQ(paints, 0) << "its size is known without painting";
    GameObject* view = View("lazy", {360, 640}, {32, 32});
    view->AddComponent<Image>()->SetSprite(square);
    view->SetActive(false);
    Draw();
    EXPECT_EQ(paints, 0) << "a hidden view draws nothing";
    view->SetActive(true);
    Draw();
    Draw();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(Pixel(360, 640), 0x00ffffu);
}

TEST_F(RenderTest, SeeThroughLayersLetWhatIsBelowShow) {
    Open(720, 1280);
    View("red", {360, 640}, {720, 1280})->AddComponent<Image>()->color = Color::Hex(0xff0000);
    // A whole-canvas picture that is half transparent must not hide the red below it.
    auto glass = Picture::Create(8, 8);
    Draw::Fill(*glass, Color::Hex(0x0000ff, 0.5f));
    Resources::RegisterPicture("glass", glass);
    View("glass", {360, 640}, {720, 1280})->AddComponent<Image>("glass");
    // A see-through black rectangle over part of it.
    View("shade", {100, 1180}, {100, 100})->AddComponent<Image>()->color =
        Color::Black().WithAlpha(0.5f);
    for (int frame = 0; frame < 2; ++frame) {  // the second frame draws from the caches
        Draw();
        uint32_t mixed = Pixel(360, 640);
        EXPECT_NEAR(static_cast<int>(mixed >> 16), 0x80, 2) << "red through the glass";
        EXPECT_NEAR(static_cast<int>(mixed & 0xff), 0x80, 2) << "blue of the glass";
        uint32_t shaded = Pixel(100, 100);
        EXPECT_NEAR(static_cast<int>(shaded >> 16), 0x40, 2) << "and half of that under the shade";
    }
}

TEST_F(RenderTest, AnOpaqueFullCanvasPictureHidesWhatWasDrawnBefore) {
    Open(720, 1280);
    View("red", {360, 640}, {720, 1280})->AddComponent<Image>()->color = Color::Hex(0xff0000);
    auto wall = Picture::Create(8, 8);
    Draw::Fill(*wall, Color::Hex(0x00ff00));
    Resources::RegisterPicture("wall", wall);
    View("wall", {360, 640}, {720, 1280})->AddComponent<Image>("wall");
    View("dot", {360, 640}, {10, 10})->AddComponent<Image>()->color = Color::Hex(0x0000ff);
    Draw();
    EXPECT_EQ(Pixel(100, 100), 0x00ff00u);
    EXPECT_EQ(Pixel(360, 640), 0x0000ffu) << "what comes after the wall is drawn";
}

TEST_F(RenderTest, AScaledPictureBlendsSmoothlyBetweenItsPixels) {
    Open(720, 1280);
    auto pair = Picture::Create(2, 1);
    pair->pixels()[0] = 0xffff0000u;
    pair->pixels()[1] = 0xff0000ffu;
    Resources::RegisterPicture("pair", pair);
    View("pair", {360, 640}, {720, 1280})->AddComponent<Image>("pair");
    Draw();
    EXPECT_EQ(Pixel(10, 640), 0xff0000u) << "the left quarter keeps the left pixel";
    EXPECT_EQ(Pixel(710, 640), 0x0000ffu);
    uint32_t mid = Pixel(360, 640);
    EXPECT_NEAR(static_cast<int>(mid >> 16), 0x80, 3);
    EXPECT_NEAR(static_cast<int>(mid & 0xff), 0x80, 3);
    uint32_t quarter = Pixel(270, 640);
    EXPECT_GT(quarter >> 16, quarter & 0xff) << "nearer the red pixel, more red";
}

// SDL's stretch overflows its fixed point on a side of tens of thousands of pixels: such a
// picture is sampled down by the renderer once, to the size drawn, or not drawn at all.
TEST_F(RenderTest, APictureWiderThanAnyTextureIsSampledDownOnceOrSkipped) {
    Open(720, 1280);
    auto strip = Picture::Create(40000, 2);
    for (int x = 0; x < strip->width(); ++x) {
        strip->pixels()[x] = x < 20000 ? 0xffff0000u : 0xff0000ffu;
        strip->pixels()[strip->pitchPixels() + x] = strip->pixels()[x];
    }
    Resources::RegisterPicture("strip", strip);
    View("strip", {360, 640}, {720, 200})->AddComponent<Image>("strip");
    auto* turned = View("turned", {360, 200}, {200, 200});
    turned->AddComponent<Image>("strip");
    turned->rectTransform().rotation = 30;
    Draw();
    EXPECT_EQ(Pixel(100, 640), 0xff0000u);
    EXPECT_EQ(Pixel(620, 640), 0x0000ffu);
    EXPECT_EQ(Pixel(360, 1080), 0x000000u) << "turned, it cannot be sampled once: not drawn";
}

TEST(DrawTest, ShapesCoverTheirInsideAndLeaveTheirOutside) {
    auto p = Picture::Create(40, 40);
    Draw::Ring(*p, {20, 20}, 18, 4, Color::Hex(0xff0000));
    Draw::ThickLine(*p, {2, 2}, {38, 38}, 3, Color::Hex(0x00ff00));
    auto at = [&](int x, int y) { return p->pixels()[y * p->pitchPixels() + x]; };
    EXPECT_EQ(at(20, 4), 0xffff0000u) << "on the ring";
    EXPECT_EQ(at(20, 10) >> 24, 0u) << "inside the ring, off the line";
    EXPECT_EQ(at(20, 20), 0xff00ff00u) << "on the line";
    EXPECT_EQ(at(0, 39) >> 24, 0u);
}

}  // namespace
}  // namespace noughts::engine::testing

namespace noughts::engine::testing {
namespace {

// What a cached texture is made for, and how its size or look moves before it settles.
enum class Drawn { Text, Picture, Fill };
enum class Change { ScaleTween, Fade, SizeChange };
struct SettleCase {
    Drawn drawn;
    Change change;
    int framesAfter;  // window frames run once the change has ended
};

const char* NameOf(Drawn d) {
    static const char* names[] = {"Text", "Picture", "Fill"};
    return names[static_cast<int>(d)];
}
const char* NameOf(Change c) {
    static const char* names[] = {"ScaleTween", "Fade", "SizeChange"};
    return names[static_cast<int>(c)];
}

void PrintTo(const SettleCase& c, std::ostream* os) {
    *os << NameOf(c.drawn) << " with a " << NameOf(c.change) << ", framesAfter " << c.framesAfter;
}

std::string SettleName(const ::testing::TestParamInfo<SettleCase>& info) {
    return std::string(NameOf(info.param.drawn)) + NameOf(info.param.change) + "Then" +
           std::to_string(info.param.framesAfter);
}

// Grows its view from a tenth of `to` to `to` over `frames` frames, as a layout would.
class Grows : public Component {
public:
    Vec2 to;
    int frames = 15;
    void Update() override {
        if (done_ < frames) {
            ++done_;
            rectTransform().sizeDelta =
                to * (0.1f + 0.9f * static_cast<float>(done_) / static_cast<float>(frames));
            Scene::RequestFrame();
        }
    }

private:
    int done_ = 0;
};

// The window draws every frame while something moves, and once the change has ended every
// cached texture fits what is drawn: the pixels equal those of a renderer that never saw the
// change. A texture made at a tween's first, tiny frame and stretched ever after fails here.
class TextureSettleTest : public RenderTest, public ::testing::WithParamInterface<SettleCase> {
protected:
    // Every pixel that differs from what a fresh renderer draws of the same scene.
    int PixelsUnlikeAFreshRender() {
        SDL_Surface* fresh =
            SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(fresh);
        int differ = 0;
        {
            UiRenderer once(r);
            once.Render(true);
            SDL_RenderPresent(r);
            for (int y = 0; y < surface->h; ++y) {
                for (int x = 0; x < surface->w; ++x) {
                    uint32_t want =
                        static_cast<uint32_t*>(fresh->pixels)[y * fresh->pitch / 4 + x] & 0xffffff;
                    differ += Pixel(x, y) != want ? 1 : 0;
                }
            }
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(fresh);
        return differ;
    }
};

TEST_P(TextureSettleTest, EveryTextureFitsItsFinalSizeOnceTheChangeHasEnded) {
    const SettleCase c = GetParam();
    Open(450, 800);  // a window smaller than the canvas: everything is drawn scaled
    View("bg", {360, 640}, {720, 1280})->AddComponent<Image>()->color = Color::Hex(0x203040);
    ASSERT_TRUE(WindowFrame());
    // The view appears with its change, as a dialog opens: its first texture is made for the
    // change's first frame.
    GameObject* view = nullptr;
    Vec2 size;
    switch (c.drawn) {
        case Drawn::Text: {
            size = {600, 120};
            view = View("label", {360, 640}, size);
            view->AddComponent<Text>("Noughts and crosses", 56)->color = Color::Hex(0xffffff);
            break;
        }
        case Drawn::Picture: {
            auto dot = Picture::Create(64, 64);
            Draw::FillCircle(*dot, {32, 32}, 30, Color::Hex(0xffff00));
            Resources::RegisterPicture("dot", dot);
            size = {300, 300};
            view = View("dot", {360, 640}, size);
            view->AddComponent<Image>("dot");
            break;
        }
        case Drawn::Fill:
            size = {500, 200};
            view = View("shade", {360, 640}, size);
            view->AddComponent<Image>()->color = Color::Hex(0xff8000).WithAlpha(0.6f);
            break;
    }
    const double duration = 0.25;
    switch (c.change) {
        case Change::ScaleTween:
            MakeScaleTween(view, {0.05f, 0.05f}, {1, 1}, duration);
            break;
        case Change::Fade:
            MakeAlphaTween(view, 0.05f, 1, duration);
            break;
        case Change::SizeChange: {
            auto* grows = view->AddComponent<Grows>();
            grows->to = size;
            view->rectTransform().sizeDelta = size * 0.1f;
            break;
        }
    }
    // Under way: every frame is drawn (the first frame of the change starts it).
    const int changing = static_cast<int>(duration / Time::kFixedStep);
    for (int i = 0; i < changing; ++i) {
        EXPECT_TRUE(WindowFrame()) << "frame " << i << " of the change";
    }
    while (Scene::NextWake().nextFrame && Time::frameCount() < 200) {
        WindowFrame();  // to the frame in which the change ends: it asks for no more
    }
    for (int i = 0; i < c.framesAfter; ++i) {
        WindowFrame();
    }
    EXPECT_FALSE(ui->settling());
    EXPECT_EQ(PixelsUnlikeAFreshRender(), 0);
    if (c.framesAfter >= 2) {
        EXPECT_FALSE(WindowFrame()) << "a still screen draws nothing";
    }
}

std::vector<SettleCase> SettleCases() {
    std::vector<SettleCase> cases;
    for (Drawn d : {Drawn::Text, Drawn::Picture, Drawn::Fill}) {
        for (Change ch : {Change::ScaleTween, Change::Fade, Change::SizeChange}) {
            for (int after : {1, 2, 30}) {
                cases.push_back({d, ch, after});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Renderer, TextureSettleTest, ::testing::ValuesIn(SettleCases()),
                         SettleName);

TEST_F(RenderTest, AStillFrameIsNotDrawnAgainButAChangedOneIs) {
    Open(720, 1280);
    auto* label = View("label", {360, 640}, {600, 100})->AddComponent<Text>("One", 60);
    EXPECT_TRUE(WindowFrame());
    EXPECT_FALSE(WindowFrame());
    EXPECT_FALSE(Scene::NextWake().nextFrame) << "nothing scheduled";
    label->text = "Two";
    EXPECT_TRUE(WindowFrame()) << "a changed text";
    EXPECT_FALSE(WindowFrame());
    label->color = Color::Hex(0xff0000);
    EXPECT_TRUE(WindowFrame()) << "a changed colour";
    EXPECT_EQ(ui->framesDrawn(), 3);
    EXPECT_TRUE(ui->Render(true)) << "a forced render (an exposed window) draws anyway";
}

}  // namespace
}  // namespace noughts::engine::testing
