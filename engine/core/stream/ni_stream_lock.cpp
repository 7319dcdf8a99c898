/*
 * Hands out one mutex shared by all callers, constructed on first use.
 */
#include "engine/core/stream/ni_stream_lock.h"

std::recursive_mutex& NiStreamLock()
{
    static std::recursive_mutex kLock;
    return kLock;
}
