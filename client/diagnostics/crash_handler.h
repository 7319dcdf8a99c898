#pragma once

#include "platform/crash/crash_signals.h"

// The crash filter: one crash record to the service and one report per run.

// Returns 0: the system's handling goes on after the record and the report.
// A second crash while one is handled ends the process with status -1.
int HandleCrash(EXCEPTION_POINTERS* pointers, const char* threadLabel);
// From here on a crash ends the process quietly (status -1), without a
// record or a report.
void InstallCrashFilter();
// Prepares the crash path and guards the main thread: a crash reaches
// HandleCrash with the label "main thread".
void InstallMainThreadCrashGuard();
// The tag a crash of the main thread is reported under until it is cleared
// (null): the frame's render marks itself "rndr".
void SetCrashSection(const char* tag);
