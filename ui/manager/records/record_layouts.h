#pragma once

#include <cstdint>

#include "ui/manager/data/store_access.h"

// Byte layouts of the game records that the interface reads: the lines of
// the spell and combat-style tables, the 92-byte list records, the 252-byte
// item records and the records of the group finder.

// A line: its name, 50 entries of 132 bytes from byte 64, 4 bytes more.
inline constexpr int kLineSize = 6668;
inline constexpr int kLineNameSize = 64;
inline constexpr int kEntriesPerLine = 50;
inline constexpr int kLineEntrySize = 132;
inline constexpr int kLineEntryBase = 64;
inline constexpr int kSpellLines = 30;
inline constexpr int kCombatStyleLines = 10;

// Entry fields.
inline constexpr int kEntryNameSize = 64;
inline constexpr int kEntrySortValue = 108;  // signed 16-bit; bit 0 the icon bar colour
inline constexpr int kEntryIcon = 110;       // 16-bit
inline constexpr int kEntryTimer = 112;
inline constexpr int kEntryType = 120;
inline constexpr int kEntryKeyHigh = 124;
inline constexpr int kEntryKeyLow = 128;

// A list record of the ability, specialisation, trade-skill and further
// information lists.
inline constexpr int kListRecordSize = 92;
inline constexpr int kListRecordNameSize = 64;
inline constexpr int kAbilityRecords = 80;
inline constexpr int kSpecializationRecords = 60;
inline constexpr int kTradeSkillRecords = 20;
inline constexpr int kAdditionalInfoRecords = 40;
// List record fields after the name.
inline constexpr int kListRecordLevel = 68;
inline constexpr int kListRecordIcon = 72;
// A trade-skill record's shown value and its trade skill's number.
inline constexpr int kTradeSkillShown = 76;
inline constexpr int kTradeSkillNumber = 84;

// An item record: the name, the item id (-1 empty) and the icon at byte 64.
inline constexpr int kItemRecordSize = 252;
inline constexpr int kItemNameSize = 64;
inline constexpr int kItemId = 64;
inline constexpr int kItemTimer = 72;
inline constexpr int kItemCount = 96;  // 16-bit

inline const std::uint8_t* LineEntryAt(const std::uint8_t* pucLine, int iEntry)
{
    return pucLine + kLineEntryBase + iEntry * kLineEntrySize;
}

inline bool HasName(const std::uint8_t* pucRecord) { return pucRecord[0] != 0; }

// The entry key of a line entry: the integer at 124 x 100 + the one at 128.
inline std::int32_t LineEntryKey(const std::uint8_t* pucEntry)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(RecordInt(pucEntry, kEntryKeyHigh)) * 100 +
                                     RecordInt(pucEntry, kEntryKeyLow));
}
