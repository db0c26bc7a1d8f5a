#pragma once

#include <chrono>
#include <cstdint>

namespace noughts::engine {

// Frame time. The window advances it by the real clock, the headless driver by a fixed step of
// 1/60 s, so tests advance game time exactly.
class Time {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;

    // Seconds since the previous frame (0 in the first frame).
    static double deltaTime();
    // Game seconds since the scene started.
    static double time();
    // Frames begun since the scene started; the first frame is 1.
    static int64_t frameCount();

    // The wall clock (local and UTC time come from it). The headless driver shifts it forward
    // while the application is "in the background", so pause lengths can be tested.
    static std::chrono::system_clock::time_point Now();
    static void ShiftClock(std::chrono::system_clock::duration by);

    // Driver side: starts the next frame.
    static void BeginFrame(double deltaSeconds);
    // Back to time 0, frame 0, no clock shift.
    static void Reset();
};

}  // namespace noughts::engine
