#pragma once

class InterfaceDataStore;

// The frontier's values of the data store: keep status, keep upgrade and
// the realm-war summary of the realm bonuses window.

struct KeepStatusValues {
    const char* keepName = nullptr;
    int level = 0;
    int target = 0;
    // Type flags: 1 melee, 2 magic, 4 stealth; none generic.
    int typeFlags = 0;
    int hits = 0;
    const char* claimedBy = nullptr;
};
void WriteKeepStatus(InterfaceDataStore& kStore, const KeepStatusValues& kValues);
// "keep_upgrade_title" and the levels shown as level + 1 and target + 1.
void WriteKeepUpgrade(InterfaceDataStore& kStore, const char* pcKeepName, int iLevel, int iTarget);

struct RealmSummary {
    int keeps = 0;
    int towers = 0;
    int powerRelics = 0;
    int strengthRelics = 0;
    // The owner of the frontier's central dungeon: 0 none, 1-3 a realm.
    int dungeonOwner = 0;
    int dungeonTowers = 0;
    int realm = 0;
};
void WriteRealmSummary(InterfaceDataStore& kStore, const RealmSummary& kSummary);
// The realm colour map: 1 -> 1, 2 -> 3, 3 -> 4, any other -> 6.
int RealmPaletteIndex(int iRealm);
