/*
 * Checks that the process-wide ring of trace marks returns its latest fifty values from oldest to
 * newest, with zeros in front until it has filled up.
 */
#include "util/time/trace_marks.h"

#include <gtest/gtest.h>

TEST(TraceMarks, RingKeepsTheLastFiftyOldestFirst)
{
    std::int32_t marks[kTraceMarkCount];
    // The only test that pushes: the ring is still as the process started.
    CopyTraceMarks(marks);
    for (std::int32_t mark : marks)
        EXPECT_EQ(mark, 0);

    for (int value = 1; value <= 49; ++value)
        PushTraceMark(value);
    CopyTraceMarks(marks);
    // After 49 pushes one initial zero is left, in the oldest place.
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(marks[1], 1);
    EXPECT_EQ(marks[49], 49);

    for (int value = 50; value <= 53; ++value)
        PushTraceMark(value);
    CopyTraceMarks(marks);
    // 53 pushes have dropped 1 to 3, leaving 4 to 53.
    for (int i = 0; i < kTraceMarkCount; ++i)
        EXPECT_EQ(marks[i], 4 + i);

    PushTraceMark(-7);
    CopyTraceMarks(marks);
    EXPECT_EQ(marks[0], 5);
    EXPECT_EQ(marks[kTraceMarkCount - 1], -7);
}
