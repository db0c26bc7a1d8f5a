#include "app/scene/art/GameArt.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/ui/Draw.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Sound.h"

namespace noughts::app {

using engine::Color;
using engine::Draw;
using engine::Picture;
using engine::Resources;
using engine::Sound;
using engine::Vec2;

namespace {

// Drawn at the canvas's own size, so that a frame copies it instead of stretching it.
std::shared_ptr<Picture> Background() {
    return Picture::Lazy(
        720, 1280,
        [](Picture& p) { Draw::VerticalGradient(p, Palette::kSkyTop, Palette::kSkyBottom); },
        Palette::kSkyTop.a >= 1 && Palette::kSkyBottom.a >= 1);
}

// A white card with a soft shadow below it.
std::shared_ptr<Picture> Card(int w, int h, float radius) {
    auto p = Picture::Create(w, h);
    float fw = static_cast<float>(w);
    float fh = static_cast<float>(h);
    Draw::RoundedRect(*p, {2, 6}, {fw - 4, fh - 6}, radius, Palette::kShadow.WithAlpha(0.10f));
    Draw::RoundedRect(*p, {0, 0}, {fw, fh - 6}, radius, Palette::kPaper);
    return p;
}

std::shared_ptr<Picture> BoardPanel() {
    auto p = Picture::Create(360, 360);
    Draw::RoundedRect(*p, {0, 0}, {360, 360}, 18, Palette::kBoard);
    return p;
}

// A cell tile with a margin: the board colour between tiles reads as the grid.
std::shared_ptr<Picture> Cell() {
    auto p = Picture::Create(128, 128);
    Draw::RoundedRect(*p, {5, 5}, {118, 118}, 16, Palette::kPaper);
    Draw::RoundedFrame(*p, {5, 5}, {118, 118}, 16, 2, Palette::kBoard.WithAlpha(0.6f));
    return p;
}

std::shared_ptr<Picture> PieceO() {
    auto p = Picture::Create(256, 256);
    Draw::Ring(*p, {128, 134}, 92, 34, Palette::kShadow.WithAlpha(0.08f));
    Draw::Ring(*p, {128, 128}, 92, 34, Palette::kO);
    return p;
}

std::shared_ptr<Picture> PieceX() {
    auto p = Picture::Create(256, 256);
    Color shadow = Palette::kShadow.WithAlpha(0.08f);
    Draw::ThickLine(*p, {52, 58}, {204, 210}, 36, shadow);
    Draw::ThickLine(*p, {204, 58}, {52, 210}, 36, shadow);
    Draw::ThickLine(*p, {52, 52}, {204, 204}, 36, Palette::kX);
    Draw::ThickLine(*p, {204, 52}, {52, 204}, 36, Palette::kX);
    return p;
}

// The line piece is stretched along its length, so it is a plain bar with soft long edges.
std::shared_ptr<Picture> LinePiece(Color c) {
    auto p = Picture::Create(64, 32);
    Draw::RoundedRect(*p, {0, 4}, {64, 24}, 2, c.WithAlpha(0.9f));
    return p;
}

// The end marker covers one cell: a tinted halo with a ring that marks the run's ends without
// hiding their pieces, and a dot that rounds off the line's end.
std::shared_ptr<Picture> Point(Color c) {
    auto p = Picture::Create(128, 128);
    Draw::FillCircle(*p, {64, 64}, 50, c.WithAlpha(0.14f));
    Draw::Ring(*p, {64, 64}, 52, 5, c.WithAlpha(0.85f));
    Draw::FillCircle(*p, {64, 64}, 9, c);
    return p;
}

std::shared_ptr<Picture> TurnMarker() {
    auto p = Picture::Create(300, 150);
    Draw::RoundedRect(*p, {4, 4}, {292, 142}, 26, Palette::kAccent.WithAlpha(0.16f));
    Draw::RoundedFrame(*p, {4, 4}, {292, 142}, 26, 6, Palette::kAccent);
    return p;
}

// A pill with `link` dots in a row: the run the match asks for.
std::shared_ptr<Picture> Goal(int link) {
    auto p = Picture::Create(400, 72);
    Draw::RoundedRect(*p, {0, 0}, {400, 72}, 36, Palette::kInk);
    for (int i = 0; i < link; ++i) {
        float x = 44.0f + 30.0f * static_cast<float>(i);
        Draw::FillCircle(*p, {x, 36}, 10, Palette::kAccent);
    }
    return p;
}

std::shared_ptr<Picture> RoundButton() {
    auto p = Picture::Create(96, 96);
    Draw::FillCircle(*p, {48, 51}, 44, Palette::kShadow.WithAlpha(0.12f));
    Draw::FillCircle(*p, {48, 48}, 44, Palette::kPaper);
    return p;
}

std::shared_ptr<Picture> IconOptions() {
    auto p = Picture::Create(96, 96);
    Vec2 c{48, 48};
    for (int i = 0; i < 8; ++i) {
        double a = std::numbers::pi * static_cast<double>(i) / 4.0;
        Vec2 d{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
        Draw::ThickLine(*p, c + d * 22, c + d * 34, 14, Palette::kInk);
    }
    Draw::Ring(*p, c, 28, 12, Palette::kInk);
    return p;
}

std::shared_ptr<Picture> IconBack() {
    auto p = Picture::Create(96, 96);
    Draw::ThickLine(*p, {28, 48}, {70, 48}, 10, Palette::kInk);
    Draw::ThickLine(*p, {28, 48}, {48, 28}, 10, Palette::kInk);
    Draw::ThickLine(*p, {28, 48}, {48, 68}, 10, Palette::kInk);
    return p;
}

// An arrow that turns back to the left: take back a move. A hook: the top bar with the
// arrowhead, a half circle down the right side, and a short bar back at the bottom.
std::shared_ptr<Picture> IconUndo() {
    auto p = Picture::Create(96, 96);
    constexpr float kWidth = 9;
    const Vec2 centre{56, 52};
    constexpr float kRadius = 19;
    Vec2 previous = centre + Vec2{0, -kRadius};
    for (int i = 1; i <= 16; ++i) {
        double a = -std::numbers::pi / 2 + std::numbers::pi * static_cast<double>(i) / 16.0;
        Vec2 next =
            centre +
            Vec2{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))} * kRadius;
        Draw::ThickLine(*p, previous, next, kWidth, Palette::kInk);
        previous = next;
    }
    const Vec2 tip{24, centre.y - kRadius};
    Draw::ThickLine(*p, centre + Vec2{0, -kRadius}, tip, kWidth, Palette::kInk);
    Draw::ThickLine(*p, centre + Vec2{0, kRadius}, {40, centre.y + kRadius}, kWidth, Palette::kInk);
    Draw::ThickLine(*p, tip, tip + Vec2{13, -13}, kWidth, Palette::kInk);
    Draw::ThickLine(*p, tip, tip + Vec2{13, 13}, kWidth, Palette::kInk);
    return p;
}

// A light bulb: a hint.
std::shared_ptr<Picture> IconHint() {
    auto p = Picture::Create(96, 96);
    Draw::Ring(*p, {48, 38}, 21, 8, Palette::kInk);
    Draw::ThickLine(*p, {41, 58}, {41, 64}, 7, Palette::kInk);
    Draw::ThickLine(*p, {55, 58}, {55, 64}, 7, Palette::kInk);
    Draw::ThickLine(*p, {39, 66}, {57, 66}, 7, Palette::kInk);
    Draw::ThickLine(*p, {42, 76}, {54, 76}, 7, Palette::kInk);
    return p;
}

// The hinted cell: a soft amber disc with its ring, under the piece a move would put there.
std::shared_ptr<Picture> CellHint() {
    auto p = Picture::Create(128, 128);
    Draw::FillCircle(*p, {64, 64}, 40, Palette::kAccent.WithAlpha(0.25f));
    Draw::Ring(*p, {64, 64}, 40, 6, Palette::kAccent);
    return p;
}

// The cell overlays share the cell tile's inset and corners, so they sit on the tile exactly.
std::shared_ptr<Picture> LastMove() {
    auto p = Picture::Create(128, 128);
    Draw::RoundedFrame(*p, {5, 5}, {118, 118}, 16, 7, Palette::kAccent);
    return p;
}

std::shared_ptr<Picture> CellTint(Color c) {
    auto p = Picture::Create(128, 128);
    Draw::RoundedRect(*p, {5, 5}, {118, 118}, 16, c);
    return p;
}

Sound::Note Note(Sound::Wave wave, float startHz, float endHz, float seconds, float volume,
                 float attack = 0.005f, float release = 0.06f) {
    return {wave, startHz, endHz, seconds, volume, attack, release};
}

// A slow, quiet arpeggio over four chords that loops seamlessly.
Sound Music() {
    Sound s;
    const float chords[4][3] = {
        {261.63f, 329.63f, 392.00f},  // C
        {220.00f, 261.63f, 329.63f},  // A minor
        {174.61f, 220.00f, 261.63f},  // F
        {196.00f, 246.94f, 293.66f},  // G
    };
    for (const auto& chord : chords) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            for (float hz : {chord[0], chord[1], chord[2], chord[1]}) {
                s.notes.push_back(Note(Sound::Wave::Sine, hz, hz, 0.3f, 0.12f, 0.02f, 0.2f));
            }
        }
    }
    return s;
}

}  // namespace

