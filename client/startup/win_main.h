#pragma once

// The entry of the client.

// Probes the installed content, makes the user folders and runs the start-up
// under the main thread's crash guard. 0 when the user folders cannot be
// made or start-up fails, else the result of ClientStartup.
int WinMain(void* instance, void* previous, char* commandLine, int show);
// The program's entry with its arguments; main calls it first of all, and
// its first step takes the password out of the arguments and the
// environment. Its result is the process's exit status: 0 after a normal
// run, 1 when start-up stopped.
int WinMain(int argc, char** argv);
