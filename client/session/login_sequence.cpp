/*
 * Takes the client from the connect screen into the world. ConnectToService opens the two sockets
 * and calls ServiceLogin, which runs the key exchange and then the log-in; JoinWorld asks for a
 * session id and joins with the chosen character. The log-in steps share the record in Replies():
 * after a wait, its reply and refusal fields decide between success, another try and giving up,
 * and LoginRefusalText turns them into a line. ServiceLogin returns 0 at once unless
 * ConnectToService has opened the stream socket before it.
 */
#include "client/session/login_sequence.h"

#include <cstdio>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/main_loop/command_line.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/connection_messages.h"
#include "client/net/key_exchange.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/session/debug_commands.h"
#include "client/session/login_text.h"
#include "client/session/server_waits.h"
#include "client/session/window_timers.h"
#include "client/session/world_session.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/object_lookups.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/connect_click.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "platform/system/clock.h"
#include "platform/window/window_timer.h"
#include "ui/pregame/screens/character_slots.h"
#include "client/session/pregame/creation_loop.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/pregame/screens/login_fields.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_output.h"
#include "util/string_table.h"

namespace {

// Bounds the key exchange and the log-in separately: one ServiceLogin sends up to 7 connect
// requests and then up to 7 log-ins.
constexpr int kAttempts = 7;
constexpr int kChatSystemKind = -2;
constexpr unsigned kStatisticsMs = 4000;
constexpr unsigned kInactivityMs = 1000;
constexpr unsigned kKeepAliveMs = 5000;

std::int32_t StreamSocketOpened = 0;

void SetProgress(int percent) {
    // The percentage is stored as well as drawn, because RunKeyExchange redraws the screen from
    // the stored value.
    Client().run.loadingProgress = static_cast<std::int16_t>(percent);
    Pregame_UpdateLoginScreen(percent);
}

void LogLine(const char* text, std::uint16_t row) {
    DebugLog("%s\n", GetGameText(text, row));
}

void ShowServiceNotAvailable() {
    ShowLoginLine(GetGameText("Service not Available.", 505));
}

void ShowRefusal() {
    AddChatLine(kChatSystemKind, "", 0, 0);
    ShowLoginLine(LoginRefusalText());
}

// The account fields of the command line fill the log-in fields when the
// login program gave them.
void TakeCommandLineLogin() {
    if (CommandLineLogin.present != 0 && CommandLineLogin.accountName[0] != '\0' &&
        !SetLoginFields(CommandLineLogin.accountName, CommandLineLogin.password)) {
        DebugLog("The account name or password of the command line is too long.\n");
    }
}

void ShowOutdatedClient() {
    const LoginExchange& exchange = Replies().login;
    char line[96];
    ShowLoginLine("");
    ShowLoginLine(GetGameText("Your client software is outdated.", 483));
    // The text from the table serves as the format, so its row must keep the three %d. Version
    // parts 1, 0 and 9 print as 1.09.
    std::snprintf(line, sizeof(line), GetGameText("Client Version #%d.%d%d.", 484), ClientVersion()[1],
                  ClientVersion()[2], ClientVersion()[3]);
    ShowLoginLine(line);
    std::snprintf(line, sizeof(line), GetGameText("Server Version #%d.%d%d.", 485), exchange.serverVersion[1],
                  exchange.serverVersion[2], exchange.serverVersion[3]);
    ShowLoginLine(line);
    ShowLoginLine("");
    ShowLoginLine(GetGameText("Please download the latest Brenmor Client.", 486));
    Sleep(5000);
}

bool RunKeyExchange(NetLinkBlock& link) {
    const LoginExchange& exchange = Replies().login;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt == 2 || attempt == 4 || attempt == 6) {
            LogLine("Retrying...", 489);
        }
        SendConnectRequest();
        if (WaitForKeyExchange(link, exchange)) {
            Pregame_UpdateLoginScreen(Client().run.loadingProgress);
        }
        if (exchange.keyExchangeReplied != 0 && link.keyExchangeFailed == 0) {
            return true;
        }
        // Only a missing reply leads to another request: a refusal, a failed exchange or a lost
        // connection ends the loop at once.
        if (exchange.keyExchangeRefusal != 0 || link.keyExchangeFailed != 0 || link.connectionLost != 0) {
            return false;
        }
    }
    return false;
}

}  // namespace

