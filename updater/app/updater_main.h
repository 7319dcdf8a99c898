#pragma once

namespace updater {

// The updater's entry: start-up, the main window and its state machine.
// Returns the program's exit code.
int UpdaterMain(int argc, char** argv);

}  // namespace updater
