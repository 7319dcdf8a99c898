/*
 * Builds and removes the client state that session tests run on, and connects it to a service
 * process started by the test. SetUp goes from clock and link to records, tables, window and login
 * fields, after which ConnectForTheWorld can log in. Window messages arrive at SessionWndProc,
 * which splits timer ticks from socket events. The session holds pointers into the fixture, so
 * TearDown has to clear them before the fixture goes.
 */
#include "tests/client/session/world_connect.h"

#include <cstdio>

#include "client/main_loop/main_window.h"
#include "client/net/link_settings.h"
#include "client/net/packet_crypto.h"
#include "client/session/login_sequence.h"
#include "client/session/window_timers.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/world/zones/zone_set.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"
#include "tests/client/net/link_reset.h"
#include "tests/client/net/link_window.h"
#include "tests/client/net/standin_process.h"
#include "ui/pregame/screens/login_fields.h"
#include "ui/pregame/screens/login_screen.h"
#include "util/time/clock.h"
#include "game/state/player/player_session.h"

LRESULT SessionWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        // For WM_TIMER, wParam carries the timer's id, which is what the timer handler chooses by.
        OnWindowTimer(static_cast<std::uintptr_t>(wParam));
        return 0;
    }
    return RouteSocketEvents(window, message, wParam, lParam);
}

void SessionTest::SetUp() {
    InitTimer();
    ResetLinkForTest();
    Session().records.state = &state_;
    Session().records.name = &names_;
    Session().records.stats = stats_;
    InitGameObjectTable();
    ClearSessionTable();
    ClearServerEndpoints();
    ASSERT_TRUE(OpenTestMainWindow(SessionWndProc, windowClass_));
    InitPacketCrypto();
    SetClientVersion();
    ASSERT_TRUE(SetLoginFields("Alice", "secret"));
    Pregame_CreateLoginScreen("", "", "", 0);
}

void SessionTest::TearDown() {
    // The timers belong to the main window, so they are stopped while its handle is still valid.
    KillWindowTimers(MainWindowHandle);
    ResetLinkForTest();
    CloseTestMainWindow(windowClass_);
    FreeGameObjectTable();
    ResetZoneWorld(0);
    // Drops the pointers to state_, names_ and stats_, which would otherwise outlive the fixture.
    Session().records = PlayerRecords{};
    Client().run.gameState = kStateFrontEnd;
}

void SessionTest::ConnectForTheWorld(const StandinProcess& service) {
    // A fatal failure inside a helper ends just that helper; the wrapper makes this method stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(PointLinkAt(service));
    ASSERT_EQ(ConnectToService(&state_, -1), 1);
    ConnectedMode = ConnectionMode;
    Replies().account.serverRuleSet = 1;
    SetPlayerStat(kSessionIdStat, 0x0102);
    ASSERT_GT(SetServerEndpoint(5, 1, "world", true), 0);
    // Record 1 was registered just above; its port and host are now overwritten so that the world
    // connection goes to the test's own process on the loopback host.
    ServerEndpointTable()[1].firstPort = service.UdpPort();
    std::snprintf(ServerEndpointTable()[1].host, sizeof(ServerEndpointTable()[1].host), "127.0.0.1");
    Client().choice.currentRegion = 0;
    Client().run.startupFailed = 0;
}
