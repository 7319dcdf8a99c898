// The standing figure's motion: one fidget a second after the figure is
// built, then idling for good.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/crt_rand.h"
#include "ui/pregame/figures/figure_idle.h"

namespace {

// The clock of the screens at a number of seconds.
float Clock(float seconds) { return seconds / 5.0f; }

TEST(FigureIdle, OneFidgetAfterASecondThenIdlingForGood) {
    FigureIdle idle;
    std::vector<int> started;
    // Records each action and returns its length in seconds: a fidget begun at 11.2 is still
    // playing at 11.5 and over at 11.8.
    const auto start = [&](int action) {
        started.push_back(action);
        return 0.5f;
    };
    EXPECT_FLOAT_EQ(idle.Update(Clock(10.0f), start), 0.0f) << "the first frame has no step";
    // The step comes back in seconds although the clock runs in fifths of a second's count, so the
    // tolerance covers the rounding of the division.
    EXPECT_NEAR(idle.Update(Clock(10.6f), start), 0.6f, 1e-3f);
    EXPECT_TRUE(started.empty());
    // Now 1.2 seconds have passed since the first frame, against 0.6 at the update before, so the
    // one-second wait is over.
    idle.Update(Clock(11.2f), start);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0] == 55 || started[0] == 56 || started[0] == 65 || started[0] == 67) << started[0];
    EXPECT_EQ(idle.GetState(), FigureIdle::kFidgeting);
    idle.Update(Clock(11.5f), start);
    EXPECT_EQ(started.size(), 1u) << "the fidget is still playing";
    idle.Update(Clock(11.8f), start);
    EXPECT_EQ(started, (std::vector<int>{started[0], FigureIdle::kIdleAction}));
    for (float t = 12.0f; t < 30.0f; t += 0.5f) idle.Update(Clock(t), start);
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(idle.GetState(), FigureIdle::kDone);

    // A new figure fidgets once more.
    idle.Reset();
    // After the reset this update again only sets the starting time; the next, 1.5 seconds later,
    // starts the fidget.
    idle.Update(Clock(40.0f), start);
    idle.Update(Clock(41.5f), start);
    EXPECT_EQ(started.size(), 3u);
}

TEST(FigureIdle, TheFidgetsAreDrawnAmongTheFour) {
    // A fixed seed makes the forty draws repeatable. Each needs a new object, since one figure
    // fidgets only once.
    CrtSrand(3);
    std::vector<int> seen;
    for (int figure = 0; figure < 40; ++figure) {
        FigureIdle idle;
        idle.Update(Clock(0.0f), [](int) { return 1.0f; });
        idle.Update(Clock(2.0f), [&](int action) {
            seen.push_back(action);
            return 1.0f;
        });
    }
    for (const int action : {55, 56, 65, 67}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), action), seen.end()) << action;
    }
}

}  // namespace
