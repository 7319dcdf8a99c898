#pragma once

// The X display under the windows can fail while the client runs: its
// window destroyed by another program, the server gone. The X library's own
// handlers end the process on the spot (exit status 1, from inside whatever
// call met the error), leaving nothing saved. Watching the display replaces
// them: the failure is noted, the quit message is posted, and the client's
// loops end in order as after a close, with a non-zero exit status.

struct SDL_Window;

// Installs the handlers when the window lies on an X display; does nothing
// for any other video driver. Called for each window the driver makes.
void WatchDisplayErrors(SDL_Window* window);
// True once an X error or the loss of the display connection was seen.
bool DisplayFailed();
// Looks at the display connection without a call on it: a server that has
// gone away shows as a hung-up connection and is noted as a lost display.
// An X call on a lost connection returns with its results unset, which a
// driver takes for a window's size (gigabytes of frame buffer to clear), so
// a frame for the display asks this first. False once the display failed.
bool DisplayConnected();
