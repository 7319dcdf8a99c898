/*
 * Probes the installation folder for optional content and keeps the result as flags.
 * ProbeInstalledContent has to run before the flags are read, since they start at 0, which looks
 * like both zone sets present and everything else absent.
 */
#include "client/state/installed_content.h"

#include "game/world/tables/world_state.h"
#include "platform/file/file_system.h"
#include "util/text/bounded_text.h"

namespace {

InstalledContentFlags g_installed;

// True when every archive of the three zones is there.
bool ZoneSetComplete(const int (&zones)[3]) {
    for (int zone : zones) {
        char name[64];
        // Zone 70 gives zones/zone070/dat070.mpk.
        FormatBounded(name, sizeof name, "zones/zone%03d/dat%03d.mpk", zone, zone);
        if (!PathExists(name)) return false;
    }
    return true;
}

void SetAshcrown() {
    g_installed.ashcrownContent = 1;
    WorldStart().ashcrownContent = 1;
}

}  // namespace

InstalledContentFlags& InstalledContent() { return g_installed; }

void ProbeInstalledContent() {
    static constexpr int kSetA[3] = {70, 71, 72};
    static constexpr int kSetB[3] = {227, 228, 229};
    // Set B is tested only when set A is complete, so one probe marks at most one of the two as
    // missing.
    if (!ZoneSetComplete(kSetA))
        g_installed.zoneSetAMissing = 1;
    else if (!ZoneSetComplete(kSetB))
        g_installed.zoneSetBMissing = 1;
    g_installed.newTownsPresent = PathIsFolder("newtowns/zones/nifs") ? 1 : 0;
    g_installed.tutorialPresent = PathIsFolder("tutorial") ? 1 : 0;
    if (PathExists("data/loading/quendral.mpk")) {
        g_installed.quendralLoadingPresent = 1;
        SetAshcrown();
    } else if (PathExists("data/loading/Ashcrown.mpk")) {
        SetAshcrown();
    }
}

bool NerewynContentOnly() { return g_installed.zoneSetAMissing != 0; }

int ClientTypeByte() {
    // The order matters: a Quendral installation also has ashcrownContent set, so testing that
    // first would give 6 instead of 7.
    if (g_installed.quendralLoadingPresent != 0) return 7;
    if (g_installed.ashcrownContent != 0) return 6;
    if (g_installed.zoneSetBMissing != 0) return 5;
    if (g_installed.zoneSetAMissing != 0) return 4;
    return 3;
}
