// The world's values of one session.

#include <gtest/gtest.h>

#include "game/world/session/world_session_values.h"

namespace {

// The fields are filled with nonzero values first, so a zero afterwards can only come from the
// reset, and a kept value shows that the reset passed it over.
TEST(WorldSessionValues, TheSessionBlockStartsItsCountersAtZeroAndKeepsTheJoinValues) {
    WorldSessionValues& values = WorldSession();
    for (int i = 0; i < 6; ++i) values.frameCounters[i] = 10 + i;
    values.doorStates[7] = 3;
    values.divingViewsAllowed = 1;
    values.entryWords[1] = 5;
    ResetWorldSessionBlock();
    for (int counter : values.frameCounters) EXPECT_EQ(counter, 0);
    EXPECT_EQ(values.doorStates[7], 3);
    EXPECT_EQ(values.divingViewsAllowed, 1);
    EXPECT_EQ(values.entryWords[1], 5);
    // The session values are shared, so the defaults are put back for later tests.
    values = WorldSessionValues{};
}

}  // namespace
