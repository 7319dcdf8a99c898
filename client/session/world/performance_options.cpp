/*
 * Settles the performance choices of a session, logs them and turns them into the world options.
 * The results live in one static record, read through SessionPerformance, and in
 * SessionOldRiverFlag. Both hold their final values before the world options are built from them.
 */
#include "client/session/world/performance_options.h"

#include "client/diagnostics/diagnostic_logs.h"
#include "client/diagnostics/system_report.h"
#include "client/session/world/world_options_setup.h"
#include "client/state/client_state.h"
#include "game/state/settings/menu_options.h"
#include "game/world/zones/world_options.h"

namespace {

PerformanceOptions options;

}  // namespace

const PerformanceOptions& SessionPerformance() {
    return options;
}

void ChoosePerformanceOptions() {
    SessionOldRiverFlag = IsOldRiverMode() ? 1 : 0;
    options.oldShadow = IsOldShadowMode() ? 1 : 0;
    options.oldTerrain = IsOldTerrainMode() ? 1 : 0;
    options.tree = MenuOptions().tree;
    options.figureMode = SelectFigureMode();
    // Figure mode 1 overrides the old river mode, so this has to follow SelectFigureMode and come
    // before the flag is logged and handed on.
    if (options.figureMode == 1) {
        SessionOldRiverFlag = 0;
    }
    Client().run.lastFigureMode = static_cast<unsigned char>(options.figureMode);
    // These two are off in each session, whatever the menu says.
    options.skinPrecache = 0;
    options.useArchiveCache = 0;
    DebugLog("PerfOpt: OldRiverFlag = %d\n", SessionOldRiverFlag);
    DebugLog("PerfOpt: OldShadowFlag = %d\n", options.oldShadow);
    DebugLog("PerfOpt: SkinPrecacheFlag = %d\n", options.skinPrecache);
    DebugLog("PerfOpt: UseArchiveCache= %d\n", options.useArchiveCache);
    DebugLog("PerfOpt: TreeFlag = %d\n", options.tree);
    DebugLog("PerfOpt: OldTerrainFlag = %d\n", options.oldTerrain);
    // The result for feature 0 serves the terrain, first water and shadow lines, and the world
    // options below.
    const int shaders = IsFeatureSupported(0) ? 1 : 0;
    DebugLog("Support: Terrain = %d\n", shaders);
    DebugLog("Support: Water1 = %d\n", shaders);
    DebugLog("Support: Water2 = %d\n", IsFeatureSupported(1) ? 1 : 0);
    DebugLog("Support: Shadows = %d\n", shaders);
    DebugLog("Support: HwFig = %d\n", IsFeatureSupported(4) ? 1 : 0);
    CurrentWorldOptions() = WorldOptionsFor({options, SessionOldRiverFlag, MenuOptions(), shaders == 1});
}
