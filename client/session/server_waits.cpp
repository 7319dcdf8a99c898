#include "client/session/server_waits.h"

#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/reply_messages.h"
#include "client/net/key_exchange.h"
#include "client/net/net_link.h"
#include "client/session/window_timers.h"
#include "client/state/client_state.h"
#include "client/state/service_flags.h"
#include "platform/window/window_timer.h"

namespace {

bool Interrupted(const NetLinkBlock& link) {
    return link.connectionLost != 0 || QuitMessageSeen != 0 || QuitRequested != 0;
}

// Runs up to periods periods of the timer-11 wait; done is tested after each
// pump. onEmpty runs after every period that ended without success.
template <typename Done, typename OnEmpty>
bool WaitPeriods(const NetLinkBlock& link, unsigned periodMs, int periods, Done done, OnEmpty onEmpty,
                 bool pumpDatagrams) {
    for (int period = 0; period < periods; ++period) {
        WaitTimedOut = 0;
        SetTimer(MainWindowHandle, kWaitPeriodTimer, periodMs, nullptr);
        while (WaitTimedOut == 0) {
            ReceiveTcpPump();
            if (pumpDatagrams) {
                ReceiveUdpPump();
            }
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

bool WaitForKeyExchange() {
    const NetLinkBlock& link = ServiceLink();
    return WaitPeriods(
               link, 3500, 1,
               [&link] { return KeyExchangeReplied != 0 || KeyExchangeRefusal != 0 || link.keyExchangeFailed != 0; },
               Nothing, false) &&
           KeyExchangeReplied != 0;
}

bool WaitForLoginReply() {
    return WaitPeriods(ServiceLink(), 3500, 1, [] { return LoginAccepted != 0 || LoginRefusalReason != 0; }, Nothing,
                       false) &&
           LoginAccepted != 0;
}

bool WaitForSessionId() {
    SessionIdArrived = 0;
    return WaitPeriods(ServiceLink(), 1000, kOpenWaitPeriods, [] { return SessionIdArrived != 0; }, Nothing, false);
}

bool WaitForCode45() {
    Code45Arrived = 0;
    return WaitPeriods(ServiceLink(), 1000, kOpenWaitPeriods, [] { return Code45Arrived != 0; }, Nothing, false);
}

bool WaitForPlayerInfo() {
    PlayerObjectArrived = 0;
    Code33Arrived = 0;
    return WaitPeriods(ServiceLink(), 1000, 15, [] { return PlayerObjectArrived != 0 && Code33Arrived != 0; }, Nothing,
                       false);
}

bool WaitForUdpConfirm() {
    UdpConfirmed = 0;
    return WaitPeriods(ServiceLink(), 500, 10, [] { return UdpConfirmed != 0; }, SendUdpHello, true);
}

bool WaitForCode43() {
    Code43Arrived = 0;
    return WaitPeriods(ServiceLink(), 2000, 10, [] { return Code43Arrived != 0; }, Nothing, false);
}

int WaitForRealmAssignment() {
    RealmAssignment = 0;
    WaitPeriods(ServiceLink(), 1000, kOpenWaitPeriods, [] { return RealmAssignment != 0; }, Nothing, false);
    return RealmAssignment;
}
