/*
 * Handles the timer messages of the main window, each timer id leading to its own job. The
 * statistics tick turns the link's counters into rates and clears them, sends the ping and marks a
 * silent link as lost. The wait tick raises WaitTimedOut, which ends a period in the server waits.
 * The inactivity tick moves InactivityState from 0 through 1 to 2 and then stops its own timer.
 */
#include "client/session/window_timers.h"

#include "client/main_loop/main_window.h"
#include "client/messages/connection_messages.h"
#include "client/messages/reply_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "platform/window/window_timer.h"
#include "util/time/clock.h"

std::int32_t InactivityState = 0;
std::int32_t WaitTimedOut = 0;
std::int32_t UdpLossPercent = 0;

namespace {

constexpr int kStatisticsSeconds = 4;
constexpr int kPingStep = 5;
constexpr int kPingEvery = 30;
constexpr std::uint64_t kSilentLinkMs = 30000;
constexpr int kIdleLimitSeconds = 60 * 60;
constexpr int kIdleQuitSeconds = (60 + 5) * 60;

int pingCounter = 0;
int idleSeconds = 0;

void OnStatisticsTick(NetLinkBlock& link) {
    const ClientRun& run = Client().run;
    link.tcpReceiveRate = link.tcpBytesReceived / kStatisticsSeconds;
    link.udpReceiveRate = link.udpBytesReceived / kStatisticsSeconds;
    const std::int64_t frames = std::int64_t{link.udpFramesReceived} + link.udpFramesLost;
    // The share received is rounded down, so the loss is rounded up: 2 received and 1 lost give
    // 100 - 66 = 34. The 64-bit product cannot overflow.
    UdpLossPercent = frames != 0 ? static_cast<std::int32_t>(100 - link.udpFramesReceived * std::int64_t{100} / frames) : 0;
    link.tcpBytesReceived = 0;
    link.udpBytesReceived = 0;
    link.udpFramesReceived = 0;
    link.udpFramesLost = 0;
    if (run.gameState == kStateWorld) {
        pingCounter += kPingStep;
        // Steps of 5 reach 30 on the sixth tick spent in the world.
        if (pingCounter >= kPingEvery) {
            SendUdpPing();
            pingCounter = 0;
        }
    }
    if ((run.gameState == kStateWorld || run.gameState == kStateJoin) && link.lastTcpFrameTime != 0) {
        const std::uint64_t now = GetTime();
        // The clock runs in tenths of a millisecond, so 300000 units make the 30 s limit. The
        // first test keeps the unsigned difference from wrapping.
        if (now >= link.lastTcpFrameTime && (now - link.lastTcpFrameTime) / 10 >= kSilentLinkMs) {
            link.connectionLost = 1;
        }
    }
}

void OnInactivityTick() {
    // A privileged account counts as active on each tick and so does not become idle.
    const bool active = Client().run.inputActivity != 0 || Replies().account.privilegedAccount != 0;
    switch (InactivityState) {
        case 0:
            if (active) {
                idleSeconds = 0;
            } else if (++idleSeconds >= kIdleLimitSeconds) {
                InactivityState = 1;
            }
            break;
        case 1:
            if (active) {
                InactivityState = 0;
                // idleSeconds is not reset on entering state 1, so state 2 follows at 3900 ticks
                // in all, 300 after the first limit.
                idleSeconds = 0;
            } else if (++idleSeconds >= kIdleQuitSeconds) {
                InactivityState = 2;
                KillTimer(MainWindowHandle, kInactivityTimer);
            }
            break;
        default:
            InactivityState = 2;
            KillTimer(MainWindowHandle, kInactivityTimer);
            break;
    }
    // Used up by this tick; new input has to set it again before the next one.
    Client().run.inputActivity = 0;
}

}  // namespace

void OnWindowTimer(std::uintptr_t timerId) {
    switch (timerId) {
        case kStatisticsTimer: OnStatisticsTick(ServiceLink()); return;
        case kWaitPeriodTimer:
            WaitTimedOut = 1;
            // Window timers repeat until they are killed.
            KillTimer(MainWindowHandle, kWaitPeriodTimer);
            return;
        case kKeepAliveTimer:
            if (ConnectionMode == kConnectionOnline) {
                SendKeepAlive();
            }
            return;
        case kInactivityTimer: OnInactivityTick(); return;
        default: return;
    }
}
