#pragma once

// printf-style lines to debug.log and critical.log.
void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void CriticalLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
