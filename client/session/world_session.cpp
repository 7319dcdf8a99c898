#include "client/session/world_session.h"

#include <memory>

#include "client/client_messages.h"
#include "client/diagnostic_logs.h"
#include "client/dispatch/service_flags.h"
#include "client/guard/instance_guard.h"
#include "client/main_init.h"
#include "client/main_window.h"
#include "client/messages/position_messages.h"
#include "client/net/net_link.h"
#include "client/net/receive_pumps.h"
#include "client/net/tcp_socket.h"
#include "client/session/login_sequence.h"
#include "client/session/login_text.h"
#include "client/session/object_lookups.h"
#include "client/session/session_table.h"
#include "client/session/window_timers.h"
#include "client/state/client_state.h"
#include "game/objects/input/keyboard_input.h"
#include "game/objects/player/player_records.h"
#include "platform/system/clock.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "util/string_table.h"
#include "util/time/clock.h"

std::uint8_t InWorld = 0;
std::uint64_t FrameDelta = 0;
std::int32_t PlayTimeSeconds = 0;
std::int32_t FramesLastSecond = 0;

namespace {

constexpr int kMaintenanceMs = 250;
constexpr int kPositionMs = 500;
constexpr int kSweepMs = 5000;
constexpr int kSecondMs = 1000;
constexpr std::uint32_t kIdleFrameMs = 1;

struct Countdowns {
    std::int64_t maintenance = 0;
    std::int64_t position = kPositionMs;
    std::int64_t sweep = kSweepMs;
    std::int64_t second = kSecondMs;
    std::int32_t frames = 0;
};

bool Online() {
    return ConnectedMode == kConnectionOnline;
}

// Every condition that ends the frame loop; the realm guard is let go when
// the service asks for it.
bool SessionEnds() {
    if (NameMutexRelease != 0) {
        ReleaseNameMutex();
        return true;
    }
    return ConnectionLost != 0 || InactivityState != 0 || QuitRequested != 0 || StartupFailed != 0 ||
           AbortToQuit != 0 || QuitMessageSeen != 0 || ZoneChangeRegion != 0;
}

// The service would not let the player in: the refusal lines until Escape.
void ShowEntryRefusal() {
    SendMsg172(0);
    GameState = kStateBackToFrontEnd;
    ShowLoginLine(GetGameText("You cannot enter the game at this time.", 476));
    ShowLoginLine(GetGameText("Hit ESCAPE to return", 475));
    LoadingProgress = 95;
    while ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0 && QuitMessageSeen == 0 && ConnectionLost == 0) {
        ReceiveTcpPump();
        Pregame_UpdateLoginScreen(LoadingProgress);
        Sleep(10);
    }
}

// The online entry handshake; false when the service refused.
bool EnterOnline() {
    ClearSessionTable();
    Sleep(1000);
    SendMsg232();
    if (!WaitForCode43()) {
        return false;
    }
    SendMsg43();
    SendUdpHello();
    WaitForUdpConfirm();
    SendMsg191();
    if (!WaitForCode45()) {
        return false;
    }
    ClearMessages();
    while (PollTcpReceive() > 0) {
    }
    return true;
}

void RunMaintenance(Countdowns& counts, PlayerState* player) {
    const auto elapsedMs = static_cast<std::int64_t>(FrameDelta / 10);
    counts.maintenance += elapsedMs;
    if (counts.maintenance >= kMaintenanceMs) {
        counts.maintenance = 0;
    }
    if (ConnectionMode == kConnectionOnline) {
        counts.position -= elapsedMs;
        if (counts.position < 0) {
            counts.position = kPositionMs;
            SendPlayerPositionTick(player);
        }
        counts.sweep -= elapsedMs;
        if (counts.sweep < 0) {
            counts.sweep = kSweepMs;
            SweepStaleObjects();
        }
    }
    counts.second -= elapsedMs;
    if (counts.second < 0) {
        counts.second = kSecondMs;
        FramesLastSecond = counts.frames;
        counts.frames = 1;
    }
}

void RunFrames(PlayerState* player) {
    Countdowns counts;
    std::uint64_t frameTime = GetTime();
    ConnectionLost = 0;
    NameMutexRelease = 0;
    InWorld = 1;
    bool running = true;
    while (running) {
        QuitRequested = 0;
        const std::uint64_t now = GetTime();
        FrameDelta = now - frameTime;
        frameTime = now;
        ReceiveTcpPump();
        ReceiveUdpPump();
        RunMaintenance(counts, player);
        running = !SessionEnds();
        if (ConnectionMode == kConnectionOnline) {
            FlushTcpSend();
        }
        ++counts.frames;
        Sleep(kIdleFrameMs);
    }
    InWorld = 0;
}

// The end every session shares, whether it ran its frames or was refused.
int EndSession(std::uint64_t startTime, std::unique_ptr<PlayerMotion> motion) {
    PlayTimeSeconds += static_cast<std::int32_t>((GetTime() - startTime) / 10000);
    if (Online()) {
        SendMsg172(0);
    }
    RemoveAllGameObjects();
    TearDownWorld();
    Player().motion = nullptr;
    motion.reset();
    if (ZoneChangeRegion != 0) {
        CurrentRegion = ZoneChangeRegion;
        ZoneChangeRegion = 0;
        return 1;
    }
    for (SlotStatus& slot : SlotStatusTable) {
        slot.status = -1;
    }
    return 0;
}

}  // namespace

int RunWorldSession(PlayerState* player) {
    if ((ServerRuleSet == 0 || ServerRuleSet == 2 || ServerRuleSet == 5) &&
        !AcquireNameMutex(CurrentRealm, SocketConfig.address)) {
        ShowErrorScreen(6);
        AbortToQuit = 1;
        return 0;
    }
    auto motion = std::make_unique<PlayerMotion>();
    Player().motion = motion.get();
    GameState = kStateWorld;
    if (!Online()) {
        // The world is only entered online: back to the front end with the
        // error screen rather than ending the process.
        GameState = kStateBackToFrontEnd;
        Player().motion = nullptr;
        ShowErrorScreen(1);
        return 0;
    }
    const int region = CurrentRegion != 0 ? CurrentRegion : 1;
    DebugLog("Checking ArenaValid for Region #%d!\n", region);
    if (CurrentEndpointIndex() == 0) {
        DebugLog("Invalid Arena for Region #%d!\n", region);
        Player().motion = nullptr;
        return 0;
    }
    SendMsg16(ServerEndpointTable[CurrentEndpointIndex()].value);
    WaitForSessionId();
    SendMsg212(player);
    WaitForPlayerInfo();
    RemoveAllGameObjects();
    const std::uint64_t startTime = GetTime();
    if (!EnterOnline()) {
        ShowEntryRefusal();
        return EndSession(startTime, std::move(motion));
    }
    ClearKeyStates();
    ClearMessages();
    while (PollTcpReceive() > 0) {
    }
    RunFrames(player);
    GameState = kStateBackToFrontEnd;
    if (player != nullptr) {
        player->ownObjectId = 0;
    }
    if (ConnectionLost == 1) {
        ShowErrorScreen(2);
    } else if (ConnectionLost == 2) {
        ShowErrorScreen(5);
    }
    return EndSession(startTime, std::move(motion));
}

void TearDownWorld() {
    const std::uint64_t start = GetTime();
    ClearMessages();
    DebugLog("Time to ClearMessages: %d msecs\n", static_cast<int>((GetTime() - start) / 10));
}
