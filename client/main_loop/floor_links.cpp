/*
 * Installs the callbacks through which lower layers reach the crash record sender, the error
 * screen and the login state.
 */
#include "client/main_loop/floor_links.h"

#include "client/diagnostics/crash_record.h"
#include "client/handlers/error_screen_call.h"
#include "client/messages/connection_messages.h"
#include "client/net/tcp_socket.h"
#include "client/session/login_sequence.h"
#include "client/state/service_replies.h"

namespace {

// With loginAccepted at 0, pre-game mouse and character input goes to the login screen again.
void OnStreamClosed() { Replies().login.loginAccepted = 0; }

}  // namespace

void ConnectClientFloors() {
    SetCrashRecordSender(SendCrashRecord);
    SetErrorScreen(ShowErrorScreen);
    SetStreamClosedHook(OnStreamClosed);
}
