#pragma once

#include "updater/core/updater_context.h"

namespace updater {

// Clears the overall counters for a new batch of total bytes.
void StartOverallProgress(UpdaterContext& context, uint64_t total);

// Shows the counters: both progress bars, the percent in the window title,
// and at most once a second the bytes done, the total and the rate.
void UpdateProgress(UpdaterContext& context);

}  // namespace updater
