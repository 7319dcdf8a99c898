#pragma once

#include "platform/window/window_types.h"

// The start-up and shutdown sequence of the client: string table, logs,
// user.dat, main window, sockets library, instance guard, engine, renderer,
// keyboard and system settings around the main initialisation. Returns 1
// after a normal run, 0 when start-up stops early.
int ClientStartup(void* instance, char* commandLine, int show);

// Copies the installation's user.dat into the application-data user folder
// unless it is there already, and writes the first-run defaults when that
// copy cannot be read or names no adapter yet.
void PrepareUserSettings();
