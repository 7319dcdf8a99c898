/*
 * Exercises a set of named timers whose slots are found by name, fed with values or counter
 * readings, and averaged at each Tick. Averages and histories move on in Tick, so a value set
 * after the last tick does not show in them yet. Removing a timer frees its slot for the next new
 * name while the other indices stay valid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/time/perf_timer_set.h"

namespace {

std::vector<std::string> gLines;
std::vector<int> gRows;

// Stands in for the drawing callback and keeps the text and row of each call; the globals must be
// cleared before a readout.
void Record(const char* text, int, int y) {
    gLines.emplace_back(text);
    gRows.push_back(y);
}

TEST(PerfTimerSet, NamesAreFoundAgainAndRemovedSlotsAreReused) {
    PerfTimerSet set;
    EXPECT_EQ(set.FindOrAdd("shadows"), 0);
    EXPECT_EQ(set.FindOrAdd("anims"), 1);
    EXPECT_EQ(set.FindOrAdd("shadows"), 0);
    EXPECT_EQ(set.FindOrAdd("Shadows"), 2);  // names compare byte by byte
    EXPECT_EQ(set.FindOrAdd(nullptr), -1);
    set.Remove(0);
    set.Remove(7);
    EXPECT_EQ(set.IsDisabled(0), 1);
    EXPECT_EQ(set.GetName(0), nullptr);
    EXPECT_EQ(set.GetElapsed(0), -1);
    EXPECT_EQ(set.FindOrAdd("bones"), 0);
    EXPECT_STREQ(set.GetName(0), "bones");
    EXPECT_EQ(set.IsDisabled(0), 0);
    // Slots 0 to 2 are in use again, with "bones" in the slot that "shadows" left.
    EXPECT_EQ(set.Tick(0.0f), 3);
}

TEST(PerfTimerSet, TicksAverageAndSmoothTheValues) {
    PerfTimerSet set;
    const int timer = set.FindOrAdd("frame");
    set.SetValue(timer, 4.0f);
    EXPECT_EQ(set.GetAverage(timer), 0.0f);  // before the first tick
    set.Tick(1.0f);  // exactly the time constant of column 3
    EXPECT_NEAR(set.Factor(3), 0.1f, 1e-6f);
    // The history starts at 0 and keeps a share of 0.1: 0.1 * 0 + 0.9 * 4 = 3.6.
    EXPECT_NEAR(set.GetHistoryValue(3, timer), 3.6f, 1e-5f);
    set.SetValue(timer, 2.0f);
    set.Tick(0.0f);  // a frame of 0 s keeps every history
    for (int k = 0; k < kPerfHistoryColumns; ++k) {
        EXPECT_FLOAT_EQ(set.Factor(k), 1.0f);
    }
    EXPECT_NEAR(set.GetHistoryValue(3, timer), 3.6f, 1e-5f);
    // Two ticks saw 4 and 2, so the mean is 3.
    EXPECT_FLOAT_EQ(set.GetAverage(timer), 3.0f);
    EXPECT_EQ(set.GetHistoryValue(9, timer), 0.0f);
    EXPECT_EQ(set.GetValue(5), 0.0f);
}

TEST(PerfTimerSet, CounterReadsNeedACounterAndAValidIndex) {
    PerfTimerSet set;
    const int timer = set.FindOrAdd("work");
    EXPECT_EQ(set.Start(timer), kPerfNotImplemented);  // no Init
    EXPECT_EQ(set.GetElapsed(timer), 0);
    ASSERT_EQ(set.Init(), 0);
    EXPECT_EQ(set.Start(timer), 0);
    EXPECT_EQ(set.Stop(timer), 0);
    EXPECT_GE(set.GetElapsed(timer), 0);
    EXPECT_EQ(set.Start(4), kPerfBadIndex);
    EXPECT_EQ(set.Start(-1), kPerfBadIndex);
    set.Remove(timer);
    EXPECT_EQ(set.Stop(timer), 0);  // an empty slot
}

TEST(PerfTimerSet, ReadoutPrintsEnabledTimersOneRowApart) {
    PerfTimerSet set;
    set.SetValue(set.FindOrAdd("a"), 1.25f);
    set.Tick(0.5f);
    set.FindOrAdd("gone");
    set.FindOrAdd("b");
    set.Remove(1);
    gLines.clear();
    gRows.clear();
    // The result is 3 although two lines are drawn, since the removed slot 1 is counted but not
    // printed. It takes no row either: "b" follows at 100 + 16.
    EXPECT_EQ(set.DrawReadout(100, 5, Record), 3);
    EXPECT_EQ(gLines, (std::vector<std::string>{"a: 1.2 (1.2)", "b: 0.0 (0.0)"}));
    EXPECT_EQ(gRows, (std::vector<int>{100, 116}));
}

}  // namespace
