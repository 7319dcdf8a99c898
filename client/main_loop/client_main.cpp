/*
 * Runs the client from start to exit. ClientMain calls Prepare to load settings, sound, tables and
 * the session, then RunOuterLoop, and finally ClientShutdown. The outer loop shows the front end,
 * which returns the next state; the inner loop runs the states, each choosing its successor, until
 * the number is no longer positive or an exit is requested. The loops are steered by gameState and
 * the flags in Client().run, by the connection flag of the shared link block and by the done flag
 * the outer loop hands to the inner one.
 */
#include "client/main_loop/client_main.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "client/diagnostics/crash_handler.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/diagnostics/system_report.h"
#include "client/guard/instance_guard.h"
#include "client/main_loop/command_line.h"
#include "client/main_loop/display_switch.h"
#include "client/main_loop/floor_links.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/player_reset.h"
#include "client/main_loop/service_states.h"
#include "client/main_loop/socket_config.h"
#include "client/messages/character_messages.h"
#include "client/messages/connection_messages.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key.h"
#include "client/net/service_key_setting.h"
#include "client/net/stream_cipher.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/session/debug_commands.h"
#include "client/session/login_sequence.h"
#include "client/session/window_timers.h"
#include "client/session/world/zone_announcements.h"
#include "client/handlers/objects/player_figure_view.h"
#include "client/session/world_session.h"
#include "client/state/client_state.h"
#include "client/state/client_version.h"
#include "client/state/installed_content.h"
#include "client/state/service_replies.h"
#include "client/state/session_table.h"
#include "game/figures/tables/figure_tables.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "game/state/player/player_session.h"
#include "game/state/settings/character_versions.h"
#include "util/text/code_page.h"
#include "game/state/settings/menu_options.h"
#include "game/play/setup/play_start.h"
#include "game/state/table/game_object_table.h"
#include "game/render/lights/world_clear.h"
#include "game/render/setup/render_setup.h"
#include "game/render/textures/archive_cache.h"
#include "game/render/textures/texture_palettes.h"
#include "game/world/session/world_session_hooks.h"
#include "game/world/tables/creature_tables.h"
#include "game/world/tables/figure_maps.h"
#include "game/world/tables/game_tables.h"
#include "game/world/tables/world_state.h"
#include "game/world/tables/world_tables.h"
#include "platform/file/file_system.h"
#include "platform/runtime/crt_rand.h"
#include "platform/system/clock.h"
#include "platform/window/cursor.h"
#include "platform/window/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_timer.h"
#include "sound/system/sound_system.h"
#include "ui/framework/fonts/on_screen_messages.h"
#include "ui/framework/fonts/overhead_font.h"
#include "ui/framework/fonts/overhead_glyphs.h"
#include "ui/framework/ime/ime_support.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/manager/calls/ifm_input.h"
#include "client/session/pregame/creation_loop.h"
#include "client/session/pregame/front_end.h"
#include "ui/pregame/figures/figure_conversion.h"
#include "ui/pregame/figures/race_model_tables.h"
#include "ui/pregame/frame/pregame_input.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/pregame/settings/stored_settings.h"
#include "ui/windows/chat/chat_log.h"
#include "ui/windows/chat/chat_output.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/system/system_info.h"
#include "util/text/bounded_text.h"
#include "util/time/clock.h"

