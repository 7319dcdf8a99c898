/*
 * Feeds timer ids straight into the client's timer handler, one call standing for one tick, so an
 * hour of idle seconds passes in a loop instead of in real time. The tests set link counters, game
 * state or input activity first, then read what the tick left behind. Those values are shared by
 * the whole process, which is why the fixture puts several of them back at the end. Frames a tick
 * sends are collected with TakeSentFrames.
 */
#include <vector>

#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/session/window_timers.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "util/time/clock.h"

namespace {

class WindowTimers : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        // The silent-link cases work out their times from GetTime, so the clock has to be started
        // first.
        InitTimer();
    }
    void TearDown() override {
        Client().run.gameState = kStateFrontEnd;
        // An active second in the first state also zeroes the idle count,
        // which a later world session in this process would start from.
        InactivityState = 0;
        Client().run.inputActivity = 1;
        OnWindowTimer(kInactivityTimer);
        Client().run.inputActivity = 0;
        Replies().account.privilegedAccount = 0;
        UdpLossPercent = 0;
        ProtocolTest::TearDown();
    }
};

TEST_F(WindowTimers, StatisticsGiveRatesAndLossAndStartAgain) {
    struct Case {
        std::int32_t received;
        std::int32_t lost;
        std::int32_t percent;
    };
    // Loss is lost / (received + lost) in percent, rounded up: 2 received and 1 lost is 33.3 and
    // gives 34. With no frames at all the result is 0, so the empty sum must not reach a division.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0, 7, 100}, {3, 1, 25}, {2, 1, 34}, {9, 0, 0}}) {
        SCOPED_TRACE(c.received * 100 + c.lost);
        ServiceLink().udpFramesReceived = c.received;
        ServiceLink().udpFramesLost = c.lost;
        // The rates are a quarter of the bytes with the fraction dropped: 4003 gives 1000 and 40
        // gives 10.
        ServiceLink().tcpBytesReceived = 4003;
        ServiceLink().udpBytesReceived = 40;
        OnWindowTimer(kStatisticsTimer);
        EXPECT_EQ(UdpLossPercent, c.percent);
        EXPECT_EQ(ServiceLink().tcpReceiveRate, 1000);
        EXPECT_EQ(ServiceLink().udpReceiveRate, 10);
        EXPECT_EQ(ServiceLink().udpFramesReceived, 0);
        EXPECT_EQ(ServiceLink().udpFramesLost, 0);
        EXPECT_EQ(ServiceLink().tcpBytesReceived, 0);
    }
}

TEST_F(WindowTimers, ASilentLinkIsNoticedAfterThirtySecondsInTheWorldOrTheJoin) {
    struct Case {
        const char* name;
        std::int32_t state;
        std::uint64_t silentMs;
        bool anyFrame;
        std::int32_t lost;
    };
    const std::vector<Case> cases = {
        {"world, 30 s", kStateWorld, 30000, true, 1},
        {"join, 31 s", kStateJoin, 31000, true, 1},
        {"world, 29.9 s", kStateWorld, 29900, true, 0},
        {"no frame yet", kStateWorld, 60000, false, 0},
        {"front end", kStateFrontEnd, 60000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, or a loss noticed in one would still be set when the next is
        // checked.
        ServiceLink().connectionLost = 0;
        Client().run.gameState = c.state;
        // The clock counts 10 units per millisecond, so 30000 ms of silence is 300000 units back.
        // A time of 0 means that no frame has come yet, and then no silence is measured. The 29900
        // ms case leaves 100 ms for the test itself to run before the limit.
        ServiceLink().lastTcpFrameTime = c.anyFrame ? GetTime() - c.silentMs * 10 : 0;
        OnWindowTimer(kStatisticsTimer);
        EXPECT_EQ(ServiceLink().connectionLost, c.lost);
    }
    ServiceLink().connectionLost = 0;
}

TEST_F(WindowTimers, KeepAliveOnlyWhileOnline) {
    OnWindowTimer(kKeepAliveTimer);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 185);
    EXPECT_EQ(frames[0].payload, std::vector<std::uint8_t>{0});
    // Offline, neither the keep-alive tick nor id 99 may send anything. The final check relies on
    // the earlier TakeSentFrames having emptied the list.
    ConnectionMode = kConnectionOffline;
    OnWindowTimer(kKeepAliveTimer);
    OnWindowTimer(99);
    EXPECT_TRUE(TakeSentFrames().empty());
}

TEST_F(WindowTimers, AnHourWithoutInputReachesTheIdleLimitAndFiveMoreMinutesTheEnd) {
    Client().run.inputActivity = 1;
    OnWindowTimer(kInactivityTimer);
    // The active tick above zeroed the idle count. Starting at 1, the loop adds 3599 idle seconds,
    // one short of the limit, and the tick after it is the 3600th.
    for (int second = 1; second < 60 * 60; ++second) {
        OnWindowTimer(kInactivityTimer);
    }
    EXPECT_EQ(InactivityState, 0);
    OnWindowTimer(kInactivityTimer);
    EXPECT_EQ(InactivityState, 1);
    // One active second takes the state back to 0. The handler also clears the flag, so input has
    // to set it again for a later second to count as active.
    Client().run.inputActivity = 1;
    OnWindowTimer(kInactivityTimer);
    EXPECT_EQ(InactivityState, 0);
    EXPECT_EQ(Client().run.inputActivity, 0);
    Replies().account.privilegedAccount = 1;
    // Twice the idle limit, 7200 ticks, leaves a privileged account in state 0.
    for (int second = 0; second < 2 * 60 * 60; ++second) {
        OnWindowTimer(kInactivityTimer);
    }
    EXPECT_EQ(InactivityState, 0);
    Replies().account.privilegedAccount = 0;
    // 65 * 60 is 3900 ticks: 3600 to reach state 1 and 300 more to reach state 2.
    for (int second = 0; second < 65 * 60; ++second) {
        OnWindowTimer(kInactivityTimer);
    }
    EXPECT_EQ(InactivityState, 2);
}

}  // namespace
