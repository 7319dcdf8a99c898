/*
 * Shows the refusal on the login screen and holds it there until the player leaves, the window
 * closes or the link is lost. The world session calls it when the entry handshake fails and runs
 * its common end afterwards.
 */
#include "client/session/world/world_refusal.h"

#include "client/main_loop/receive_pumps.h"
#include "client/messages/connection_messages.h"
#include "client/net/net_link.h"
#include "client/state/client_state.h"
#include "game/play/input/input_records.h"
#include "platform/system/clock.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/login_screen.h"
#include "util/string_table.h"

namespace {

constexpr int kRefusalProgress = 95;
constexpr std::uint32_t kRedrawMs = 10;

}  // namespace

void ShowEntryRefusal(NetLinkBlock& link) {
    ClientRun& run = Client().run;
    SendMsg172(0);
    run.gameState = kStateBackToFrontEnd;
    Pregame_SetLoadingText(GetGameText("You cannot enter the game at this time.", 476));
    Pregame_SetLoadingText(GetGameText("Hit ESCAPE to return", 475));
    run.loadingProgress = kRefusalProgress;
    Pregame_UpdateLoginScreen(run.loadingProgress);
    InputRecord record;
    // Any leave request ends the wait. The link is pumped on each pass, so the connection is still
    // served while the text is up.
    while (record.leaveRequest == 0 && run.quitMessageSeen == 0 && link.connectionLost == 0) {
        ReceiveTcpPump(link);
        BuildKeyboardInputRecord(record);
        Pregame_UpdateLoginScreen(run.loadingProgress);
        // Without this pause the loop would spin; it limits redrawing to about 100 times a second.
        Sleep(kRedrawMs);
    }
}
