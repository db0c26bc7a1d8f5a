#pragma once

#include <string>

#include "engine/core/Component.h"

namespace noughts::engine {

// Plays a sound registered with Resources. With playOnAwake set it plays each time it becomes
// active and enabled (its object is shown, or it is enabled); it stops when hidden or disabled.
class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clipName, bool playWhenShown = true, bool looping = false)
        : clip(std::move(clipName)), playOnAwake(playWhenShown), loop(looping) {}

    std::string clip;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1;
    bool mute = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // How often Play actually started the sound (tests read it; it counts with no sound device
    // too).
    int timesPlayed() const { return timesPlayed_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int channel_ = -1;
    int timesPlayed_ = 0;
};

}  // namespace noughts::engine
