/*
 * Reports memory sizes by multiplying the kernel's page counts by the page size.
 */
#include "platform/system/memory_status.h"

#include <cstdio>
#include <unistd.h>

std::uint64_t GetPhysicalMemoryBytes()
{
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot tell.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

bool GetProcessMemoryInfo(ProcessMemoryCounters& counters)
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        return false;
    unsigned long long sizePages = 0;
    unsigned long long residentPages = 0;
    // The first two fields are total and resident pages; counters stays untouched unless both are
    // read.
    bool ok = std::fscanf(file, "%llu %llu", &sizePages, &residentPages) == 2;
    std::fclose(file);
    if (!ok)
        return false;
    long pageSize = sysconf(_SC_PAGE_SIZE);
    std::uint64_t page = pageSize > 0 ? static_cast<std::uint64_t>(pageSize) : 4096u;
    // 1000 resident pages of 4096 bytes give 4096000.
    counters.workingSetSize = residentPages * page;
    counters.pagefileUsage = sizePages * page;
    return true;
}
