#include "client/startup/interface_links.h"

#include <cstring>

#include "client/diagnostics/diagnostic_logs.h"
#include "client/main_loop/main_window.h"
#include "client/messages/action_messages.h"
#include "client/messages/interface_messages.h"
#include "client/state/service_flags.h"
#include "client/startup/window_action_links.h"
#include "game/figures/plates/name_plates.h"
#include "game/state/player/player_records.h"
#include "game/state/settings/menu_options.h"
#include "game/render/setup/render_globals.h"
#include "game/world/session/play_screen.h"
#include "game/world/status/status_display.h"
#include "ui/manager/calls/ifm_layout.h"
#include "ui/manager/calls/ifm_life.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/options/client_option_flags.h"
#include "ui/windows/window_registry.h"

namespace {

const char* PlayerCharacterName() {
    const PlayerNameRecord* names = Player().name;
    return names != nullptr ? names->name : "";
}

void CreateInterface() {
    InterfaceStart start;
    start.characterName = PlayerCharacterName();
    start.serverNumber = ServerNumber;
    start.applyChatBuffers = true;
    start.skinSet = MenuOptions().skin;
    start.camera = gpActiveCamera;
    start.mainWindow = MainWindowHandle;
    IFM_Create(start);
}

}  // namespace

void ConnectInterfaceHooks() {
    RegisterGameWindows();
    ConnectWindowActions();
    ManagerHooks manager;
    manager.criticalLog = [](const char* line) { CriticalLog("%s", line); };
    manager.sendTypedLine = [](const char* line, int) {
        SendTextCommand(line, static_cast<int>(std::strlen(line)), 0, 0);
    };
    manager.serverNumber = [] { return static_cast<int>(ServerNumber); };
    SetManagerHooks(manager);
    SetPlayScreenHooks({CreateInterface, IFM_Destroy});

    NamePlateOptionHooks plates;
    plates.getVisibility = NamePlatesFilter;
    plates.setVisibility = [](int mask) {
        NamePlatesSetFilter(kPlateFilterAll, false);
        NamePlatesSetFilter(mask, true);
    };
    plates.getColoring = NamePlatesStyle;
    plates.setColoring = [](bool on) { NamePlatesSetStyle(on ? 1 : 0); };
    SetNamePlateOptionHooks(plates);

    ClientOptionHooks options;
    options.sendEffectsFlag = SendMsg220;
    SetClientOptionHooks(options);

    StatusDisplayCalls status;
    status.setStatusValue = IFM_SetSummaryValue;
    status.setCharacterName = IFM_SetSummaryTitle;
    status.setTargetName = [](int band, const char* text) { IFM_SetSummaryTargetName(band, text); };
    status.setProgressValue = IFM_SetProgressValue;
    status.setThreeValues = IFM_SetThreeValues;
    status.setCompassAngle = IFM_SetCompassHeading;
    status.refreshWindow = IFM_RefreshWindow;
    status.frameUpdate = IFM_UpdateInterface;
    SetStatusDisplayCalls(status);
}
