#pragma once

#include <cstdio>

#include "util/text/bounded_text.h"

// debug.log and critical.log in the documents user folder: each run starts
// them empty; lines are written exactly as formatted, each appended whole in
// one write, so that a second client running at the same time adds its lines
// to the same logs without cutting any.

// Opens the log, empty unless another client has it open; false when it
// cannot be opened.
bool OpenDebugLog();
bool OpenCriticalLog();
// Closes both logs.
void CloseLogs();
bool IsDebugLogOpen();

// One formatted line (cut to 1023 characters), written as it is and flushed;
// nothing while the log is closed.
void DebugLog(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
void CriticalLog(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
// The same line to critical.log, then to debug.log.
void CriticalAndDebugLog(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
