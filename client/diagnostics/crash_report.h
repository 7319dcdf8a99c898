#pragma once

#include <cstdint>

#include "platform/crash/crash_signals.h"
#include "platform/crash/process_maps.h"

// The crash report appended to "errorlog.txt" beside the program: the
// exception, the registers, the code bytes, a stack dump, the last trace
// marks, the loaded modules and the system. Everything it writes goes out
// through async-signal-safe calls; what needs the C library is taken
// beforehand by PrepareCrashReport.

// Takes the program's path, the user name, the processors, the memory and
// the time zone, and sets the report file beside the program.
void PrepareCrashReport();
// Another report file (the folder of the program by default).
void SetCrashReportPath(const char* path);

// Appends the report once per run; returns 0.
int WriteCrashReport(EXCEPTION_POINTERS* pointers, const char* threadLabel);

// Each formatted line goes to the file as it is.
void ReportPrint(int file, const char* format, ...);
void WriteSystemInfo(int file);
void WriteModuleList(int file);
void WriteModuleLine(int file, std::uint64_t base, const char* path);
// The file name of the mapped file that holds the address, pointing into
// *module; "Unknown" when none does. Async-signal-safe.
const char* CrashModuleName(std::uint64_t address, MappingLine* module);
// "%d/%d/%d %02d:%02d:%02d" (month, day, year, local time, seconds rounded
// down to even); false when it cannot be made.
bool FormatFileTime(std::int64_t unixTime, char* out, int outSize);
