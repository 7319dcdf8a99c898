#pragma once

#include <cstdint>

#include "ui/manager/calls/ifm_realm_war.h"

// The interface manager's flat calls for the friends window, the second
// target window and the realm-war maps.

inline constexpr int kSecondTargetSpellIcons = 6;
// The pet window shows the second target's level text cut to this size,
// its end included.
inline constexpr int kSecondTargetLevelSize = 16;

// "mini_friends_text": the non-empty names of the first count (at most 40),
// each after the first on a new line.
void IFM_SetMiniFriendsText(const char (*names)[32], int count);
// Redraws the window of a kind (IFM_WindowKindToIndex).
void IFM_RefreshWindow(int window);
// The second target window (kind 8, "mini_pet"): level text, two display
// values (stance 1-3, movement 1-4) and health (-1 when the object is
// unknown), and the icons of up to six spells.
void IFM_SetSecondTarget(const char* level, int first, int second, int health);
void IFM_SetSecondTargetIcons(const int* spells, int count);
// The realm-war map windows and the map window.
void IFM_AddRealmMapMarker(const std::int32_t (&values)[5]);
void IFM_RemoveRealmMapMarker(std::int32_t value);
// Entry 0..29 of the first (table 0) or second (table 1) state table.
void IFM_SetRealmMapState(int table, int entry, std::int32_t value);
