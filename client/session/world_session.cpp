/*
 * Runs one stay in the world, from the realm guard to the tear-down. RunWorldSession asks the
 * service for the player's place, loads the region, goes through the online handshake, prepares
 * the first frame and hands over to the frame loop. LeaveWorld then saves the settings and calls
 * EndSession, which a refused entry calls directly. The steps share their state through the
 * Client, Replies, Session and WorldSession blocks, and their order matters, since later steps use
 * what earlier replies and loads left there. A result of 1 asks the caller to run the next zone's
 * session.
 */
#include "client/session/world_session.h"

#include <string>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/diagnostics/system_report.h"
#include "client/guard/instance_guard.h"
#include "client/handlers/info/character_sheet_messages.h"
#include "client/handlers/mounts/horse_messages.h"
#include "client/handlers/objects/appearance_messages.h"
#include "client/handlers/world_events/world_event_messages.h"
#include "client/handlers/character_lists.h"
#include "client/handlers/world_values.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/player_reset.h"
#include "client/messages/connection_messages.h"
#include "client/messages/interface_messages.h"
#include "client/messages/reply_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/tcp_socket.h"
#include "client/session/login_sequence.h"
#include "client/session/world/camera_settings.h"
#include "client/session/world/entry_music.h"
#include "client/session/world/introduction_windows.h"
#include "client/session/world/performance_options.h"
#include "client/session/world/quick_login.h"
#include "client/session/world/world_frame.h"
#include "client/session/world/world_refusal.h"
#include "client/state/client_state.h"
#include "client/state/pending_appearance.h"
#include "client/state/object_lookups.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/figures/animation/animation_templates.h"
#include "game/world/camera/camera_control.h"
#include "game/play/input/chat_entry.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "game/play/mounts/player_mount.h"
#include "game/play/player/player_object.h"
#include "game/state/player/own_object.h"
#include "game/play/player/player_control.h"
#include "game/play/update/interface_warm_up.h"
#include "game/world/terrain/object_floor.h"
#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/render/lights/scene_fog.h"
#include "game/render/setup/frame_render.h"
#include "game/render/setup/render_setup.h"
#include "game/render/textures/archive_cache.h"
#include "game/world/helpers/character_key.h"
#include "game/world/session/play_screen.h"
#include "game/world/session/world_build.h"
#include "game/world/session/world_session_values.h"
#include "game/world/tables/world_tables.h"
#include "game/world/zones/region_zones.h"
#include "platform/system/clock.h"
#include "sound/system/sound_system.h"
#include "ui/manager/calls/ifm_layout.h"
#include "ui/manager/calls/ifm_life.h"
#include "client/session/pregame/creation_loop.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/windows/chat/chat_filters.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_output.h"
#include "util/folders/data_folders.h"
#include "util/time/clock.h"

std::uint8_t InWorld = 0;
std::uint8_t InFrame = 0;
std::uint64_t FrameTime = 0;
std::uint64_t FrameDelta = 0;
std::int32_t PlayTimeSeconds = 0;
std::int32_t FramesLastSecond = 0;