namespace {

// The figure options of user.dat.
struct FigureOptions {
    int deleteGeoAfterPacking = 0;
    int forceLodTextures = 0;
    bool delayedSkins = false;
};
FigureOptions g_figureOptions;


int ReadUserInt(const char* section, const char* key, int defaultValue) {
    // The value starts as the default, so the default is returned even if the read leaves it
    // untouched.
    int value = defaultValue;
    IniGetInt(UserSettingsPath().c_str(), section, key, &value, defaultValue, false);
    return value;
}

// The number is stored in each case but drawn on request: of the stages set during start-up, just
// 10 and 80 redraw the login screen.
void SetProgress(int percent, bool draw) {
    Client().run.loadingProgress = static_cast<std::int16_t>(percent);
    if (draw) Pregame_UpdateLoginScreen(Client().run.loadingProgress);
}

// The clock counts tenths of a millisecond, so a difference of 25000 is 2500 ms.
int ElapsedMs(std::uint64_t since) { return static_cast<int>((GetTime() - since) / 10); }

void WriteVersionLines() {
    DebugLog("Version Loaded: %d.%d%d\n", ClientVersion()[1], ClientVersion()[2], ClientVersion()[3]);
    DebugLog("Client Version:  [ftest1231] - 10:29AM on Jul.27.2007\n");
    DebugLog("Physical System Memory Approx: %dMB\n", GetPhysicalMemoryMB());
    DebugLog("Housing Installed = %d\n", IsHousingDataPresent(false) ? 1 : 0);
    DebugLog("Marchfall Installed = %d\n", IsMarchfallInstalled() ? 1 : 0);
    // With both zone sets missing, this first test decides the line that is logged.
    if (InstalledContent().zoneSetBMissing != 0)
        DebugLog("Client Type: Skellmoor (Sundrift Content)\n");
    else if (InstalledContent().zoneSetAMissing != 0)
        DebugLog("Client Type: Skellmoor (Nerewyn Content)\n");
    else
        DebugLog("Client Type: Skellmoor\n");
}

void StartSound() {
    std::uint64_t start = GetTime();
    if (ReadUserInt("main", "sound", 1) != 0) {
        if (InitSoundSystem()) {
            DebugLog("Sound system: on.\n");
        } else {
            DebugLog("InitSoundSystem failed.\n");
            // A sound failure does not end the start-up: the player confirms the box and loading
            // goes on without sound.
            MessageBox(MainWindowHandle, "Sound Error\nCould not initialize sound\nTurning off sound drivers.",
                       "Sound Initialization Error", MB_OK);
        }
    } else {
        DebugLog("Sound system: off.\n");
    }
    DebugLog("Time to load sounds: %d\n", ElapsedMs(start));
}

void ReadFigureOptions() {
    // This resets the whole record, including the two options LoadGameData fills in, so it has to
    // run before LoadGameData. Without feature 4 the cleared values stay in force.
    g_figureOptions = FigureOptions{};
    ClearCharacterVersions();
    if (!IsFeatureSupported(4)) return;
    SetSkellmoorFigures(ReadUserInt("main", "SkellmoorFigures", 1));
    for (int race = 0; race < kCharacterVersionRaces; ++race) {
        for (int gender = 0; gender < 2; ++gender) {
            char key[16];
            // Each race and gender pair has its own key: race 3 with gender 1 reads "3-1" in
            // [character_version], and a missing key counts as version 1.
            FormatBounded(key, sizeof key, "%d-%d", race, gender);
            SetCharacterVersion(race, gender, ReadUserInt("character_version", key, 1));
        }
    }
    // The horse has one version in a row of its own, outside the race loop and with gender fixed
    // at 0.
    SetCharacterVersion(kHorseVersionRow, 0, ReadUserInt("character_version", "500-0", 1));
    g_figureOptions.deleteGeoAfterPacking = ReadUserInt("main", "DeleteGeoAfterPacking", 1);
    SetCombineBodyParts(ReadUserInt("main", "CombineBodyParts", 1) == 1);
}

// Loads the tables for figures, animations, creatures and key bindings, and moves the progress
// from 17 to 53 on the way. It expects the user settings to be readable and the window to exist.
void LoadGameData() {
    std::uint64_t start = GetTime();
    g_figureOptions.forceLodTextures = ReadUserInt("main", "forcelodtextures", 0);
    CreateTexturePalettes();
    // Read before WldLoadFigureSkins, which takes the choice as its argument.
    g_figureOptions.delayedSkins = ReadUserInt("main", "delayskinloading", 1) == 1;
    LoadAnimNodes(GetFolderPath(4, "animnode.dat"));
    ArchiveCacheInit();
    WldLoadAnimations();
    LoadAnimationTables();
    LoadEmoteTable();
    WldLoadFigureSkins(g_figureOptions.delayedSkins);
    SetProgress(19, false);
    WldLoadGameTables();
    SetProgress(35, false);
    WldLoadHair();
    WldLoadPatterns();
    WldLoadInsignia();
    DebugLog("Time to WldLoadInitialStuff: %d msecs\n", ElapsedMs(start));
    CreateWorldEffectTimer();
    SetProgress(36, false);
    // A failure here does not stop the remaining loads. It sets the flag that keeps RunOuterLoop
    // from starting its first pass, so the client goes straight to shutdown.
    if (!LoadCreatureTables(false)) Client().run.startupFailed = 1;
    SetProgress(53, false);
    // The table holds kModelsPerRace entries for each race in a row, so race x kModelsPerRace is
    // the first entry of that race; race 0 starts at entry 0.
    SetPlayerModelSource([](int race, int gender) { return ModelTableEntry(gender, race * kModelsPerRace); });
    LoadFig3MapAndParts();
    LoadFig3Tables();
    LoadFigureConversionTables();
    LoadKeyBindings();
    int forceIme = ReadUserInt("main", "ForceIME", 0);
    if (ImeActive != 0) SetForceIme(MainWindowHandle, forceIme);
    DebugLog("Tiles and Overlays Loaded.\n");
}

// Brings the client from an empty process to the point where the front end can open. The order
// matters: player records, the version, the command line and the login screen are each used by
// steps further down.
void Prepare(NetLinkBlock& link, char* commandLine) {
    CrtSrand(static_cast<unsigned>(std::time(nullptr)));
    CreatePlayerRecords();
    InitPacketCrypto();
    const std::string mainFile = GetFolderPath(kInstallFolder, "main.dat");
    // The link block owns the key from here on; ClientShutdown releases it.
    link.serviceKey.reset(ImportConfiguredServiceKey(mainFile.c_str()));
    InitGameObjectTable();
    LoadCodePageSettings();
    FrameTime = GetTime();
    // Seeds the generator a second time, now from the frame clock, which replaces the sequence
    // started from the calendar time above.
    CrtSrand(static_cast<unsigned>(FrameTime));
    // Must come before WriteVersionLines, which logs these numbers.
    SetClientVersion();
    WriteVersionLines();
    if (!PathExists("main.dat")) {
        MessageBox(MainWindowHandle,
                   "Could not find Brenmor component files\nCheck to make sure you are running the\n"
                   "game from the installation directory.",
                   "Initialization Error", MB_OK);
        DestroyWindow(MainWindowHandle);
    }
    DebugCommandMode = 0;
    DebugCommandValue = 0;
    // Parsed before ReadSocketConfig, where values from the command line take precedence over
    // main.dat, and before the login screen asks whether a login was given.
    ParseCommandLine(commandLine);
    ReadSocketConfig();
    SetProgress(0, false);
    SetPregameContentFlags(InstalledContent().zoneSetAMissing != 0 || InstalledContent().zoneSetBMissing != 0,
                           InstalledContent().tutorialPresent != 0);
    CreateLoginScreenFromSettings(CommandLineLoginGiven() ? 1 : 0);
    // The first progress that is drawn, as the login screen has just been created.
    SetProgress(10, true);
    StartSound();
    SetProgress(17, false);
    LoadMenuOptions();
    ApplyStoredSettings();
    PlayMusicByName("mp3_Title", 1.0f, true);
    WorldStart().housingStartFlag = 0;
    WorldStart().worldStartFlag = 0;
    LoadClientOptions();
    ReadFigureOptions();
    LoadGameData();
    SetOverheadFontMode(ReadUserInt("main", "ClassicNameFont", 1) != 0, MultibyteEnabled != 0);
    // The world session reaches the name font, the player figure and the overhead texts through
    // these callbacks. The lambdas capture nothing and read MultibyteEnabled and the session
    // records when called, so later changes take effect.
    WorldSessionHooks worldHooks;
    worldHooks.setNameFont = [](bool classic) { SetOverheadFontMode(classic, MultibyteEnabled != 0); };
    worldHooks.refreshPlayerFigure = [] { RefreshPlayerFigureState(Session().records.state); };
    worldHooks.createOverheadFonts = CreateZoneAnnouncements;
    worldHooks.freeOverheadFonts = FreeZoneAnnouncements;
    worldHooks.updateOverheadTexts = UpdateOnScreenMessages;
    worldHooks.rebuildOverheadGlyphs = UploadOverheadGlyphs;
    SetWorldSessionHooks(worldHooks);
    ResetPlayerState(Session().records.state);
    ConnectedMode = ConnectionMode;
    ClearMessages();
    ClearSessionTable();
    ClearServerEndpoints();
    ResetSlotStatuses();
    // -1 means that no slot was stored from an earlier run.
    Client().choice.lastSlot = ReadUserInt("main", "last_slot", -1);
    SetProgress(80, true);
    Client().run.gameState = kStateFrontEnd;
}

// One raised flag is enough. The inner loop asks after each state, so a state has to return before
// the request takes effect.
bool ExitRequested(const NetLinkBlock& link) {
    const ClientRun& run = Client().run;
    return InactivityState != 0 || link.connectionLost != 0 || run.quitRequested != 0 || run.startupFailed != 0 ||
           run.abortToQuit != 0;
}

// Runs the states until one goes back to the front end; false ends the loop.
void RunInnerLoop(NetLinkBlock& link, bool& done) {
    CharacterChoice& chosen = Client().choice;
    ClientRun& run = Client().run;
    while (run.gameState > 0) {
        switch (run.gameState) {
            case kStateWorld: {
                PurgeTextureDeviceData();
                if (!SetWorldDisplay()) {
                    done = true;
                    run.gameState = kStateQuit;
                }
                int result = 0;
                // Result 1 starts another world session at once, without leaving the world
                // display; another result becomes the next state.
                do {
                    result = RunWorldSession(Session().records.state);
                } while (result == 1);
                if (!SetFrontEndDisplay()) done = true;
                run.gameState = result;
                break;
            }
            case kStateJoin: run.gameState = JoinWorld(Session().records.state); break;
            case kStateConnect:
                // A return of 0 ends the client once this state is finished. In both cases the
                // login screen is destroyed and ConnectedMode takes over the mode that
                // ConnectToService left.
                if (ConnectToService(Session().records.state, 1) == 0) done = true;
                run.gameState = kStateFrontEnd;
                ConnectedMode = ConnectionMode;
                Pregame_DestroyLoginScreen();
                break;
            case kStateDisconnect:
                DisconnectFromService();
                run.gameState = kStateFrontEnd;
                break;
            // These two states have no work of their own and lead straight back to the front end.
            case 6:
            case 8: run.gameState = kStateFrontEnd; break;
            case kStateCharacterSelect:
                if (ConnectionMode == kConnectionOnline) {
                    SendMsg16(0);
                    // Character creation opens after a session id has arrived; if the wait fails,
                    // the second call is not made. Just a result of -1 from creation drops the
                    // chosen realm and resets the slot statuses, while the other outcomes keep the
                    // choice.
                    if (WaitForSessionId(link, Replies().login) &&
                        EnterCharacterCreation(chosen.lastSlot, chosen.currentRealm) == -1) {
                        chosen.currentRealm = 0;
                        done = false;
                        ResetSlotStatuses();
                    }
                    run.gameState = kStateFrontEnd;
                    // Sent even when the wait for the session id failed, so each message 16 of
                    // this state is followed by a 172.
                    SendMsg172(0);
                } else {
                    EnterCharacterCreation(chosen.lastSlot, chosen.currentRealm);
                    run.gameState = kStateFrontEnd;
                }
                break;
            case kStateQuitRequest:
                done = true;
                run.gameState = kStateQuit;
                break;
            default: break;
        }
        // Comes before the exit test, so the sounds of a state also end when the loop is left
        // early.
        StopAllSounds();
        // An exit request overrides the next state the switch has just chosen.
        if (ExitRequested(link)) {
            run.gameState = kStateBackToFrontEnd;
            done = true;
            return;
        }
        // Tested after the switch, so a state that ends in the wait state has it handled in the
        // same pass.
        if (run.gameState == kStateWait) {
            WaitStateLoop();
            run.gameState = kStateFrontEnd;
        }
    }
}

void RunOuterLoop(NetLinkBlock& link) {
    const CharacterChoice& chosen = Client().choice;
    ClientRun& run = Client().run;
    bool done = false;
    // done is set by the states themselves; the other three conditions can be raised from
    // elsewhere during a pass and are seen when the next one begins.
    while (run.startupFailed == 0 && !done && link.connectionLost == 0 && run.quitMessageSeen == 0) {
        ClearMessages();
        ClearSessionTable();
        // The front end needs a visible, unconfined cursor, and the state before it may have
        // hidden or clipped it.
        MouseInput::ForceCursorVisible();
        ClipCursor(nullptr);
        if (ConnectionMode == kConnectionOnline) {
            SendMsg16(0);
            // Without a session id the front end cannot go on online: the error screen is shown
            // and the loop ends.
            if (!WaitForSessionId(link, Replies().login)) {
                ShowErrorScreen(1);
                break;
            }
            // The slots are requested when a realm is chosen and slot 0 still has status -1, so a
            // list already received is not asked for again.
            if (chosen.currentRealm != 0 && chosen.slots[0].status == -1) SendSlotRequest(chosen.currentRealm);
        }
        PlayMusicByName("mp3_Title", 1.0f, true);
        run.gameState = RunFrontEndStep();
        if (ConnectionMode == kConnectionOnline) SendMsg172(0);
        // A negative state ends the client, 0 shows the front end again, and a positive one is run
        // by the inner loop.
        if (run.gameState < 0) {
            done = true;
            continue;
        }
        if (run.gameState == 0) continue;
        MouseInput::ForceCursorHidden();
        RunInnerLoop(link, done);
    }
}

}  // namespace

