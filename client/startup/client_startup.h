#pragma once

#include "platform/window/window_types.h"

// The start-up and shutdown sequence of the client: string table, logs,
// user.dat, main window, sockets library, instance guard, engine, renderer,
// keyboard and system settings around the main initialisation. Returns 1
// after a normal run, 0 when start-up stops early.
int ClientStartup(void* instance, char* commandLine, int show);
