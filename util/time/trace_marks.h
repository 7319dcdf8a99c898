#pragma once

#include <cstdint>

// A ring of the last integer progress marks, printed by the crash report.
// Serves the main thread only.

inline constexpr int kTraceMarkCount = 50;

// Stores a mark, overwriting the oldest once the ring is full.
void PushTraceMark(std::int32_t value);

// Copies all marks into out, oldest first.
void CopyTraceMarks(std::int32_t (&out)[kTraceMarkCount]);
