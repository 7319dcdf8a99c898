#pragma once

#include <cstdint>

// The interface manager's flat calls of the frontier: keep windows and the
// siege store.

inline constexpr int kSiegeStoreEntries = 30;
inline constexpr int kSiegeStoreNameSize = 64;
inline constexpr int kKeepTextSize = 128;

struct SiegeStoreLine {
    std::int32_t model = 0;
    std::int32_t price = 0;
    std::int32_t values[7] = {};  // values 1..7
    char name[kSiegeStoreNameSize] = {};
};

void IFM_SetKeepUpgrade(int value, int fourth, int fifth, int sixth, int third, const char* text);
void IFM_SetKeepStatus(int value, int second, int third, int fourth, int fifth);
void IFM_SetKeepClaim(int first, int lowNibble, int highNibble, int third, int fourth, int fifth);
// The realm bonuses window: keeps and towers owned, power and strength
// relics held, the central dungeon's owner (0 none, 1-3 a realm) and its
// towers, coloured by the player's realm.
void IFM_SetRealmBonuses(int keeps, int towers, int powerRelics, int strengthRelics, int dungeonOwner,
                         int dungeonTowers);
void IFM_SetHookpointStore(const SiegeStoreLine* lines, int count, const int (&flags)[3]);
