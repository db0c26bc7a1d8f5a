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

    // Whether game time runs apart from the wall clock, a fixed step a frame (the headless
    // driver, a window running a script): work that must end at a set game time is waited for
    // then. False while the frames follow the clock (the window, the page).
    static bool Stepped();

    // Driver side: starts the next frame.
    static void BeginFrame(double deltaSeconds);
    // Driver side: whether the frames from now on run on the fixed step (true until a driver
    // says otherwise, and again after Reset).
    static void SetStepped(bool stepped);
    // Back to time 0, frame 0, no clock shift.
    static void Reset();
};

}  // namespace noughts::engine
