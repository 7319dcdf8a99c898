/*
 * A fixed array and one shared index, which is both the next write slot and where copying starts.
 */
#include "util/time/trace_marks.h"

namespace {

std::int32_t gMarks[kTraceMarkCount] = {};
int gNextIndex = 0;

} // namespace

void PushTraceMark(std::int32_t value)
{
    gMarks[gNextIndex] = value;
    gNextIndex = (gNextIndex + 1) % kTraceMarkCount;
}

void CopyTraceMarks(std::int32_t (&out)[kTraceMarkCount])
{
    int to = 0;
    // Until the ring first fills, these slots are still zero, so after 3 pushes out begins with 47
    // zeros.
    for (int i = gNextIndex; i < kTraceMarkCount; ++i)
        out[to++] = gMarks[i];
    for (int i = 0; i < gNextIndex; ++i)
        out[to++] = gMarks[i];
}
