/*
 * Brings the client up in a fixed order, hands control to ClientMain for the run, then releases
 * the keyboard, system settings, instance slot and engine. Texts and logs come first; the window
 * class, the windowed setting and the instance check precede the windows, which the renderer,
 * hooks and keyboard then use. Window handles and run flags are shared through accessors such as
 * MainWindow() and Client(). The early exits return 0, and the system settings are touched only
 * after the last of them.
 */
#include "client/startup/client_startup.h"

#include <cstdlib>
#include <memory>

#include "client/diagnostics/crash_record.h"
#include "client/diagnostics/diagnostic_logs.h"
#include "client/guard/instance_guard.h"
#include "client/main_loop/client_main.h"
#include "client/main_loop/main_window.h"
#include "client/messages/target_messages.h"
#include "client/net/net_link.h"
#include "client/startup/auto_close.h"
#include "client/startup/chat_links.h"
#include "client/startup/interface_links.h"
#include "client/startup/item_list_links.h"
#include "client/startup/player_links.h"
#include "client/startup/render_links.h"
#include "client/startup/selection_links.h"
#include "client/startup/slot_source_links.h"
#include "client/startup/sound_links.h"
#include "client/startup/user_settings.h"
#include "client/state/client_state.h"
#include "client/state/object_state.h"
#include "engine/start/ni_engine_start.h"
#include "game/figures/objects/object_animation_update.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/mouse_input.h"
#include "game/render/setup/render_setup.h"
#include "game/world/log_hooks.h"
#include "game/world/session/loading_progress.h"
#include "game/world/session/world_build.h"
#include "game/world/terrain/ground_target_marker.h"
#include "game/world/tables/creature_tables.h"
#include "game/world/tables/world_state.h"
#include "platform/net/winsock.h"
#include "platform/system/clock.h"
#include "platform/window/message_box.h"
#include "platform/window/system_parameters.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "ui/framework/widgets/text/chat_control.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/pregame/text/pregame_texts.h"
#include "ui/windows/frontier/keep_list.h"
#include "ui/windows/frontier/keep_messages.h"
#include "ui/windows/tooltips/name_tables.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "util/string_table.h"
#include "util/system/system_info.h"
#include "util/time/clock.h"

namespace {

constexpr const char* kStartupFailedTitle = "Brenmor Startup Failed";
constexpr const char* kInstancesTitle = "Multiple Instances Running";

// The settings switched off for the run and put back at its end.
struct SavedSystemSettings {
    UINT mouseTrails = 0;
    BOOL screenSaverActive = 0;
    FILTERKEYS filterKeys;
    STICKYKEYS stickyKeys;
};

// Reads each setting into saved before changing it, so that RestoreSettings can put the same
// values back. The final argument 0 applies a change to the running system without writing it to
// the user's profile.
void SaveAndSwitchOffSettings(SavedSystemSettings& saved) {
    SystemParametersInfo(SPI_GETMOUSETRAILS, 0, &saved.mouseTrails, 0);
    // Values 0 and 1 both mean that trails are already off, so only 2 and above need the call.
    if (saved.mouseTrails > 1) SystemParametersInfo(SPI_SETMOUSETRAILS, 0, nullptr, 0);
    SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &saved.screenSaverActive, 0);
    SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0);
    // cbSize must be filled in before the call, because SystemParametersInfo uses it to recognise
    // the structure.
    saved.filterKeys.cbSize = 24;
    SystemParametersInfo(SPI_GETFILTERKEYS, 24, &saved.filterKeys, 0);
    FILTERKEYS filterOff;
    filterOff.cbSize = 24;
    SystemParametersInfo(SPI_SETFILTERKEYS, 24, &filterOff, 0);
    saved.stickyKeys.cbSize = 8;
    SystemParametersInfo(SPI_GETSTICKYKEYS, 8, &saved.stickyKeys, 0);
    STICKYKEYS stickyOff;
    stickyOff.cbSize = 8;
    SystemParametersInfo(SPI_SETSTICKYKEYS, 8, &stickyOff, 0);
}

// Expects the structure that SaveAndSwitchOffSettings filled; the cbSize values set there are
// still needed by the two key calls here.
void RestoreSettings(SavedSystemSettings& saved) {
    SystemParametersInfo(SPI_SETMOUSETRAILS, saved.mouseTrails, nullptr, 0);
    SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, static_cast<UINT>(saved.screenSaverActive), nullptr, 0);
    SystemParametersInfo(SPI_SETFILTERKEYS, 24, &saved.filterKeys, 0);
    SystemParametersInfo(SPI_SETSTICKYKEYS, 8, &saved.stickyKeys, 0);
}

