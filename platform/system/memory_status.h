#pragma once

#include <cstdint>

// Memory of the machine and of this process.

// Total physical memory in bytes; 0 when unknown.
std::uint64_t GetPhysicalMemoryBytes();

// The memory use of this process.
struct ProcessMemoryCounters {
    std::uint64_t workingSetSize = 0; // resident bytes
    std::uint64_t pagefileUsage = 0;  // virtual bytes
};

// Fills counters from /proc/self/statm; false when it cannot be read.
bool GetProcessMemoryInfo(ProcessMemoryCounters& counters);
