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

// One marker of the frontier's fighting (8 bytes): zone code (high nibble
// map realm, low nibble zone image), grid cell (high nibble column, low
// nibble row), list 1..3 (0 a free entry), icon selector and weight.
struct RealmWarMarker {
    std::uint8_t zone = 0;
    std::uint8_t cell = 0;
    std::uint8_t list = 0;
    std::uint8_t icon = 0;
    std::int32_t weight = 0;
};
static_assert(sizeof(RealmWarMarker) == 8);

// The relic locations: the strength relics of Dizazaze, Zazired and Ruroro,
// then their power relics; each a realm number (in its temple) or a keep
// number (held there).
inline constexpr int kRealmWarRelicValues = 6;

void IFM_SetRealmWarKeeps(const RealmWarKeepStatus* records, int count);
void IFM_SetRealmWarTowers(const RealmWarKeepStatus* records, int count);
// The realm flags word of the frontier.
void IFM_SetRealmWarRelicFlags(std::uint32_t flags);
// The six relic locations.
void IFM_SetRealmWarSummary(int first, int second, int third, int fourth, int fifth, int sixth);
// The markers of the first and second marker list; each map takes at most
// ten of its own frontier.
void IFM_SetStrengthRelics(int count, const RealmWarMarker* records);
void IFM_SetPowerRelics(int count, const RealmWarMarker* records);
// The player's zone and position relative to it, every frame.
void IFM_SetRealmWarPosition(int zone, int x, int y, int z);

// The maps' side of the calls, handed over by the windows' owner at
// start-up; until then the calls do nothing.
struct RealmWarMapCalls {
    void (*setKeeps)(const RealmWarKeepStatus* records, int count) = nullptr;
    void (*setTowers)(const RealmWarKeepStatus* records, int count) = nullptr;
    void (*setPlayerLocation)(int zone, int x, int y) = nullptr;
    void (*setRealmFlags)(std::uint32_t flags) = nullptr;
    void (*setRelicLocations)(const std::int32_t (&values)[kRealmWarRelicValues]) = nullptr;
    void (*setActivityMarkers)(const RealmWarMarker* records, int count) = nullptr;
    void (*setPresenceMarkers)(const RealmWarMarker* records, int count) = nullptr;
    // A group member's or relic carrier's marker by key, region and position.
    void (*updateGroupMarker)(int key, int region, int x, int y, int extra) = nullptr;
    void (*removeGroupMarker)(int key) = nullptr;
    // The special marker keys (table 0) and their marker types (table 1).
    void (*setMarkerState)(int table, int entry, int value) = nullptr;
};
void SetRealmWarMapCalls(const RealmWarMapCalls& calls);
const RealmWarMapCalls& RealmWarMaps();
