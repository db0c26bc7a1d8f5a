#pragma once

#include "engine/ui/Color.h"

// The match screen's pictures and sounds, drawn and synthesised by code at start-up.
namespace noughts::app {

// The palette shared by the game's views: calm blue for O, warm red for X, slate for text. It
// holds the colours of the theme in use (light unless UseDark made it dark): the scene is built,
// and its pictures drawn, with the colours it holds at that moment. Every text colour keeps a
// contrast of at least 4.5:1 with the surfaces it is drawn on, in both themes.
struct Palette {
    static inline engine::Color kO = engine::Color::Hex(0x2e6cc4);
    static inline engine::Color kX = engine::Color::Hex(0xc8443a);
    static inline engine::Color kInk = engine::Color::Hex(0x2f4858);
    static inline engine::Color kInkSoft = engine::Color::Hex(0x586b79);
    static inline engine::Color kAccent = engine::Color::Hex(0xf2b441);
    // Text on the accent colour, which stays light in both themes.
    static inline engine::Color kOnAccent = engine::Color::Hex(0x2f4858);
    static inline engine::Color kPaper = engine::Color::Hex(0xffffff);
    static inline engine::Color kBoard = engine::Color::Hex(0xd3dde6);
    static inline engine::Color kSkyTop = engine::Color::Hex(0xe8f0f7);
    static inline engine::Color kSkyBottom = engine::Color::Hex(0xf7f2e8);
    // What washes out a locked level's card: it sinks toward the background.
    static inline engine::Color kLockWash = engine::Color::Hex(0xd3dde6);
    // Shadows under cards and pieces, and the shade behind a dialog.
    static inline engine::Color kShadow = engine::Color::Hex(0x2f4858);

    // The dark theme's colours, or back to the light one's.
    static void UseDark(bool dark);
    static bool IsDark();
};

// Picture names registered by RegisterGameArt.
struct GameArt {
    static constexpr const char* kBackground = "Game/background";
    static constexpr const char* kCard = "Game/card";
    static constexpr const char* kBoard = "Game/board";
    static constexpr const char* kCell = "Game/cell";
    static constexpr const char* kPieceO = "Game/piece_o";
    static constexpr const char* kPieceX = "Game/piece_x";
    static constexpr const char* kLineBlue = "Game/line_blue";
    static constexpr const char* kLineRed = "Game/line_red";
    static constexpr const char* kPointBlue = "Game/point_blue";
    static constexpr const char* kPointRed = "Game/point_red";
    static constexpr const char* kTurn = "Game/turn";
    static constexpr const char* kGoal3 = "Game/goal3";
    static constexpr const char* kGoal4 = "Game/goal4";
    static constexpr const char* kGoal5 = "Game/goal5";
    static constexpr const char* kRoundButton = "Game/round_button";
    static constexpr const char* kIconOptions = "Game/icon_options";
    static constexpr const char* kIconBack = "Game/icon_back";
    static constexpr const char* kIconUndo = "Game/icon_undo";
    static constexpr const char* kIconHint = "Game/icon_hint";
    // Cell overlays: the move just played, the cell under the pointer, a cell no run can use.
    static constexpr const char* kLastMove = "Game/last_move";
    static constexpr const char* kCellHover = "Game/cell_hover";
    static constexpr const char* kCellDim = "Game/cell_dim";
    static constexpr const char* kCellHint = "Game/cell_hint";

    // Sound names.
    static constexpr const char* kSoundPlaceO = "Sound/place_o";
    static constexpr const char* kSoundPlaceX = "Sound/place_x";
    static constexpr const char* kSoundLine = "Sound/win_line";
    static constexpr const char* kSoundClick = "Sound/click";
    static constexpr const char* kMusic = "Sound/music";
};

// Registers every picture and sound above with the engine's resources.
void RegisterGameArt();

}  // namespace noughts::app
