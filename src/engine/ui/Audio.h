#pragma once

#include <string>

namespace noughts::engine {

struct Sound;

// The sound device (SDL_mixer). Opening may fail (no sound card): that is a warning and every
// later call is silent.
class Audio {
public:
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Plays the sound registered as `name`; answers the mixer channel or -1.
    static int Play(const std::string& name, float volume, bool loop);
    // Stops `channel` if it still plays the sound `name` (the mixer reuses finished channels).
    static void Stop(int channel, const std::string& name);
    static bool IsPlaying(int channel, const std::string& name);
};

}  // namespace noughts::engine
