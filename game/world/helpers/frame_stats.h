#pragma once

#include <cstdint>

// "frame.txt" in the user folder: six frame counters per line while it is
// open. Six zeros open it, or close it when it is open; otherwise a line
// "%d,%d,%d,%d,%d,%d,%d" of the frame number and the six values is appended
// while it is open.
void WriteFrameStats(int frameNumber, const std::int32_t values[6]);
