/*
 * Renders notes one after another into a single sample buffer, computing waveform, envelope and
 * volume per sample. Phase restarts with each note, while the noise generator runs on through the
 * whole sound.
 */
#include "engine/ui/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace noughts::engine {

std::vector<int16_t> Sound::Render() const {
    std::vector<int16_t> out;
    uint32_t noise = 0x12345678u;  // fixed seed: a sound is the same every time
    for (const Note& n : notes) {
        int count = static_cast<int>(n.seconds * kRate);
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / kRate;
            double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
            double hz = n.startHz + (n.endHz - n.startHz) * k;
            // Phase is accumulated in cycles and wrapped to 0..1, so a gliding frequency bends the
            // wave without jumps.
            phase += hz / kRate;
            phase -= std::floor(phase);
            double s = 0;
            switch (n.wave) {
                case Wave::Sine:
                    s = std::sin(2 * std::numbers::pi * phase);
                    break;
                case Wave::Square:
                    s = phase < 0.5 ? 1 : -1;
                    break;
                case Wave::Triangle:
                    s = 4 * std::fabs(phase - 0.5) - 1;
                    break;
                case Wave::Noise:
                    noise = noise * 1664525u + 1013904223u;
                    // The top 24 bits, divided by 2^23, span 0 to just under 2; subtracting 1
                    // centres them on zero.
                    s = static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1;
                    break;
            }
            double env = 1;
            if (n.attack > 0 && t < n.attack) {
                env = t / n.attack;
            }
            double left = n.seconds - t;
            if (n.release > 0 && left < n.release) {
                // With the default 0.1 s note, t = 0.08 leaves 0.02 s, so the level is 0.02 / 0.05
                // = 0.4. The smaller value wins where attack and release overlap.
                env = std::min(env, left / n.release);
            }
            auto v = static_cast<int16_t>(std::clamp(s * env * n.volume, -1.0, 1.0) * 32000);
            out.push_back(v);
            out.push_back(v);
        }
    }
    return out;
}

}  // namespace noughts::engine
