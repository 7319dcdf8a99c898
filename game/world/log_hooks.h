#pragma once

#include "util/text/bounded_text.h"

// The game's lines for the client's debug and critical logs. The client
// hands its log writers over at start-up; until then the lines are dropped.

using WorldLogWriter = void (*)(const char* line);

void SetWorldLogWriters(WorldLogWriter debug, WorldLogWriter critical);

// One formatted line (cut to 1023 characters).
void WorldDebugLog(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
void WorldCriticalLog(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);
// The same line to the critical log, then to the debug log.
void WorldCriticalAndDebugLog(const char* format, ...) UTIL_PRINTF_FORMAT(1, 2);

// The client's error report to the service (a short tag such as a missing
// model's name); the client hands it over at start-up.
using ClientErrorReporter = void (*)(const char* tag);
void SetClientErrorReporter(ClientErrorReporter reporter);
void WorldReportClientError(const char* tag);
