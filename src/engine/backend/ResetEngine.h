#pragma once

namespace noughts::engine {

// Brings every static service and singleton of the engine back to the state of a process that
// has just started, so that a scene can start over in the same process as it would in a new one,
// and each test starts from nothing the one before left. Only between frames. In order:
//
//   - the scene: every object and component (each hears OnDestroy), their routines, the objects
//     kept across scenes, the frame clock and the input of the frame;
//   - every Singleton instance and its "destroyed" mark, so the next use makes a new one;
//   - the process-wide settings store, committed and closed (the next use opens it again);
//   - the registered view templates, pictures and sounds;
//   - the pointer press under way;
//   - the quit and pause flags and the back-key policy;
//   - the device's package id, installed packages and the addresses opened;
//   - the analytics service and its online parameters (absent until configured again).
//
// What the process is set up with stays: the data directory (and a lock on it), the log's sinks
// (file, stderr, muting, the captures alive), the random generators (the caller seeds them) and
// what a live backend has plugged in (the device's handlers, the sound device, the fonts); the
// backend takes those away itself when it goes.
void ResetEngine();

}  // namespace noughts::engine
