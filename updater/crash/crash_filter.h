#pragma once

namespace updater {

// Catches the fatal signals of the process (segmentation fault, bus error,
// floating-point and illegal-instruction traps, breakpoints, abort), appends
// a report to "patch_exc.log" in the program's folder and lets the signal
// take its default course.
void InstallCrashFilter();

}  // namespace updater