namespace {

constexpr int kRealmGuardReason = 6;
constexpr int kLinkDeadReason = 2;
constexpr int kClosedByServerReason = 5;
constexpr float kMusicFadeSeconds = 5.0f;
constexpr float kJapaneseFarView = 500.0f;
constexpr float kJapaneseFarViewStep = 10.0f;
constexpr int kJapaneseLanguage = 4;
constexpr int kWorldMouseMode = 30;
constexpr int kAutoActionDelayMs = 2000;
constexpr float kKeepBuildFactor = 0.1f;
constexpr int kForced = 1;
constexpr std::uint32_t kEntrySettleMs = 1000;
constexpr int kLayoutNameSize = 128;

bool Online() {
    // Reads ConnectedMode, which is a different variable from the ConnectionMode tested by
    // PrepareFrames and the frame loop.
    return ConnectedMode == kConnectionOnline;
}

PlayerControlRecord& Control() {
    // Stands in when the session has no control record, so callers can write without a null check.
    // It is shared and keeps its values, but what is written to it reaches no session record.
    static PlayerControlRecord unused;
    PlayerControlRecord* control = Session().records.control;
    return control != nullptr ? *control : unused;
}

const char* CharacterName() {
    const PlayerNameRecord* names = Session().records.name;
    // The fallback spares callers a null check when the session has no name record.
    return names != nullptr ? names->name : "";
}

// The player's part of one session: a zeroed motion record at entry, the
// player session reset at its end, whichever way the session ends.
class PlayerWorldSession {
public:
    PlayerWorldSession() { StartPlayerWorldSession(); }
    ~PlayerWorldSession() { ResetPlayerSession(); }
    PlayerWorldSession(const PlayerWorldSession&) = delete;
    PlayerWorldSession& operator=(const PlayerWorldSession&) = delete;
};

bool TakeRealmGuard() {
    const ServiceAccount& account = Replies().account;
    // Only rule sets 0, 2 and 5 need the guard, which is taken per realm and server address. With
    // other rule sets the mutex is not even tried. On failure abortToQuit is set and
    // RunWorldSession returns 0 before it has set anything up.
    if ((account.serverRuleSet == 0 || account.serverRuleSet == 2 || account.serverRuleSet == 5) &&
        !AcquireNameMutex(Client().choice.currentRealm, SocketConfig.address)) {
        ShowErrorScreen(kRealmGuardReason);
        Client().run.abortToQuit = 1;
        return false;
    }
    return true;
}

void PrepareEntry() {
    PlayerControlRecord& control = Control();
    control.cameraWords[0] = 0;
    control.cameraWords[1] = 0;
    control.word = 0;
    DetectSystemAndAdapter();
    ChoosePerformanceOptions();
    if (Client().run.languageId == kJapaneseLanguage) {
        control.block[0] = 0;
        control.block[1] = 0;
        WorldSession().farViewDistance = kJapaneseFarView;
        WorldSession().farViewStep = kJapaneseFarViewStep;
    }
}

int SessionRegion() {
    // Region 0 means that none has been chosen, and region 1 is used instead.
    return Client().choice.currentRegion != 0 ? Client().choice.currentRegion : 1;
}

// The online request of the player's place in the world.
void RequestPlayerPlace(NetLinkBlock& link, PlayerState* player) {
    LoginExchange& exchange = Replies().login;
    // The endpoint index must not be 0 here; RunWorldSession has turned that case away before the
    // call.
    SendMsg16(ServerEndpointTable()[CurrentEndpointIndex()].value);
    WaitForSessionId(link, exchange);
    // The state is reset between the two waits, so the reset cannot wipe anything the player info
    // brings.
    ResetPlayerState(player);
    SendMsg212(player);
    WaitForPlayerInfo(link, exchange);
}

void LoadCharacterLayout() {
    Control().pendingActions[0] = 0;
    Control().pendingActions[1] = 0;
    char layout[kLayoutNameSize];
    // The filter settings are keyed by server address and character name together, so characters
    // of the same name on different servers keep their own. The window layout below goes by the
    // name alone.
    MakeCharacterKey(SocketConfig.address, layout, sizeof(layout), CharacterName());
    IFM_LoadLayout(CharacterName());
    // Saving is switched on only after the character's own layout has been loaded.
    IFM_SetLayoutSaveEnabled(1);
    LoadFilterSettings(layout);
    ApplyKeyBindings();
    IFM_RestoreNamePlateOptions();
    ShowIntroductionWindows();
}

void RemoveObjectsWithFigures() {
    // The bound is read once, so removals during the walk cannot shorten it. Active objects
    // without a figure are kept.
    const std::int32_t highest = GameObjectHighestUsed();
    for (std::int32_t id = 1; id < highest; ++id) {
        if (IsGameObjectActive(id) && GetGameObject(id).figureId != 0) {
            RemoveGameObject(id);
        }
    }
}

void DrainStreamSocket() {
    // A result of 0 or below ends the loop, so an error return cannot keep it running.
    while (PollTcpReceive() > 0) {
    }
}

// The online entry handshake; false when the service refused.
bool EnterOnline(NetLinkBlock& link) {
    LoginExchange& exchange = Replies().login;
    ClearSessionTable();
    // The settle's idle time draws the interface as the layout left it, so
    // that its first world frames take no textures and build no programs.
    const std::uint32_t settleFrom = GetTickCount();
    WarmUpInterfaceDraws();
    const std::uint32_t warmedMs = GetTickCount() - settleFrom;
    // Sleeps only for what the warm-up left of the second: after 300 ms of drawing it waits 700
    // ms, after 1200 ms not at all. The unsigned subtraction stays right when the tick count
    // wraps.
    if (warmedMs < kEntrySettleMs) Sleep(kEntrySettleMs - warmedMs);
    RemoveObjectsWithFigures();
    SendMsg232();
    for (std::int32_t& door : WorldSession().doorStates) {
        door = 0;
    }
    // Only the waits for codes 43 and 45 can refuse the entry. Our own message 43 and the UDP
    // hello go out after the service's code 43, and message 191 follows the wait for the UDP
    // confirmation.
    if (!WaitForCode43(link, exchange)) {
        return false;
    }
    SendMsg43();
    SendUdpHello();
    WaitForUdpConfirm(link, exchange);
    SendMsg191();
    if (!WaitForCode45(link, exchange)) {
        return false;
    }
    // The backlog of the handshake is worked off here, before the frames are prepared.
    ClearMessages();
    DrainStreamSocket();
    return true;
}

// Steps 19 to 25 of the entry: input, the player's own object, the view and
// the camera settings; returns the settings to give back at the end.
SessionViewSettings PrepareFrames(NetLinkBlock& link, PlayerState* player, std::uint64_t& worldStart) {
    // Chat mode and held keys are cleared, so that nothing typed during loading acts in the first
    // frame.
    SetChatEntryMode(0);
    ClearKeyStates();
    ClearMessages();
    if (ConnectionMode == kConnectionOnline) {
        DrainStreamSocket();
    }
    MouseInput::SetArea(0, 0, MainWindow().screenWidth, MainWindow().screenHeight, kWorldMouseMode);
    InterfaceEntryWords[0] = 0;
    InterfaceEntryWords[1] = 0;
    // Replaces the start time taken before the handshake, so the play time of a session that runs
    // its frames leaves out loading and handshake.
    worldStart = GetTime();
    CreatePlayerObject();
    // An id of 0 means that the player has no own object. The size, model change and horse steps
    // work on that object and therefore have to follow CreatePlayerObject.
    if (player != nullptr && player->ownObjectId != 0) {
        GetGameObject(player->ownObjectId).displayFlag = 1;
        SyncPlayerObject(player);
        ApplyPlayerSize();
        ApplyPendingModelChange(player);
        ApplyPendingHorse(player);
    }
    // A mark left from before would end the loop after its first frame and bring up an error
    // screen in LeaveWorld.
    link.connectionLost = 0;
    RaisePlayerToFloor();
    if (IsMarchfallRegion()) {
        BuildPendingKeeps(kKeepBuildFactor, kForced);
    }
    // Forced here, while the once-a-second call in the frame loop passes 0.
    PruneDistantObjects(kForced);
    const PlayerMotion* motion = Session().records.motion;
    if (motion != nullptr && motion->underWater != 0) {
        WldSetUnderwater(1);
    }
    WorldSession().dayNightSwitch = -1;
    // The torch starts unlit; the saved torch mode is applied by the frame loop at the end of its
    // first frame.
    Control().torch = 0;
    // Drops an old release request, which would otherwise end the session in its first frame.
    Replies().world.nameMutexRelease = 0;
    // Read at entry and handed back to the caller, because LeaveWorld writes the same settings to
    // the user settings file.
    const SessionViewSettings settings = ReadSessionViewSettings(UserSettingsPath().c_str());
    LeaveMount();
    Control().autoActionDelay = kAutoActionDelayMs;
    ApplyCameraSettings();
    ResetWorldFrameStats();
    SendMsg220();
    InWorld = 1;
    InFrame = 1;
    return settings;
}

// What every session does at its end, whether it ran its frames or was
// refused; leftAt is the time the session began to end.
void EndSession(std::uint64_t worldStart, std::uint64_t leftAt, PlayerState* player) {
    // GetTime has 10000 units to the second and the rest is dropped: 754321 units add 75 seconds.
    // After a refused entry the time runs from before the handshake.
    PlayTimeSeconds += static_cast<std::int32_t>((GetTime() - worldStart) / 10000);
    MouseInput::ClearEvents();
    MouseInput::ShowCursor(1);
    if (Online()) {
        SendMsg172(0);
    }
    MouseInput::ForceCursorHidden();
    if (player != nullptr) {
        for (int i = 0; i < 3; ++i) {
            player->firstPosition[i] = player->secondPosition[i];
        }
    }
    StopMusic();
    StopLoopSounds();
    ClearPendingAppearance();
    SaveFilterSettings();
    ResetChatEntry();
    DebugLog("Time to Before WldDestroyWorld: %d msecs\n", static_cast<int>((GetTime() - leftAt) / 10));
    IFM_SaveNamePlateOptions();
    SetSceneFog(0.0f, 0.0f);
    // The order goes from the dependent to what it stands on: first the objects, then the world,
    // then the zone data.
    RemoveAllGameObjects();
    TearDownWorld();
    FreeZoneData();
    DestroyPlayScreen();
    ResetCharacterLists();
}

// Leaving after the frames: settings back to user.dat, the reason of a lost
// link, then the common end; 1 for a zone change.
int LeaveWorld(const NetLinkBlock& link, PlayerState* player, std::uint64_t worldStart,
               const SessionViewSettings& settings) {
    // Cleared before anything is taken down, so code that tests it no longer sees a running world.
    InWorld = 0;
    SaveSessionViewSettings(UserSettingsPath().c_str(), settings);
    StopAllSounds();
    StopZoneSounds();
    Client().run.gameState = kStateBackToFrontEnd;
    const std::uint64_t leftAt = GetTime();
    if (player != nullptr) {
        // The object is released while its id is still known; clearing the id then keeps later
        // code from looking up an object that is gone.
        ReleasePlayerObject(player);
        player->ownObjectId = 0;
    }
    // 1 and 2 are the two kinds of lost link that have an error screen. Any other value, such as 0
    // after a normal exit, shows none.
    if (link.connectionLost == 1) {
        ShowErrorScreen(kLinkDeadReason);
    } else if (link.connectionLost == 2) {
        ShowErrorScreen(kClosedByServerReason);
    }
    WorldSession().entering = 0;
    EndSession(worldStart, leftAt, player);
    // The requested region becomes the current one, and the request is cleared so that it cannot
    // end the next session's loop. This path returns early: the chat log stays open, and the
    // archives and animation templates stay loaded for the next zone.
    if (Replies().world.zoneChangeRegion != 0) {
        Client().choice.currentRegion = Replies().world.zoneChangeRegion;
        Replies().world.zoneChangeRegion = 0;
        WorldSession().zoneChange = 1;
        return 1;
    }
    if (IsChatLogOpen()) {
        CloseChatLog();
    }
    WorldSession().zoneChange = 0;
    CloseAllArchives();
    FreeAnimationTemplates();
    for (SlotStatus& slot : Client().choice.slots) {
        slot.status = -1;
    }
    // The name record can still be read here, because the player session is reset only when
    // RunWorldSession returns.
    SaveQuickLoginEntry(UserSettingsPath().c_str(), CharacterName(), Replies().account.loginReplyText,
                        SocketConfig.address, SocketConfig.portInUse, Client().choice.currentRealm,
                        Replies().account.serverNumber);
    return 0;
}

}  // namespace

