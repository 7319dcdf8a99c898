/*
 * Shows lines of text on the login screen and holds them until the player leaves. Both waits draw
 * the screen, pump the service socket and sleep 10 ms per pass. One asks for the Escape key
 * directly, while the other reads an input record, so that a click can end it too.
 */
#include "client/session/login_text.h"

#include "client/diagnostics/diagnostic_logs.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/connect_click.h"
#include "game/play/input/input_records.h"
#include "platform/system/clock.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/windows/chat/chat_send.h"

namespace {

constexpr unsigned kPassMs = 10;

bool EscapeDown() {
    // The high bit tells that the key is down at this moment.
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

bool WindowGoneOrQuit() {
    return MainWindowHandle == nullptr || Client().run.quitMessageSeen != 0 || Client().run.quitRequested != 0;
}

}  // namespace

void ShowLoginLine(const char* text) {
    Pregame_SetLoadingText(text);
    DebugLog("%s\n", text);
    Pregame_UpdateLoginScreen(-1);
}

void WaitForEscapeOnLoginScreen() {
    do {
        Pregame_UpdateLoginScreen(-1);
        ReceiveTcpPump(ServiceLink());
        Sleep(kPassMs);
    } while (!WindowGoneOrQuit() && !EscapeDown());
}

void WaitForLeaveOnLoginScreen() {
    InputRecord record;
    while (!WindowGoneOrQuit() && record[kCellWaitEscape] == 0) {
        ReceiveTcpPump(ServiceLink());
        // While a chat line is typed the record is not rebuilt, so its escape cell stays 0 and the
        // wait goes on.
        if (ChatEntryMode() == 0) {
            BuildKeyboardInputRecord(record);
            MarkClickKind11(record);
        } else {
            SendChatEntry();
        }
        Pregame_UpdateLoginScreen(-1);
        Sleep(kPassMs);
    }
}
