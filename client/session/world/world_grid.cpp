/*
 * Loads a region's world behind the loading screen and takes it down again. The world session
 * calls LoadWorldGrid at entry, shows ShowZoneLoadError when that returns false, and reaches
 * TearDownWorld through its common end.
 */
#include "client/session/world_session.h"

#include "client/diagnostics/diagnostic_logs.h"
#include "client/main_loop/main_window.h"
#include "client/session/login_sequence.h"
#include "client/state/client_state.h"
#include "game/play/update/view_warm_up.h"
#include "game/play/update/weather_warm_up.h"
#include "game/render/lights/world_clear.h"
#include "game/world/session/world_build.h"
#include "game/world/session/zone_entry.h"
#include "game/world/zones/region_zones.h"
#include "platform/system/clock.h"
#include "sound/system/sound_system.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/windows/frontier/keep_messages.h"
#include "ui/windows/frontier/keep_list.h"
#include "util/time/clock.h"

std::int32_t LastTearDownMs = 0;

namespace {

constexpr int kZoneLoadErrorReason = 14;

int MillisecondsSince(std::uint64_t start) {
    // GetTime counts tenths of a millisecond, so a difference of 25000 gives 2500.
    return static_cast<int>((GetTime() - start) / 10);
}

}  // namespace

bool LoadWorldGrid(int region) {
    DebugLog("Loading Grid: [%d]\n", region);
    FreeAllSamples();
    DebugLog("All samples freed\n");
    SetLoadingDestination(region, Client().choice.currentRealm);
    Pregame_CreateLoadingScreen();
    Pregame_UpdateLoadingScreen(0);
    ClearMessages();
    DebugLog("Grid Loaded.\n");
    ClearMessages();
    // WldLoadZone runs only when the region's zones loaded. Either failure must still take down
    // the loading screen, which the caller does not do.
    if (!LoadRegionZones(region) || !WldLoadZone(region)) {
        Pregame_DestroyLoadingScreen();
        return false;
    }
    // Both warm-ups run while the loading screen is still up, so their cost falls into the load
    // and not into the first frames.
    WarmUpZoneView();
    WarmUpWeatherDraws();
    DebugLog("Wld World Initialized.\n");
    Pregame_DestroyLoadingScreen();
    return true;
}

void ShowZoneLoadError(int region) {
    OpenRegionZones(region);
    ShowErrorScreen(kZoneLoadErrorReason);
    // The frame loop also treats this flag as a reason to end.
    Client().run.startupFailed = 1;
}

void TearDownWorld() {
    std::uint64_t start = GetTime();
    FrontierKeepList().RemoveAllKeeps();
    WldDestroyWorld();
    DebugLog("Time to WldDestroyWorld: %d msecs\n", MillisecondsSince(start));
    start = GetTime();
    WldClearWorld();
    DebugLog("Time to WldClearWorld: %d msecs\n", MillisecondsSince(start));
    // The clock restarts for each step, so LastTearDownMs covers ClearMessages alone.
    start = GetTime();
    ClearMessages();
    LastTearDownMs = MillisecondsSince(start);
    DebugLog("Time to ClearMessages: %d msecs\n", LastTearDownMs);
}
