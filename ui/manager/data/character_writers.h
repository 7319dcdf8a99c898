#pragma once

#include <cstdint>

class InterfaceDataStore;

// Writers of the group page, the concentration list, the mini info use list
// and the pet window's values.

inline constexpr int kGroupSlots = 8;
inline constexpr int kGroupMemberRecordBytes = 4060;
inline constexpr int kGroupMemberNameBytes = 64;
inline constexpr int kEffectRecordSize = 132;
inline constexpr int kEffectIcon = 110;  // 16-bit
inline constexpr int kConcentrationEntries = 20;
inline constexpr int kPetEffects = 6;
inline constexpr int kPetNameOffset = 8;
inline constexpr int kPetNameSize = 64;

// The 8 member records: each slot's name ("group_name%d", empty for a free
// slot) and colour; "group_number" (the filled slots) and "group_mode", each
// only when it changed.
void WriteGroupMembers(InterfaceDataStore& kStore, const std::uint8_t* pucRecords, int iMode);
// "conc_list": row i for every record i with a name and an icon other than -1.
void WriteConcentrationList(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);
// "mini_info_use_list" from the use record: rows 0 and 1 for its two uses.
void WriteMiniInfoUseList(InterfaceDataStore& kStore, const std::uint8_t* pucRecord);
// "mini_pet_title" and the combat (1-3) and movement (1-4) switches.
void WritePetWindow(InterfaceDataStore& kStore, const char* pcTitle, int iCombatMode, int iMovementMode);
// "mini_pet_effect%d" (0-5) from the icons of six effect records.
void WritePetEffects(InterfaceDataStore& kStore, const std::uint8_t* pucRecords);
