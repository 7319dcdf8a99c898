/*
 * Checks ParseTracerPid against a table of status texts, where a missing, non-numeric or negative
 * value gives 0, and checks that the test program itself is not seen as traced.
 */
#include "platform/system/debugger.h"

#include <gtest/gtest.h>

TEST(Debugger, ParsesTracerPid)
{
    // The key counts only at the start of a line, so "XTracerPid" gives 0.
    struct Case {
        const char* text;
        int pid;
    } const cases[] = {
        {"Name:\tgame\nState:\tR\nTracerPid:\t0\nUid:\t1\n", 0},
        {"Name:\tgame\nTracerPid:\t4711\nUid:\t1\n", 4711},
        {"TracerPid:\t12", 12},
        {"Name:\tgame\n", 0},
        {"TracerPid:\tabc\n", 0},
        {"TracerPid:\t-5\n", 0},
        {"XTracerPid:\t9\n", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTracerPid(c.text), c.pid) << c.text;
}

TEST(Debugger, NotTracedUnderTheTestRunner)
{
    // The test programs run without a tracer in CI.
    EXPECT_FALSE(IsDebuggerPresent());
}