const char* LoginRefusalText() {
    const LoginExchange& exchange = Replies().login;
    switch (exchange.loginRefusalReason) {
        case 1: return GetGameText("Your Password is Incorrect!", 490);
        case 2: return GetGameText("Your Account is Invalid!", 491);
        case 3: return GetGameText("The Authorization Server is Unavailable!", 492);
        default: break;
    }
    // Reasons 1 to 3 have returned above, so they win over a key exchange refusal. The refusal in
    // turn hides the reasons below: with it set, reason 11 still gives the version text.
    if (exchange.keyExchangeRefusal != 0 || exchange.loginRefusalReason == 5) {
        return GetGameText("You do not have the latest version!", 493);
    }
    switch (exchange.loginRefusalReason) {
        case 6: return GetGameText("Error Accessing User Account!", 495);
        case 7: return GetGameText("No Record for User Found!", 496);
        case 10: return GetGameText("Your account has been closed!", 499);
        case 11: return GetGameText("Your account is already logged in!", 500);
        case 12: return GetGameText("Too many Players are logged in.  Please try later.", 501);
        case 13: return GetGameText("The game is currently closed.  Please try later.", 502);
        case 16: return GetGameText("Your account is already logged in to a different server!", 503);
        case 17: return GetGameText("Your account is being logged out!  Try back in 1 minute.", 504);
        case 18: return GetGameText("You have not been invited to join this server type.", 928);
        case 19: return GetGameText("Your account is banned from this server type.", 929);
        default: return GetGameText("Service not Available.", 505);
    }
}

int ServiceLogin() {
    LoginExchange& exchange = Replies().login;
    NetLinkBlock& link = ServiceLink();
    // The results of an earlier log-in are cleared first, since the loop below takes a non-zero
    // reason as the answer to this one.
    exchange.loginAccepted = 0;
    exchange.loginRefusalReason = 0;
    if (StreamSocketOpened == 0) {
        return 0;
    }
    LogLine("Connecting to Service...", 488);
    SetProgress(90);
    ClearMessages();
    if (!RunKeyExchange(link)) {
        if (exchange.loginRefusalReason != 0 || exchange.keyExchangeRefusal != 0) {
            ShowRefusal();
        } else {
            ShowServiceNotAvailable();
        }
        return 0;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt == 2) {
            LogLine("Retrying...", 489);
        } else if (attempt == 4 || attempt == 6) {
            AddChatLine(kChatSystemKind, "...", 0, 0);
        }
        SendLogin();
        if (WaitForLoginReply(link, exchange)) {
            exchange.loginAccepted = 1;
            return 1;
        }
        // A refusal is final. A wait that ends without a reason leads to another SendLogin, unless
        // the connection is lost or a quit message was seen.
        if (exchange.loginRefusalReason != 0) {
            ShowRefusal();
            return 0;
        }
        if (link.connectionLost != 0 || Client().run.quitMessageSeen != 0) {
            break;
        }
    }
    if (exchange.keyExchangeRefusal != 0) {
        ShowRefusal();
    } else {
        ShowServiceNotAvailable();
    }
    return 0;
}

