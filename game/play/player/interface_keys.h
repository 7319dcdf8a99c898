#pragma once

struct CommandInput;

// The command keys that work the interface, the camera and the pointer.

// Keypad minus asks the next frame for a screenshot and caps the movement
// step at this frame's time until the key is up.
void ScreenshotKey(const CommandInput& input);
// Opens the help window at its first topic.
void ShowHelp();
// Steps the compass: hidden, shown in its first style, in its second.
void CycleCompassMode();
// Steps the performance meter the same way; each time it shows, its three
// lamps take random states.
void CyclePerformanceMeter();
// Mouse look pressed or let go (outside chat entry) or the pointer toggle key
// captures the pointer or lets it go.
void PointerCaptureKeys(const CommandInput& input);
