/*
 * Keeps the process's game clock in file-level variables that BeginFrame advances and the getters
 * read, and beside it a wall clock that is the system clock plus gShift.
 */
#include "engine/core/Time.h"

namespace noughts::engine {
namespace {
double gDelta = 0;
double gTime = 0;
int64_t gFrames = 0;
bool gStepped = true;
std::chrono::system_clock::duration gShift{};
}  // namespace

double Time::deltaTime() {
    return gDelta;
}
double Time::time() {
    return gTime;
}
int64_t Time::frameCount() {
    return gFrames;
}

std::chrono::system_clock::time_point Time::Now() {
    return std::chrono::system_clock::now() + gShift;
}

void Time::ShiftClock(std::chrono::system_clock::duration by) {
    // Shifts add up: two calls with 30 s put Now 60 s ahead.
    gShift += by;
}

bool Time::Stepped() {
    return gStepped;
}

void Time::SetStepped(bool stepped) {
    gStepped = stepped;
}

void Time::BeginFrame(double deltaSeconds) {
    ++gFrames;
    gDelta = deltaSeconds;
    gTime += deltaSeconds;
}

void Time::Reset() {
    gDelta = 0;
    gTime = 0;
    gFrames = 0;
    gShift = {};
    gStepped = true;
}

}  // namespace noughts::engine