// waitFlag decides how this ends. With -1 there is no wait on the log-in screen; with 0 there is
// always one, and the result is 0; any other value waits only if the log-in failed or
// DebugCommandMode is 2. Except with 0, the result is loginAccepted.
int ConnectToService(PlayerState*, int waitFlag) {
    LoginExchange& exchange = Replies().login;
    Client().run.gameState = kStateConnect;
    MouseInput::ForceCursorVisible();
    char line[96];
    if (CommandLineLogin.present != 0) {
        std::snprintf(line, sizeof(line), GetGameText("Establishing Communications with %s", 477),
                      CommandLineLogin.serverAddress);
    } else {
        std::snprintf(line, sizeof(line), "%s", GetGameText("Establishing Communications...", 478));
    }
    DebugLog("%s\n", line);
    SetProgress(84);
    TakeCommandLineLogin();
    NetLinkBlock& link = ServiceLink();
    ConnectionMode = kConnectionOnline;
    StreamSocketOpened = 0;
    exchange.loginAccepted = 0;
    if (OpenTcpSocket() == 0) {
        StreamSocketOpened = 1;
    }
    Sleep(500);
    SetProgress(87);
    LogLine("Stream Socket Opened", 479);
    char address[32] = {};
    int port = 0;
    // The datagram socket is given the stream socket's local address, so this must follow
    // OpenTcpSocket. A datagram socket that does not open is only logged, and the log-in goes on.
    GetLocalSocketAddress(&link.tcpSocket, address, &port);
    if (OpenUdpSocket(address) == 0) {
        LogLine("Datagram Socket Opened", 480);
    } else {
        LogLine("Could not open Datagram Socket", 481);
    }
    SetProgress(90);
    ResetRingPositions(link);
    ServiceLogin();
    // Only the log-in messages carry the password: it does not outlive them.
    ClearLoginPassword();
    ClearMessages();
    if (exchange.loginAccepted != 0) {
        if (IsClientVersionCompatible()) {
            LogLine("Connected to Service.", 482);
            SetProgress(100);
        } else {
            // The version is tested only after the log-in; taking the acceptance back here makes
            // the code below request the close of both sockets and return 0.
            exchange.loginAccepted = 0;
            ShowOutdatedClient();
        }
    }
    const bool normalSuccess = exchange.loginAccepted != 0 && DebugCommandMode != 2 && waitFlag != 0;
    const bool waitForEscape = waitFlag != -1 && !normalSuccess;
    if (waitForEscape) {
        ShowLoginLine(GetGameText("Hit ESC to exit game.", 487));
    }
    ClearKeyStates();
    ClearMessages();
    if (StreamSocketOpened != 0 && exchange.loginAccepted != 0) {
        SetTimer(MainWindowHandle, kStatisticsTimer, kStatisticsMs, nullptr);
        SetTimer(MainWindowHandle, kInactivityTimer, kInactivityMs, nullptr);
    } else {
        // Undoes the kConnectionOnline set before the sockets were opened. It comes before the
        // wait for Escape, so the link is not kept while the player reads the message.
        RequestUdpClose();
        RequestTcpClose();
        ConnectionMode = kConnectionOffline;
    }
    MouseInput::SetArea(0, 0, MainWindow().screenWidth, MainWindow().screenHeight, kConnectClickRegion);
    if (waitForEscape) {
        WaitForLeaveOnLoginScreen();
    }
    MouseInput::ClearEvents();
    MouseInput::ForceCursorHidden();
    if (exchange.loginAccepted == 0) {
        Sleep(1000);
        ClearMessages();
    }
    return waitFlag != 0 ? exchange.loginAccepted : 0;
}

int JoinRegion(int slotRegion, int realm) {
    // Regions 245 to 253 except 249 are replaced by one chosen by realm: 247 gives 100 for realm
    // 2, 200 for realm 3 and 1 for any other realm, while 249 and 51 come back unchanged.
    if (slotRegion < 245 || slotRegion > 253 || slotRegion == 249) {
        return slotRegion;
    }
    return realm == 2 ? 100 : realm == 3 ? 200 : 1;
}

int JoinWorld(PlayerState*) {
    CharacterChoice& chosen = Client().choice;
    LoginExchange& exchange = Replies().login;
    NetLinkBlock& link = ServiceLink();
    Client().run.gameState = kStateJoin;
    LoadCharacterSlot(chosen.lastSlot);
    // With lastSlot out of range, CharacterSlots is not read and currentRegion keeps its value.
    if (chosen.lastSlot >= 0 && chosen.lastSlot < kCharacterSlots) {
        chosen.currentRegion = JoinRegion(CharacterSlots[chosen.lastSlot].region, chosen.currentRealm);
    }
    SendMsg16(255);
    if (WaitForSessionId(link, exchange)) {
        // Both are cleared before SendMsg157 and the receive loop, so that whatever is stored from
        // then on is kept.
        ClearSessionTable();
        ClearServerEndpoints();
        SendMsg157();
        ClearMessages();
        // The empty body is intended: the poll itself does the work and is repeated until it
        // returns 0 or less.
        while (PollTcpReceive() > 0) {
        }
        SetTimer(MainWindowHandle, kKeepAliveTimer, kKeepAliveMs, nullptr);
        SendMsg191();
        WaitForCode45(link, exchange);
    }
    if (DebugCommandMode != 2) {
        ClearChatBuffer();
    }
    ClearMessages();
    ReceiveTcpPump(link);
    // The result of WaitForCode45 is not used. The pump runs once more to take in what arrived
    // late, and the join then counts as done only if the endpoint index is 1.
    const int result = CurrentEndpointIndex() == 1 ? 1 : 0;
    ResetChatEntry();
    if (IsChatLogOpen()) {
        CloseChatLog();
    }
    // Also reached when no session id came and this call did not start the timer.
    KillTimer(MainWindowHandle, kKeepAliveTimer);
    SendMsg172(0);
    MouseInput::ForceCursorHidden();
    return result;
}
