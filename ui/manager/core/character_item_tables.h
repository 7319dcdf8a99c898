#pragma once

#include <cstdint>

// What the interface manager hands to and reads from the character sheet
// (window index 7) of the player's item table, group and encumbrance. The
// item table's entries: 0-3 the extra equipment, 7-9 the mount items (mount,
// barding, saddlebag), 10-27 the equipment, 28-97 the backpack. An item
// record is 252 bytes: its name in bytes 0-63, its item id (-1 for an empty
// entry) at byte 64.
class CharacterItemTables {
public:
    static constexpr int kEquipmentRecords = 18;
    static constexpr int kExtraRecords = 4;
    static constexpr int kMountRecords = 3;
    static constexpr int kBackpackRecords = 70;
    static constexpr int kExtraValues = 4;
    static constexpr int kFirstMountEntry = 7;
    static constexpr int kFirstEquipmentEntry = 10;
    static constexpr int kFirstBackpackEntry = 28;
    static constexpr int kItemTableEntries = kFirstBackpackEntry + kBackpackRecords;

    virtual ~CharacterItemTables() = default;

    virtual void SetEquipmentRecords(const std::uint8_t* pucRecords) = 0;
    virtual void SetWeaponRecords(const std::uint8_t* pucRecords, const std::int32_t (&aiValues)[kExtraValues]) = 0;
    virtual void SetMountRecords(const std::uint8_t* pucRecords) = 0;
    virtual void SetBackpackRecords(const std::uint8_t* pucRecords) = 0;
    virtual void SetGroupMembers(const std::uint8_t* pucRecords, std::int32_t iValue) = 0;
    virtual void SetEncumbrance(std::int32_t iMaximum, std::int32_t iCurrent) = 0;
    // The record of an item table entry; none outside the table.
    virtual const std::uint8_t* ItemTableRecord(int iEntry) const = 0;
};