// Has the plain signature std::atexit needs, so it also runs when the process ends through exit()
// and ClientStartup never gets control back.
void ClearFocusAtExit() { MainWindow().focus = 0; }

// Asks the instance guard; false after the box of a refusal.
bool TakeInstanceSlot() {
    // AcquireInstanceSlot sets this to non-zero when the slot it grants makes this the second
    // running client; that case needs the player's consent below.
    unsigned char second = 0;
    int result = AcquireInstanceSlot(GetPhysicalMemoryMB(), &second);
    const char* refusal = nullptr;
    // Results 1, 4 and 0 are refusals, each with its own text. With any other result refusal stays
    // null and start-up goes on.
    if (result == 1) {
        refusal =
            "You may only run two instances of Embervale.\nIf you are not already running two instances\n"
            "you may need to reboot your computer.\n";
    } else if (result == 4) {
        refusal =
            "You must have at least 512MB of memory to\nrun two instances of Embervale.\nIf you are not already "
            "running two instances\nyou may need to reboot your computer.\n";
    } else if (result == 0) {
        refusal =
            "Embervale is already running.\nIf you are not currently running the game\nyou may need to reboot your "
            "computer.\n";
    }
    if (refusal != nullptr) {
        MessageBox(nullptr, refusal, kInstancesTitle, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (second == 0) return true;
    const char* title = kInstancesTitle;
    const char* text =
        "Running two instances of Embervale at once is an UNSUPPORTED feature.\n\nThis will not work correctly on "
        "some systems, and is not supported by Vantor Tech Support.\n\nProceed?";
    // Language 0 shows the literals as they stand; any other language passes both through
    // GetGameText. The refusal box above is shown untranslated in every language.
    if (Client().run.languageId != 0) {
        title = GetGameText(title, 2047);
        text = GetGameText(text, 2048);
    }
    if (MessageBox(nullptr, text, title, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // The slot is already held at this point, so declining has to give it back before start-up
        // stops.
        ReleaseInstanceSlot();
        return false;
    }
    Client().run.secondInstance = 1;
    return true;
}

// Creates the main window and, in windowed mode, its child render window;
// the link's sockets post their notices to the main window.
bool CreateMainWindows(NetLinkBlock& link, void* instance, int show) {
    (void)instance;
    DWORD style = WS_POPUP;
    int width = 1024;
    int height = 768;
    WorldStart().terrainOptionSwitch = 1;
    if (Client().run.windowedMode != 0) {
        style = 0xCA0000;
        // AdjustWindowRect grows the rectangle outwards from a client area of 1024 by 768, so left
        // and top can turn negative. The size is therefore a difference: with a 3-pixel border,
        // left -3 and right 1027 give a width of 1030.
        RECT rect{0, 0, 1024, 768};
        AdjustWindowRect(&rect, style, false);
        width = static_cast<int>(rect.right - rect.left);
        height = static_cast<int>(rect.bottom - rect.top);
    }
    InitTimer();
    MainWindowHandles& handles = MainWindow();
    MainWindowHandle = CreateWindowEx(0, kMainWindowClass, kMainWindowCaption, style, 0, 0, width, height, nullptr,
                                        nullptr);
    if (MainWindowHandle == nullptr) return false;
    link.noticeWindow = MainWindowHandle;
    // Full screen draws straight into the main window; in windowed mode the child created next
    // replaces this handle.
    handles.renderWindow = MainWindowHandle;
    if (Client().run.windowedMode != 0)
        handles.renderWindow =
            CreateWindowEx(0, kMainWindowClass, "", 0x50000000, 0, 0, 1024, 768, MainWindowHandle, nullptr);
    handles.inputWindow = MainWindowHandle;
    // Despite its name this holds the child window in windowed mode, so it must be set after
    // renderWindow has its final value.
    handles.rendererMainWindow = handles.renderWindow;
    SetMouseWindow(MainWindowHandle);

    NiStartEngine();
    LoadPsapi();
    ShowWindow(MainWindowHandle, show);
    UpdateWindow(MainWindowHandle);
    // In windowed mode these are the outer sizes with frame and caption, not the 1024 by 768
    // drawing area.
    handles.screenWidth = width;
    handles.screenHeight = height;
    return true;
}

}  // namespace

int ClientStartup(void* instance, char* commandLine, int show) {
    auto strings = std::make_unique<StringTable>(1024, 3000);
    strings->Load(GetFolderPath(kInstallFolder, "language\\game_strings.dat"));
    SetGameStringTable(strings.get());
    // Declared after strings and so destroyed before it: on every return path the global table
    // pointer is cleared first and the table freed second. Swapping the two declarations would
    // leave the pointer dangling for a moment.
    struct StringTableRelease {
        ~StringTableRelease() { SetGameStringTable(nullptr); }
    } releaseStrings;

    // The language number is read ahead of the key names, localized texts and name tables built
    // below, and TakeInstanceSlot later picks its wording by it.
    IniGetInt(GetFolderPath(kInstallFolder, "main.dat"), "files", "language", &Client().run.languageId, 0, false);
    ChatControl::SetLanguageNumber(Client().run.languageId);
    BuildKeyNames();
    LoadLocalizedTexts();
    BuildNameTables();

    if (!OpenDebugLog()) {
        MessageBox(nullptr, "Could not write to debug.log.", kStartupFailedTitle, MB_OK);
        return 0;
    }
    DebugLog("Log File Started.\n");
    if (!OpenCriticalLog()) {
        MessageBox(nullptr, "Could not write to critical.log.", kStartupFailedTitle, MB_OK);
        return 0;
    }
    DebugLog("Critical Log File Started.\n");
    // The world code hands over finished lines. Passing them through "%s" keeps a percent sign in
    // a line from being read as a format.
    SetWorldLogWriters([](const char* line) { DebugLog("%s", line); },
                       [](const char* line) { CriticalLog("%s", line); });
    SetClientErrorReporter(ReportClientError);
    SetLoadingProgressWriter(Pregame_UpdateLoadingScreen);
    // The hook has to return a value, so the lambda reports 1 after sending the point.
    SetGroundPointSender([](float x, float y, float z) {
        SendMsg236(x, y, z);
        return 1;
    });
    SetActionStateSetter(SetObjectActionState);
    SetPendingKeepBuilder([](float seconds, int forced) { FrontierKeepList().BuildPendingKeeps(seconds, forced != 0); });
    SetKeepCellUnloader([](int cellX, int cellY) { FrontierKeepList().UnloadKeepsInCell(cellX, cellY); });
    SetKeepSceneReleaser([] { FrontierKeepList().ReleaseKeepScenes(); });

    PrepareUserSettings();
    // Both the main window and the windowed-mode child are created from this class, so it must be
    // registered before CreateMainWindows, and MainWndProc receives the messages of both.
    WNDCLASS windowClass;
    windowClass.style = kMainWindowClassStyle;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.lpszClassName = kMainWindowClass;
    RegisterClass(windowClass);
    winsock::WSADATA socketsData;
    winsock::WSAStartup(0x0101, &socketsData);
    // Must be known before CreateMainWindows, which chooses the window style, the outer size and
    // the child window by it. Zero means a borderless popup.
    IniGetInt(UserSettingsPath().c_str(), "main", "windowed", &Client().run.windowedMode, 0, false);

    // Asked before any window exists, so a refused start shows only its message box.
    if (!TakeInstanceSlot()) return 0;
    if (!CreateMainWindows(ServiceLink(), instance, show)) return 0;
    // The render hooks are in place before InitRender runs, whose 1024 by 768 matches the drawing
    // area made above.
    ConnectRenderHooks();
    if (!InitRender(1024, 768, 16)) return 0;
    ConnectPlayerHooks();
    ConnectInterfaceHooks();
    ConnectSlotSources();
    ConnectSelectionLinks();
    ConnectItemLists();
    ConnectChatHooks();
    ConnectSoundHooks();
    // Needs the finished main window, since the handle is stored now and used only when the timer
    // fires.
    StartAutoCloseTimer(MainWindowHandle);

    CreateDirectInput();
    CreateKeyboardDevice(MainWindowHandle, 0, 1, 0, 1);
    MouseInput::SetCaptureMode(1);
    // The cursor starts in the middle of the client area: 1024 by 768 gives 512, 384.
    RECT client;
    GetClientRect(MainWindowHandle, &client);
    MouseInput::SetCursorClientPos(static_cast<int>(client.right) / 2, static_cast<int>(client.bottom) / 2);
    MouseInput::ShowCursor(0);
    Sleep(300);

    // Lives on this stack frame for the whole of ClientMain, and holds the only copy of the user's
    // settings until RestoreSettings. An early return added below this point would have to restore
    // them too.
    SavedSystemSettings saved;
    SaveAndSwitchOffSettings(saved);
    std::atexit(ClearFocusAtExit);

    // The whole game session happens inside this call; the lines after it are shutdown.
    ClientMain(commandLine);

    ReleaseKeyboardDevice();
    RestoreSettings(saved);
    ReleaseInstanceSlot();
    UnloadPsapi();
    NiStopEngine();
    return 1;
}
