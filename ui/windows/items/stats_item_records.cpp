/*
 * Packs inventory slots into the flat byte records of the character sheet and the mount window and
 * hands them over. ShowInventoryOnCharacterSheet fills one buffer per group of slots, each
 * starting at its own first slot, and passes it to the matching interface call.
 * WriteStatsItemRecord defines the layout of a single record for all of them.
 */
#include "ui/windows/items/stats_item_records.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ui/manager/calls/ifm_character_items.h"
#include "ui/manager/calls/ifm_mount.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/items/inventory_lines.h"

namespace {

constexpr int kWornRecordsFirst = 21;
// The mount, its barding and its saddlebag.
constexpr int kMountItemsFirst = 7;
constexpr std::int32_t kEmptyItem = -1;

// Copies bytes because a place inside a byte buffer need not be aligned for an int32_t.
void PutInt(std::uint8_t* record, int offset, std::int32_t value) { std::memcpy(record + offset, &value, sizeof value); }

template <std::size_t N>
void FillRecords(std::array<std::uint8_t, N>& records, const ItemRecord* inventory, int slots, int first) {
    static const ItemRecord kEmpty{};
    // The buffer's size sets how many slots are read, so the buffers can stay uninitialised: each
    // record in them is written in full, even past the table's end.
    for (std::size_t i = 0; i < N / kItemRecordSize; ++i) {
        const int slot = first + static_cast<int>(i);
        WriteStatsItemRecord(slot < slots ? inventory[slot] : kEmpty, records.data() + i * kItemRecordSize);
    }
}

}  // namespace

void WriteStatsItemRecord(const ItemRecord& item, std::uint8_t* record) {
    std::memset(record, 0, kItemRecordSize);
    if (!HoldsItem(item)) {
        PutInt(record, kItemId, kEmptyItem);
        return;
    }
    // Stopping one byte short of the field leaves a zero from the memset as terminator, even when
    // the source name has none.
    const std::size_t length = strnlen(item.name, std::min<std::size_t>(sizeof item.name, kItemNameSize - 1));
    std::memcpy(record, item.name, length);
    PutInt(record, kItemId, item.model & 0xFFFF);
    const std::int32_t count = LeadingCount(item.name);
    // The field has 16 bits: a count of 70000 is stored as 65535, where a plain cast would wrap it
    // to 4464.
    const std::uint16_t shown = static_cast<std::uint16_t>(std::min<std::int32_t>(count, 0xFFFF));
    std::memcpy(record + kItemCount, &shown, sizeof shown);
}

void ShowInventoryOnCharacterSheet(const ItemRecord* inventory, int slots, int activeRight, int activeLeft) {
    std::array<std::uint8_t, StatsWindow::kEquipmentRecords * kItemRecordSize> equipment;
    FillRecords(equipment, inventory, slots, kWornRecordsFirst);
    IFM_SetEquipment(equipment.data());
    std::array<std::uint8_t, StatsWindow::kWeaponRecords * kItemRecordSize> weapons;
    FillRecords(weapons, inventory, slots, kWeaponFirst);
    std::int32_t active[StatsWindow::kWeaponRecords] = {};
    // The flags follow slot order: activeRight 11 and activeLeft 13 give 0, 1, 0, 1, and a value
    // outside the weapon slots sets none.
    for (int i = 0; i < StatsWindow::kWeaponRecords; ++i)
        active[i] = kWeaponFirst + i == activeRight || kWeaponFirst + i == activeLeft ? 1 : 0;
    IFM_SetEquipmentExtra(weapons.data(), active[0], active[1], active[2], active[3]);
    std::array<std::uint8_t, StatsWindow::kBackpackRecords * kItemRecordSize> backpack;
    FillRecords(backpack, inventory, slots, kBackpackListFirst);
    IFM_SetBackpackItems(backpack.data());
    std::array<std::uint8_t, StatsWindow::kMountRecords * kItemRecordSize> mount;
    FillRecords(mount, inventory, slots, kMountItemsFirst);
    IFM_SetMountItems(mount.data());
}
