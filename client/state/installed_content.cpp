#include "client/state/installed_content.h"

#include "game/world/tables/world_state.h"
#include "platform/file/file_system.h"
#include "util/text/bounded_text.h"

InstalledContentFlags InstalledContent;

namespace {

// True when every archive of the three zones is there.
bool ZoneSetComplete(const int (&zones)[3]) {
    for (int zone : zones) {
        char name[64];
        FormatBounded(name, sizeof name, "zones/zone%03d/dat%03d.mpk", zone, zone);
        if (!PathExists(name)) return false;
    }
    return true;
}

void SetAshcrown() {
    InstalledContent.ashcrownContent = 1;
    WorldStart().ashcrownContent = 1;
}

}  // namespace

void ProbeInstalledContent() {
    static constexpr int kSetA[3] = {70, 71, 72};
    static constexpr int kSetB[3] = {227, 228, 229};
    if (!ZoneSetComplete(kSetA))
        InstalledContent.zoneSetAMissing = 1;
    else if (!ZoneSetComplete(kSetB))
        InstalledContent.zoneSetBMissing = 1;
    InstalledContent.newTownsPresent = PathIsFolder("newtowns/zones/nifs") ? 1 : 0;
    InstalledContent.tutorialPresent = PathIsFolder("tutorial") ? 1 : 0;
    if (PathExists("data/loading/quendral.mpk")) {
        InstalledContent.quendralLoadingPresent = 1;
        SetAshcrown();
    } else if (PathExists("data/loading/Ashcrown.mpk")) {
        SetAshcrown();
    }
}

bool NerewynContentOnly() { return InstalledContent.zoneSetAMissing != 0; }

int ClientTypeByte() {
    if (InstalledContent.quendralLoadingPresent != 0) return 7;
    if (InstalledContent.ashcrownContent != 0) return 6;
    if (InstalledContent.zoneSetBMissing != 0) return 5;
    if (InstalledContent.zoneSetAMissing != 0) return 4;
    return 3;
}