namespace {
bool gDark = false;
}  // namespace

void Palette::UseDark(bool dark) {
    gDark = dark;
    kO = Color::Hex(dark ? 0x6ea6f5 : 0x2e6cc4);
    kX = Color::Hex(dark ? 0xf47e74 : 0xc8443a);
    kInk = Color::Hex(dark ? 0xe8eef3 : 0x2f4858);
    kInkSoft = Color::Hex(dark ? 0xa9b8c4 : 0x586b79);
    kAccent = Color::Hex(0xf2b441);
    kOnAccent = Color::Hex(0x2f4858);
    kPaper = Color::Hex(dark ? 0x25313c : 0xffffff);
    kBoard = Color::Hex(dark ? 0x3a4a57 : 0xd3dde6);
    kSkyTop = Color::Hex(dark ? 0x141c24 : 0xe8f0f7);
    kSkyBottom = Color::Hex(dark ? 0x1b2128 : 0xf7f2e8);
    kShadow = Color::Hex(dark ? 0x000000 : 0x2f4858);
    kLockWash = Color::Hex(dark ? 0x141c24 : 0xd3dde6);
}

bool Palette::IsDark() {
    return gDark;
}

void RegisterGameArt() {
    Resources::RegisterPicture(GameArt::kBackground, Background);
    Resources::RegisterPicture(GameArt::kCard, [] { return Card(680, 212, 28); });
    Resources::RegisterPicture(GameArt::kBoard, BoardPanel);
    Resources::RegisterPicture(GameArt::kCell, Cell);
    Resources::RegisterPicture(GameArt::kPieceO, PieceO);
    Resources::RegisterPicture(GameArt::kPieceX, PieceX);
    Resources::RegisterPicture(GameArt::kLineBlue, [] { return LinePiece(Palette::kO); });
    Resources::RegisterPicture(GameArt::kLineRed, [] { return LinePiece(Palette::kX); });
    Resources::RegisterPicture(GameArt::kPointBlue, [] { return Point(Palette::kO); });
    Resources::RegisterPicture(GameArt::kPointRed, [] { return Point(Palette::kX); });
    Resources::RegisterPicture(GameArt::kTurn, TurnMarker);
    Resources::RegisterPicture(GameArt::kGoal3, [] { return Goal(3); });
    Resources::RegisterPicture(GameArt::kGoal4, [] { return Goal(4); });
    Resources::RegisterPicture(GameArt::kGoal5, [] { return Goal(5); });
    Resources::RegisterPicture(GameArt::kRoundButton, RoundButton);
    Resources::RegisterPicture(GameArt::kIconOptions, IconOptions);
    Resources::RegisterPicture(GameArt::kIconBack, IconBack);
    Resources::RegisterPicture(GameArt::kIconUndo, IconUndo);
    Resources::RegisterPicture(GameArt::kLastMove, LastMove);
    Resources::RegisterPicture(GameArt::kIconHint, IconHint);
    Resources::RegisterPicture(GameArt::kCellHint, CellHint);
    Resources::RegisterPicture(GameArt::kCellHover,
                               [] { return CellTint(Palette::kO.WithAlpha(0.14f)); });
    Resources::RegisterPicture(GameArt::kCellDim,
                               [] { return CellTint(Palette::kBoard.WithAlpha(0.85f)); });

    using W = Sound::Wave;
    Resources::RegisterSound(GameArt::kSoundPlaceO, Sound{{Note(W::Sine, 660, 880, 0.09f, 0.45f)}});
    Resources::RegisterSound(GameArt::kSoundPlaceX,
                             Sound{{Note(W::Triangle, 520, 390, 0.09f, 0.5f)}});
    Resources::RegisterSound(GameArt::kSoundLine,
                             Sound{{Note(W::Sine, 523.25f, 523.25f, 0.12f, 0.4f),
                                    Note(W::Sine, 659.25f, 659.25f, 0.12f, 0.4f),
                                    Note(W::Sine, 783.99f, 783.99f, 0.12f, 0.4f),
                                    Note(W::Sine, 1046.5f, 1046.5f, 0.35f, 0.4f, 0.005f, 0.25f)}});
    Resources::RegisterSound(GameArt::kSoundClick,
                             Sound{{Note(W::Square, 900, 700, 0.04f, 0.2f, 0.002f, 0.03f)}});
    Resources::RegisterSound(GameArt::kMusic, Music());
}

}  // namespace noughts::app
