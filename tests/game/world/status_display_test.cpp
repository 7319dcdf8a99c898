// Difficulty bands, the status bars' step, the link lamps and the compass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/status/difficulty.h"
#include "game/world/status/status_display.h"

namespace {

// One expectation: the band for a player level against a target level, and the suffix that band
// adds to a name.
struct BandCase {
    int player;
    int target;
    bool capped;
    int band;
    const char* suffix;
};

TEST(DifficultyBand, FollowsThePlayersRowOfThresholds) {
    // The same gap gives different bands at different levels: two levels up is already band 3 for
    // player 10, while five up is band 2 for player 37. The capped flag lifts 45 against 40 from
    // band 0 to 1.
    const BandCase cases[] = {
        {1, 4, false, 4, "+++"},  {1, 3, false, 3, "++"},   {1, 0, false, 0, "-"},   {1, -2, false, -2, "---"},
        {1, 1, false, 1, ""},     {45, 40, false, 0, "-"},  {45, 35, false, -1, "--"}, {45, 30, false, -2, "---"},
        {45, 40, true, 1, ""},    {30, 40, true, 4, "+++"}, {10, 12, false, 3, "++"},  {37, 42, false, 2, "+"},
    };
    for (const BandCase& c : cases) {
        const int band = GetDifficultyBand(c.player, c.target, c.capped);
        EXPECT_EQ(band, c.band) << c.player << " against " << c.target;
        std::string text = "Wolf";
        ASSERT_TRUE(AppendDifficultySuffix(&text, band));
        EXPECT_EQ(text, std::string("Wolf") + c.suffix);
    }
    // With equal levels, lowering the third argument from 3 to 2 raises the band from 1 to 3.
    EXPECT_EQ(GetGuardianBand(30, 40, 3), 1);
    EXPECT_EQ(GetGuardianBand(30, 40, 2), 3);
    std::string untouched = "x";
    // A band without a suffix still succeeds and leaves the text alone; a null text fails.
    EXPECT_TRUE(AppendDifficultySuffix(&untouched, 9));
    EXPECT_EQ(untouched, "x");
    EXPECT_FALSE(AppendDifficultySuffix(nullptr, 0));
}

TEST(StatusDisplay, ExperienceCompassAndLamps) {
    // 996 comes out as 995, not 1000, so a nearly full value stays apart from a full one. Values
    // outside 0 to 1000 are clamped.
    EXPECT_EQ(ShownExperience(996), 995);
    EXPECT_EQ(ShownExperience(1000), 1000);
    EXPECT_EQ(ShownExperience(1200), 1000);
    EXPECT_EQ(ShownExperience(-5), 0);
    EXPECT_EQ(ShownExperience(500), 500);
    EXPECT_EQ(CompassAngle(0, 1), 180);
    EXPECT_EQ(CompassAngle(1024, 10), 180);
    EXPECT_EQ(CompassAngle(2048, 101), 180);

    StatusDisplayContext context;
    context.framesLastSecond = 30;
    context.tcpBytes = 100;
    context.latency = 5000;
    context.packetLossPercent = 14;
    LinkLamps lamps = ComputeLinkLamps(context);
    EXPECT_EQ(lamps.latency, 1);
    EXPECT_EQ(lamps.loss, 0);
    EXPECT_EQ(lamps.frameRate, 0);
    context.framesLastSecond = 4;
    context.latency = 15000;
    context.packetLossPercent = 40;
    lamps = ComputeLinkLamps(context);
    EXPECT_EQ(lamps.latency, 2);
    EXPECT_EQ(lamps.loss, 2);
    EXPECT_EQ(lamps.frameRate, 2);
    // With no bytes by either protocol the latency lamp reads 2 although the latency is 0: a
    // silent link counts as bad, not as fast.
    context.tcpBytes = 0;
    context.udpBytes = 0;
    context.latency = 0;
    lamps = ComputeLinkLamps(context);
    EXPECT_EQ(lamps.latency, 2);
    EXPECT_EQ(lamps.loss, 2);
}

// The callback captures nothing and reaches the list through this function. The list outlives a
// test, so it is cleared before use.
std::vector<int>& SentKinds() {
    static std::vector<int> kinds;
    return kinds;
}

TEST(StatusDisplay, BarsGoOutOnceEveryHundredMilliseconds) {
    StatusDisplayCalls calls;
    calls.setStatusValue = [](int kind, int) { SentKinds().push_back(kind); };
    SetStatusDisplayCalls(calls);
    ResetStatusDisplay();
    SentKinds().clear();
    StatusContext().frameInterval = 2500;  // 250 ms
    UpdatePlayerStatusDisplay();
    // 250 ms spans two full steps, yet one round of the five bars goes out, in this order.
    EXPECT_EQ(SentKinds(), (std::vector<int>{kStatusHealth, kStatusPower, kStatusExperience, kStatusEndurance,
                                             kStatusSixth}));
    // 50 ms were kept: another 40 ms send nothing, 20 ms more do.
    SentKinds().clear();
    StatusContext().frameInterval = 400;
    UpdatePlayerStatusDisplay();
    EXPECT_TRUE(SentKinds().empty());
    // 50 + 40 = 90 ms stayed under the step; 20 more make 110 and trigger the next round.
    StatusContext().frameInterval = 200;
    UpdatePlayerStatusDisplay();
    EXPECT_EQ(SentKinds().size(), 5u);
    SetStatusDisplayCalls({});
    ResetStatusDisplay();
}

}  // namespace
