/*
 * Runs the frames of a world session. A frame measures the time since the last one, pumps TCP and
 * then UDP, turns input into player control, runs the periodic work that is due, updates and draws
 * the world, and then tests whether the session ends. The countdowns live in the loop and start
 * afresh with each session, while FrameTime, FrameDelta and FramesLastSecond are globals that
 * outlast it. Received messages are handled before input is read, so control acts on the newest
 * state.
 */
#include "client/session/world/world_frame.h"

#include <algorithm>
#include <climits>

#include "client/diagnostics/debug_text_overlay.h"
#include "client/guard/instance_guard.h"
#include "client/handlers/character_lists.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/position_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/tcp_socket.h"
#include "client/session/window_timers.h"
#include "client/session/world/read_file_playback.h"
#include "client/session/world_session.h"
#include "client/state/client_state.h"
#include "client/state/service_replies.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/input_records.h"
#include "game/play/player/player_control.h"
#include "game/render/lights/idle_sleep.h"
#include "game/render/setup/frame_render.h"
#include "game/world/session/world_build.h"
#include "game/world/status/status_display.h"
#include "game/world/helpers/frame_stats.h"
#include "game/world/update/world_frame.h"
#include "game/world/session/world_session_values.h"
#include "ui/windows/chat/chat_send.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/trade/trade_window_action.h"
#include "util/time/clock.h"
#include "util/time/trace_marks.h"

namespace {

constexpr std::int64_t kInteractionMs = 250;
constexpr std::int64_t kPositionMs = 500;
constexpr std::int64_t kSweepMs = 5000;
constexpr std::int64_t kSecondMs = 1000;
constexpr int kNotForced = 0;

// Counts a countdown down by the elapsed time; true (and the countdown set
// back to its period) when it went below 0.
bool CountDown(std::int64_t& countdown, std::int64_t elapsedMs, std::int64_t period) {
    // What runs past the period is dropped, and landing exactly on 0 does not count. With 16 ms
    // frames a 500 ms period falls due on the 32nd frame (500 - 512 = -12), and one very long
    // frame makes it due only once.
    countdown -= elapsedMs;
    if (countdown >= 0) {
        return false;
    }
    countdown = period;
    return true;
}

void ReadFrameInput(PlayerState* player, InputRecord& record) {
    // The mode is tested once, so a frame that starts in chat entry stays on the chat path
    // whatever SendChatEntry does to the mode. On that path no command keys are applied.
    if (ChatEntryMode() == 0) {
        CommandRecord commands;
        BuildInputRecord(record, commands);
        PostProcessInput(record);
        PlayerControl(player, record);
        ApplyCommandKeys(commands);
        return;
    }
    SendChatEntry();
    BuildChatModeInputRecord(record);
    PostProcessInput(record);
    PlayerControl(player, record);
}

// Every condition that ends the frame loop; the realm guard is let go when
// the service asks for it.
bool SessionEnds(const NetLinkBlock& link, const InputRecord& record) {
    const ClientRun& run = Client().run;
    const WorldLinkSignals& signals = Replies().world;
    // Tested before the other conditions, so the guard is let go even when something else ends the
    // session in the same frame.
    if (signals.nameMutexRelease != 0) {
        ReleaseNameMutex();
        return true;
    }
    return link.connectionLost != 0 || InactivityState != 0 || run.quitRequested != 0 || run.startupFailed != 0 ||
           run.abortToQuit != 0 || run.quitMessageSeen != 0 || record.leaveRequest == kLeaveWorldRequest ||
           signals.zoneChangeRegion != 0;
}

// The network statistics the link lamps and the performance log show.
void ShowLinkStatistics(const NetLinkBlock& link) {
    StatusDisplayContext& status = StatusContext();
    status.framesLastSecond = FramesLastSecond;
    status.latency = Replies().world.pingRoundTrip;
    status.tcpBytes = link.tcpReceiveRate;
    status.udpBytes = link.udpReceiveRate;
    status.packetLossPercent = UdpLossPercent;
}

}  // namespace

