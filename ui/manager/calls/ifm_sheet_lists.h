#pragma once

#include <cstdint>

// Flat calls for the player's tables in their byte layouts (lines of 6668
// bytes, list records of 92 bytes): the character sheet's lists, the quick
// bars' reuse timers and slot maintenance.

inline constexpr int kSpellTableLines = 20;

// Merges the 20-line tables A and B into the 30 spell lines: B's lines in
// use (without its "Abilities" line), then A's while fewer than 29 are
// taken, then B's "Abilities" line. 0 when a table is missing.
int IFM_SetSpellLines(const std::uint8_t* pucTableA, const std::uint8_t* pucTableB);
void IFM_SetIconBarLine(const std::uint8_t* pucLine);
// The player record of 1616 bytes.
void IFM_SetCharacterStats(const std::uint8_t* pucRecord);
void IFM_SetAbilityList(const std::uint8_t* pucRecords);
void IFM_SetSpecializationList(const std::uint8_t* pucRecords);
void IFM_SetCombatStyles(const std::uint8_t* pucLines);
void IFM_SetAdditionalInfo(const std::uint8_t* pucRecords);
void IFM_SetTradeSkills(const std::uint8_t* pucRecords);
// Reuse timers in seconds of an ability (drag kind 8) or a combat style
// (kind 35); source 14 sets an icon of the icon bar with milliseconds.
void IFM_SetSlotTimerKind8(int iSeconds, int iIndex);
void IFM_SetSlotTimerKind35(int iSeconds, int iIndex);
void IFM_SetSlotTimer(int iSource, int iIndex, int iMilliseconds);
void IFM_SwapQuickbarItemSlots(int iSlotA, int iSlotB);
// The index of the shown quick bar's slot under the point with its slot
// kind; -1 for none, 0 (kind 0) without an interface.
int IFM_GetSlotAtPoint(int* piSlotKind, int iX, int iY, int iBar);
// Opens the auto-place window when the character's level is at most the
// cap; -1 without an interface, else 1.
int IFM_CheckAutoPlaceLevel();
