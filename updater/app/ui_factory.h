#pragma once

#include <memory>

#include "updater/ui/updater_ui.h"

namespace updater {

// The windows to use: the headless driver when BRENMOR_UI is "headless" or
// when there is no display, else GTK. Null when the desktop's windows
// cannot be started.
std::unique_ptr<UpdaterUi> CreateUpdaterUi(int& argc, char**& argv);

}  // namespace updater
