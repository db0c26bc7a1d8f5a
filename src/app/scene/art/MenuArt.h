#pragma once

#include <memory>

#include "engine/ui/Color.h"
#include "engine/ui/Picture.h"

// The pictures and sounds of the screens around the match (menu, dialogs, level select), drawn
// and synthesised by code at start-up in the palette of the match screen.
namespace noughts::app {

struct MenuArt {
    static constexpr const char* kLogo = "Screens/logo";
    static constexpr const char* kStar = "Screens/star";
    static constexpr const char* kStarLit = "Screens/star_lit";
    static constexpr const char* kLock = "Screens/lock";
    static constexpr const char* kTrophy = "Screens/trophy";
    static constexpr const char* kItemBG = "Screens/item_bg";
    // The run-length options' pictures: as many dots in a row as the option names.
    static constexpr const char* kLink3 = "Screens/link3";
    static constexpr const char* kLink4 = "Screens/link4";
    static constexpr const char* kLink5 = "Screens/link5";
    static constexpr const char* kChevron = "Screens/chevron";
    static constexpr const char* kClose = "Screens/close";
    static constexpr const char* kIconMusic = "Screens/icon_music";
    static constexpr const char* kIconSound = "Screens/icon_sound";
    static constexpr const char* kIconMusicOff = "Screens/icon_music_off";
    static constexpr const char* kIconSoundOff = "Screens/icon_sound_off";

    static constexpr const char* kSoundWin = "Sound/result_win";
    static constexpr const char* kSoundLose = "Sound/result_lose";

    // A rounded rectangle of w x h pixels, with an optional frame and a soft shadow below,
    // drawn once per distinct set of arguments.
    static std::shared_ptr<engine::Picture> Rounded(int w, int h, float radius, engine::Color fill,
                                                    engine::Color frame = engine::Color::Clear(),
                                                    float frameWidth = 0, bool shadow = false);
    // A switch track: a pill with its knob on the right (on) or the left (off).
    static std::shared_ptr<engine::Picture> Switch(bool on);
};

// Registers the named pictures and sounds above with the engine's resources.
void RegisterMenuArt();

}  // namespace noughts::app
