#pragma once

#include <cstdint>
#include <vector>

namespace noughts::engine {

// A synthesised sound: notes one after another, each a waveform with a frequency glide and an
// attack/release envelope. Rendered to 16-bit stereo samples at 44.1 kHz when first played.
struct Sound {
    enum class Wave { Sine, Square, Triangle, Noise };
    struct Note {
        Wave wave = Wave::Sine;
        float startHz = 440;
        float endHz = 440;
        float seconds = 0.1f;
        float volume = 0.5f;   // 0..1
        float attack = 0.01f;  // seconds
        float release = 0.05f;
    };
    std::vector<Note> notes;

    static constexpr int kRate = 44100;
    // Interleaved stereo samples.
    std::vector<int16_t> Render() const;
};

}  // namespace noughts::engine