int RunWorldSession(PlayerState* player) {
    if (!TakeRealmGuard()) {
        return 0;
    }
    PrepareEntry();
    // Its destructor runs on each return below, after LeaveWorld or EndSession has finished with
    // the player's records. A failed realm guard returns before this point and resets nothing.
    const PlayerWorldSession playerSession;
    ResetWorldSessionBlock();
    Client().run.gameState = kStateWorld;
    WorldSession().entryWords[0] = 0;
    WorldSession().entryWords[1] = 0;
    if (Online()) {
        DebugLog("Checking ArenaValid for Region #%d!\n", SessionRegion());
        // Index 0 counts as having no endpoint. This must be tested before RequestPlayerPlace
        // looks up the endpoint table with the index.
        if (CurrentEndpointIndex() == 0) {
            DebugLog("Invalid Arena for Region #%d!\n", SessionRegion());
            return 0;
        }
    }
    CreatePlayScreenPolys(WorldSession().zoneChange);
    ResetCharacterLists();
    MouseInput::ForceCursorVisible();
    if (!Online()) {
        // The world is only entered online: back to the front end with the
        // error screen rather than ending the process.
        Client().run.gameState = kStateBackToFrontEnd;
        DestroyPlayScreen();
        ShowErrorScreen(1);
        return 0;
    }
    NetLinkBlock& link = ServiceLink();
    RequestPlayerPlace(link, player);
    // Read after the waits of RequestPlayerPlace, so a region set while their replies came in is
    // the one that gets loaded.
    const int region = SessionRegion();
    RemoveAllGameObjects();
    FadeOutMusic(kMusicFadeSeconds);
    if (!LoadWorldGrid(region)) {
        ShowZoneLoadError(region);
        return 0;
    }
    // The origin is applied when either value is set, and only once the grid has been loaded.
    if (InstanceValueA != 0 || InstanceValueB != 0) {
        ApplyInstanceOrigin(InstanceValueA, InstanceValueB);
    }
    // EndSession adds to this value, so it has to start from 0 for each world.
    PlayTimeSeconds = 0;
    ResetExperienceTracking();
    PlayEntryMusic(region);
    ClearChatBuffer();
    WorldSession().entering = 1;
    LoadCharacterSlot(Client().choice.lastSlot);
    LoadCharacterLayout();
    // This first value serves only the refusal path; PrepareFrames overwrites it.
    std::uint64_t worldStart = GetTime();
    if (!EnterOnline(link)) {
        const std::uint64_t leftAt = GetTime();
        // A refused entry skips LeaveWorld, since PrepareFrames has not yet created the player's
        // object or read any view settings to save.
        ShowEntryRefusal(link);
        EndSession(worldStart, leftAt, player);
        return 0;
    }
    const SessionViewSettings settings = PrepareFrames(link, player, worldStart);
    RunWorldFrames(link, player, settings.torchMode != 0);
    return LeaveWorld(link, player, worldStart, settings);
}