int ClientMain(char* commandLine) {
    ConnectClientFloors();
    NetLinkBlock& link = ServiceLink();
    {
        // The pre-game screens live while the renderer runs: they are gone
        // before ClientShutdown ends it.
        const PregameScreens screens;
        Prepare(link, commandLine);
        RunOuterLoop(link);
    }
    ReleaseTexturePalettes();
    Client().run.gameState = kStateQuit;
    MouseInput::ForceCursorHidden();
    ReleaseInstanceSlot();
    InstallCrashFilter();
    ClientShutdown();
    // Freed after ClientShutdown, which still removes the objects from this table.
    FreeGameObjectTable();
    PostMessage(MainWindowHandle, WM_CLOSE, 0, 0);
    ClearMessages();
    return 1;
}

// Takes the client down in dependency order: timers and music, objects, world and zone data, then
// the leave exchange with the service, and after it sound, tables, renderer and keys.
int ClientShutdown() {
    LoginExchange& exchange = Replies().login;
    if (IsChatLogOpen()) CloseChatLog();
    ClearMessages();
    KillTimer(MainWindowHandle, 10);
    KillTimer(MainWindowHandle, 15);
    StopMusic();
    RemoveAllGameObjects();
    TearDownWorld();
    FreeZoneData();
    ClearMessages();
    // Just a logged-in client says goodbye. The leave message gets a second before the sockets are
    // asked to close, and the closing gets another, so this exit takes at least two seconds.
    // Clearing loginAccepted keeps a repeated call from leaving twice.
    if (exchange.loginAccepted != 0) {
        SendLeave();
        ClearMessages();
        Sleep(1000);
        RequestUdpClose();
        RequestTcpClose();
        ClearMessages();
        exchange.loginAccepted = 0;
        Sleep(1000);
        ClearMessages();
    }
    ShutdownSoundSystem();
    FreePlayerRecords();
    FreeOverheadFont();
    WldFreeGameTables();
    ArchiveCacheShutdown();
    DestroySceneRoot();
    DestroyWorldEffectTimer();
    // The scene root and the effect timer are gone by now; the renderer goes after them.
    DestroyRenderer();
    NetLinkBlock& link = ServiceLink();
    // Cipher and key are released after the leave exchange, once both sockets have been asked to
    // close.
    link.streamCipher.reset();
    link.serviceKey.reset();
    ForgetCommandLinePassword();
    // Closed near the end so that the steps above can still write to the logs.
    CloseLogs();
    FreePlayerStats();
    return 1;
}
