#pragma once

// Debugger presence and breakpoints on Linux: a tracer attached to the
// process counts as a debugger.

// True when a tracer is attached ("TracerPid" in /proc/self/status is not 0).
bool IsDebuggerPresent();

// Stops in the attached debugger (SIGTRAP).
void DebugBreak();

// Reads the tracer's process id from the text of a /proc/<pid>/status file;
// 0 when the field is missing or malformed.
int ParseTracerPid(const char* statusText);
