#include "engine/ui/AudioSource.h"

#include "engine/ui/Audio.h"

namespace noughts::engine {

void AudioSource::Play() {
    Stop();
    ++timesPlayed_;
    if (!mute && !clip.empty()) {
        channel_ = Audio::Play(clip, volume, loop);
    }
}

void AudioSource::Stop() {
    Audio::Stop(channel_, clip);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    return Audio::IsPlaying(channel_, clip);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace noughts::engine
