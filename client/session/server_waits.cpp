/*
 * Blocks until a reply flag of the log-in exchange is set, and pumps the link meanwhile so that
 * the reply can arrive. The waits all run through WaitPeriods, which times a period with window
 * timer 11: OnWindowTimer sets WaitTimedOut when it fires. The pump therefore has to deliver
 * window messages as well as frames, or a wait without a reply would not end.
 */
#include "client/session/server_waits.h"

#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/reply_messages.h"
#include "client/net/key_exchange.h"
#include "client/net/net_link.h"
#include "client/session/window_timers.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "platform/window/window_timer.h"

namespace {

bool Interrupted(const NetLinkBlock& link) {
    return link.connectionLost != 0 || Client().run.quitMessageSeen != 0 || Client().run.quitRequested != 0;
}

// Runs up to periods periods of the timer-11 wait; done is tested after each
// pump. onEmpty runs after every period that ended without success.
template <typename Done, typename OnEmpty>
bool WaitPeriods(NetLinkBlock& link, unsigned periodMs, int periods, Done done, OnEmpty onEmpty,
                 bool pumpDatagrams) {
    // The longest wait is periodMs times periods, such as 1000 ms x 30 = 30 s for the session id.
    for (int period = 0; period < periods; ++period) {
        // The period before left this at 1, which would skip the loop.
        WaitTimedOut = 0;
        SetTimer(MainWindowHandle, kWaitPeriodTimer, periodMs, nullptr);
        while (WaitTimedOut == 0) {
            ReceiveTcpPump(link);
            if (pumpDatagrams) {
                ReceiveUdpPump(link);
            }
            // Tested before the interruption, so a reply that came with the same pump as a lost
            // link still counts.
            if (done()) {
                KillTimer(MainWindowHandle, kWaitPeriodTimer);
                return true;
            }
            if (Interrupted(link)) {
                KillTimer(MainWindowHandle, kWaitPeriodTimer);
                return false;
            }
        }
        onEmpty();
    }
    return false;
}

void Nothing() {}

}  // namespace

// The flags are not cleared here: one left over from an earlier exchange would end the wait at
// once. A refusal or a failure ends the wait too, and the last test turns it into false.
bool WaitForKeyExchange(NetLinkBlock& link, const LoginExchange& exchange) {
    return WaitPeriods(
               link, 3500, 1,
               [&] {
                   return exchange.keyExchangeReplied != 0 || exchange.keyExchangeRefusal != 0 ||
                          link.keyExchangeFailed != 0;
               },
               Nothing, false) &&
           exchange.keyExchangeReplied != 0;
}

// As above, a refusal ends the wait early but gives false.
bool WaitForLoginReply(NetLinkBlock& link, const LoginExchange& exchange) {
    return WaitPeriods(
               link, 3500, 1, [&] { return exchange.loginAccepted != 0 || exchange.loginRefusalReason != 0; },
               Nothing, false) &&
           exchange.loginAccepted != 0;
}

bool WaitForSessionId(NetLinkBlock& link, LoginExchange& exchange) {
    // A message handled before this point is forgotten; it has to arrive during the wait.
    exchange.sessionIdArrived = 0;
    return WaitPeriods(
        link, 1000, kOpenWaitPeriods, [&] { return exchange.sessionIdArrived != 0; }, Nothing, false);
}

bool WaitForCode45(NetLinkBlock& link, LoginExchange& exchange) {
    exchange.code45Arrived = 0;
    return WaitPeriods(
        link, 1000, kOpenWaitPeriods, [&] { return exchange.code45Arrived != 0; }, Nothing, false);
}

bool WaitForPlayerInfo(NetLinkBlock& link, LoginExchange& exchange) {
    exchange.playerObjectArrived = 0;
    exchange.code33Arrived = 0;
    // Both messages must come, in either order, within 15 s.
    return WaitPeriods(
        link, 1000, 15, [&] { return exchange.playerObjectArrived != 0 && exchange.code33Arrived != 0; },
        Nothing, false);
}

// Datagrams can be lost, so another hello goes out after each empty period of 500 ms, at most ten
// in 5 s.
bool WaitForUdpConfirm(NetLinkBlock& link, LoginExchange& exchange) {
    exchange.udpConfirmed = 0;
    return WaitPeriods(
        link, 500, 10, [&] { return exchange.udpConfirmed != 0; }, SendUdpHello, true);
}

bool WaitForCode43(NetLinkBlock& link, LoginExchange& exchange) {
    exchange.code43Arrived = 0;
    return WaitPeriods(
        link, 2000, 10, [&] { return exchange.code43Arrived != 0; }, Nothing, false);
}

int WaitForRealmAssignment(NetLinkBlock& link, LoginExchange& exchange) {
    exchange.realmAssignment = 0;
    // The result is not needed: the value is still 0 when no assignment came.
    WaitPeriods(
        link, 1000, kOpenWaitPeriods, [&] { return exchange.realmAssignment != 0; }, Nothing, false);
    return exchange.realmAssignment;
}
