/*
 * Reports the online processor count and a type number fixed at compile time.
 */
#include "platform/system/processor_info.h"

#include <unistd.h>

int GetProcessorCount()
{
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which becomes 1.
    return count > 0 ? static_cast<int>(count) : 1;
}

int GetProcessorType()
{
#if defined(__x86_64__)
    return 8664;
#elif defined(__i386__)
    return 586;
#else
    return 0;
#endif
}
