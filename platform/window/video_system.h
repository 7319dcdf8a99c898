#pragma once

// The display connection under the windows. It starts on the first
// top-level window: the system's own video driver when a display is there,
// otherwise the offscreen or dummy driver, so that everything also runs
// headless. When no driver starts at all, windows live in-process only.

bool StartVideo();
void StopVideo();
bool VideoRunning();
// True when windows appear on a real display (not offscreen or dummy).
bool VideoHasDisplay();
// The driver's name ("x11", "wayland", "offscreen", "dummy"), "" when none.
const char* VideoDriverName();