FrameWork RunFrameCountdowns(FrameCountdowns& counts, std::uint64_t frameDelta, PlayerState* player) {
    // GetTime counts tenths of a millisecond. The division drops the rest: a delta of 166 counts
    // as 16 ms.
    const auto elapsedMs = static_cast<std::int64_t>(frameDelta / 10);
    FrameWork work;
    counts.interaction += elapsedMs;
    // This counter runs upwards and is due at exactly 250, unlike the countdowns, which must fall
    // below 0.
    if (counts.interaction >= kInteractionMs) {
        counts.interaction = 0;
        work.interaction = true;
        UpdateFollowAndStick();
        UpdateFacing();
        UpdateMovementState();
        UpdatePlayerInteraction();
    }
    // Offline both countdowns stand still and later go on from where they stopped.
    if (ConnectionMode == kConnectionOnline) {
        if (CountDown(counts.position, elapsedMs, kPositionMs)) {
            work.position = true;
            SendPlayerPositionTick(player);
        }
        if (CountDown(counts.sweep, elapsedMs, kSweepMs)) {
            work.sweep = true;
            SweepStaleObjects();
        }
    }
    return work;
}

bool RunSecondCountdown(FrameCountdowns& counts, std::uint64_t frameDelta) {
    if (!CountDown(counts.second, static_cast<std::int64_t>(frameDelta / 10), kSecondMs)) {
        return false;
    }
    FramesLastSecond = counts.frames;
    counts.frames = 1;
    PruneDistantObjects(kNotForced);
    return true;
}

void UpdateWorldFrame(const FrameCountdowns& counts, PlayerState* player) {
    // Set before the update, because the figures animated in it use these two numbers.
    SetAnimationFrame(static_cast<std::uint32_t>(counts.frames), FramesLastSecond);
    UpdateWorldAndPlayer(player);
}

void RunWorldFrames(NetLinkBlock& link, PlayerState* player, bool torchPending) {
    FrameCountdowns counts;
    bool running = true;
    while (running) {
        PushTraceMark(1);
        // Only a quit requested during this frame can end the loop; an older request is dropped
        // here.
        Client().run.quitRequested = 0;
        DebugTextClear();
        const std::uint64_t now = GetTime();
        // The first delta of a session includes the loading time. A 3 second load gives 30000
        // units, or 3000 ms: the interaction, position and second steps fall due at once, while
        // the sweep still has 2000 ms to go.
        FrameDelta = now - FrameTime;
        FrameTime = now;
        ReceiveTcpPump(link);
        PushTraceMark(2);
        ReceiveUdpPump(link);
        PushTraceMark(3);
        PushTraceMark(4);
        InputRecord record;
        ReadFrameInput(player, record);
        HandleTradeWindowAction();
        DispatchInterfaceEvents();
        PushTraceMark(5);
        RunFrameCountdowns(counts, FrameDelta, player);
        PushTraceMark(6);
        UpdateWorldFrame(counts, player);
        PushTraceMark(7);
        // The interval stays in GetTime units and is capped, since a 64-bit delta could overflow
        // the 32-bit field.
        WorldFrame().frameInterval = static_cast<std::int32_t>(std::min<std::uint64_t>(FrameDelta, INT32_MAX));
        WorldFrame().house = CurrentHouse();
        ShowLinkStatistics(link);
        WldWorldFrameUpdate();
        // Runs after the status display was filled, so a new frame count shows from the next frame
        // on.
        RunSecondCountdown(counts, FrameDelta);
        PushTraceMark(8);
        // An idle client skips only the drawing; messages, playback and the end test go on.
        if (!ClientSleepIfIdle()) {
            RenderFrame(FrameDelta);
        }
        PlaybackReadFile(static_cast<int>(std::min<std::uint64_t>(FrameDelta / 10, INT_MAX)));
        WriteFrameStats(FramesLastSecond, WorldSession().frameCounters);
        // The result is stored instead of leaving at once, so the last frame still flushes its
        // sends and clears InFrame.
        running = !SessionEnds(link, record);
        if (ConnectionMode == kConnectionOnline) {
            FlushTcpSend(link);
        }
        // The torch is applied once, after the first frame's update; PrepareFrames had cleared it
        // at entry.
        if (torchPending) {
            ApplyTorchMode();
            torchPending = false;
        }
        ++counts.frames;
        InFrame = 0;
    }
}
