/*
 * Gathers one snapshot of the display modes, adapter abilities, installed content and memory for
 * the options window. The values are read at the moment of the call, so the adapter and mode lists
 * must have been filled before it.
 */
#include "client/session/pregame/options_environment.h"

#include "client/diagnostics/adapter_quirks.h"
#include "client/diagnostics/display_modes.h"
#include "client/diagnostics/system_report.h"
#include "client/state/installed_content.h"
#include "ui/windows/options/pregame_options_window.h"
#include "util/system/system_info.h"
#include "util/text/code_page.h"

namespace {

// The numbers that IsFeatureSupported takes.
enum AdapterFeature : int {
    kFeatureReflectiveWater = 1,
    kFeatureHardwareFigures = 4,
};

}  // namespace

PregameOptionsEnvironment GatherOptionsEnvironment() {
    PregameOptionsEnvironment environment;
    for (const DisplayModeEntry& mode : DisplayModes()) environment.modes.push_back({mode.width, mode.height});
    // A pixel shader major version of 0 counts as no shaders.
    environment.shaders = Adapter().pixelShaderMajor >= 1;
    environment.reflectiveWater = IsFeatureSupported(kFeatureReflectiveWater);
    environment.hardwareFigures = IsFeatureSupported(kFeatureHardwareFigures);
    environment.nerewynContentOnly = NerewynContentOnly();
    environment.multibyte = MultibyteEnabled != 0;
    // Either quirk, 4 or 8, is enough to clear this.
    environment.noSundriftTerrainQuirk = !TestAdapterQuirk(4) && !TestAdapterQuirk(8);
    environment.physicalMemoryMb = GetPhysicalMemoryMB();
    environment.adapterDescription = Adapter().adapterName;
    return environment;
}
