#pragma once

#include <cstdint>

// The interface manager's flat calls of the four realm-war maps: the keep
// and tower status records, the group members' and relic carriers' markers
// and the special marker keys. Each goes to all four maps.

inline constexpr int kWarClaimantSize = 32;

// One keep's or tower's status as the maps take it (34 bytes). id: bits 6-7
// the realm whose frontier holds it (1 Ruroro, 2 Zazired, 3 Dizazaze), bits
// 3-5 the keep index 0-6, bits 0-2 the tower number (0 the keep itself).
// flags: bits 0-1 the owner realm, 4 claimed, 8 under siege, 0x10 keep mark.
struct RealmWarKeepStatus {
    std::uint8_t id = 0;
    std::uint8_t flags = 0;
    char claimant[kWarClaimantSize] = {};
};
static_assert(sizeof(RealmWarKeepStatus) == 34);

void IFM_SetRealmWarKeeps(const RealmWarKeepStatus* records, int count);
void IFM_SetRealmWarTowers(const RealmWarKeepStatus* records, int count);
// The player's zone and position relative to it, every frame.
void IFM_SetRealmWarPosition(int zone, int x, int y, int z);

// The maps' side of the calls, handed over by the windows' owner at
// start-up; until then the calls do nothing.
struct RealmWarMapCalls {
    void (*setKeeps)(const RealmWarKeepStatus* records, int count) = nullptr;
    void (*setTowers)(const RealmWarKeepStatus* records, int count) = nullptr;
    void (*setPlayerLocation)(int zone, int x, int y) = nullptr;
    // A group member's or relic carrier's marker by key, region and position.
    void (*updateGroupMarker)(int key, int region, int x, int y, int extra) = nullptr;
    void (*removeGroupMarker)(int key) = nullptr;
    // The special marker keys (table 0) and their marker types (table 1).
    void (*setMarkerState)(int table, int entry, int value) = nullptr;
};
void SetRealmWarMapCalls(const RealmWarMapCalls& calls);
const RealmWarMapCalls& RealmWarMaps();
