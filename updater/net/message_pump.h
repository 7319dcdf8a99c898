#pragma once

#include "updater/core/updater_context.h"

namespace updater {

// Handles one waiting window message inside a long step; false when the
// window asked the program to quit.
bool PumpOneMessage(UpdaterContext& context);

}  // namespace updater
