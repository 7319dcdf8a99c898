#pragma once

// Which optional content is installed; filled once at start.
struct InstalledContentFlags {
    unsigned char zoneSetAMissing = 0;
    unsigned char zoneSetBMissing = 0;
    unsigned char newTownsPresent = 0;
    unsigned char tutorialPresent = 0;
    unsigned char quendralLoadingPresent = 0;
    unsigned char ashcrownContent = 0;
};
InstalledContentFlags& InstalledContent();

// Tests the zone archives, the new towns and tutorial folders and the
// loading archives, relative to the installation (current) folder.
void ProbeInstalledContent();
// Only the Nerewyn content is installed: an archive of zones 70-72 is
// missing (the Sundrift skins and terrain are absent).
bool NerewynContentOnly();
// The client type of the crash record: 7 Quendral, 6 Ashcrown, 5 zone set B
// missing, 4 zone set A missing, else 3.
int ClientTypeByte();
