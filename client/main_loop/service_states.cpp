/*
 * Ends the service connection and runs the idle loop of the wait state. Both keep window messages
 * flowing while they sleep, the first through ClearMessages and the second through ReceiveTcpPump.
 */
#include "client/main_loop/service_states.h"

#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/connection_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/session/login_sequence.h"
#include "client/session/world_session.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/play/input/keyboard_input.h"
#include "platform/system/clock.h"
#include "platform/window/window_timer.h"
#include "util/time/clock.h"

// The leave message has to go out before the close requests and while the mode is still online.
// The pumps around the one-second sleep let waiting window messages, socket notices among them, be
// handled. Without an accepted login only the ring positions, the flag and the mode are reset.
void DisconnectFromService() {
    LoginExchange& exchange = Replies().login;
    if (exchange.loginAccepted != 0) {
        KillTimer(MainWindowHandle, 10);
        SendLeave();
        ClearMessages();
        Sleep(1000);
        ClearMessages();
        RequestUdpClose();
        RequestTcpClose();
        ClearMessages();
    }
    ResetRingPositions(ServiceLink());
    exchange.loginAccepted = 0;
    ConnectionMode = kConnectionOffline;
}

void WaitStateLoop() {
    Client().run.gameState = kStateWait;
    ClearKeyStates();
    ClearMessages();
    KillTimer(MainWindowHandle, 14);
    KillTimer(MainWindowHandle, 13);
    while (Client().run.abortToQuit != 0) {
        Sleep(100);
        const std::uint64_t now = GetTime();
        // The delta needs the previous FrameTime, so it is taken before that is overwritten.
        FrameDelta = now - FrameTime;
        FrameTime = now;
        ReceiveTcpPump(ServiceLink());
    }
    ResetSlotStatuses();
}
