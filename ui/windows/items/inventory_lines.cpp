/*
 * Turns item records into the text, icon, count and value of display lines, and maps a slot to the
 * list and window it belongs to. The line functions share two helpers, one that puts a slot label
 * before the name and one that shows the name alone; both reset the line before filling it, so
 * callers add their own fields afterwards. BuildEquipmentLines runs them over the worn, weapon and
 * quiver slots of an inventory table.
 */
#include "ui/windows/items/inventory_lines.h"

#include <cstdio>
#include <limits>

namespace {

// Ten digits reach 9999999999, which is past 32 bits, so LeadingCount sums in 64 bits and cuts the
// result at the end.
constexpr int kMaxCountDigits = 10;
constexpr int kListNameLength = 64;
// A name that fills its field has no terminator.
constexpr int kItemNameLength = kItemTextSize;

const char* const kWornLabels[kWornLines] = {"HEAD", "HAND",  "FEET",  "JEWEL", "BODY",  "CLOAK",
                                             "LEGS", "ARMS",  "NECK",  "SHLD",  "FARMS", "WAIST",
                                             "LWRIS", "RWRIS", "LRING", "RRING", "MYTHICAL"};
const char* const kHorseLabels[kHorseLines] = {"ARMOR", "BARDING", "HORSE"};

bool InRange(int slot, int first, int last) { return slot >= first && slot <= last; }

std::int32_t IconOf(const ItemRecord& record) { return HoldsItem(record) ? record.model & 0xFFFF : kNoIcon; }

void LabelledLine(const char* label, const ItemRecord& record, InventoryLine& out) {
    // The reset comes first because an empty slot returns early: it must not keep the icon, count
    // or value of the line's previous use.
    out = InventoryLine{};
    if (!HoldsItem(record)) {
        std::snprintf(out.text, sizeof out.text, "%s: -", label);
        return;
    }
    std::snprintf(out.text, sizeof out.text, "%s: %.*s", label, kItemNameLength, record.name);
    out.icon = IconOf(record);
    out.count = LeadingCount(record.name);
    out.value = record.flags;
}

void NameLine(const ItemRecord& record, InventoryLine& out) {
    out = InventoryLine{};
    std::snprintf(out.text, sizeof out.text, "%.*s", kListNameLength, record.name);
    out.icon = IconOf(record);
}

}  // namespace

InventoryListTarget ListOfSlot(int slot, bool playerMerchantOpen) {
    if (InRange(slot, kHorseFirst, kHorseLast)) return {InventoryList::Horse, 0};
    if (InRange(slot, kBackpackListFirst, kBackpackListLast)) return {InventoryList::Backpack, kEquipmentWindowKind};
    if (InRange(slot, kStorageListFirst, kStorageListLast)) return {InventoryList::Storage, kStorageWindowKind};
    if (InRange(slot, kVaultListFirst, kVaultListLast)) {
        if (playerMerchantOpen) return {InventoryList::PlayerMerchant, kPlayerMerchantWindowKind};
        return {InventoryList::Storage, kStorageWindowKind};
    }
    // This also takes every slot outside the ranges above: weapons, quivers and worn items, but
    // negative or too large numbers as well.
    return {InventoryList::Equipment, kEquipmentWindowKind};
}

std::int32_t LeadingCount(const char* name) {
    if (name == nullptr) return 0;
    std::int64_t count = 0;
    // The terminator is no digit, so it ends the loop too: "20 arrows" gives 20, "arrows" gives 0.
    for (int digit = 0; digit < kMaxCountDigits && name[digit] >= '0' && name[digit] <= '9'; ++digit) {
        count = count * 10 + (name[digit] - '0');
    }
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(count > kLargest ? kLargest : count);
}

const char* WornSlotLabel(int slot) {
    return InRange(slot, kWornLabelFirst, kWornLabelLast) ? kWornLabels[slot - kWornLabelFirst] : nullptr;
}

const char* HorseSlotLabel(int slot) {
    return InRange(slot, kHorseFirst, kHorseLast) ? kHorseLabels[slot - kHorseFirst] : nullptr;
}

void WornLine(int slot, const ItemRecord& record, InventoryLine& out) {
    const char* label = WornSlotLabel(slot);
    // A null pointer must not reach %s, so a slot without a label prints an empty one, as in ":
    // -".
    LabelledLine(label != nullptr ? label : "", record, out);
}

void WeaponLine(int slot, const ItemRecord& record, const ActiveWeapons& active, InventoryLine& out) {
    out = InventoryLine{};
    const int line = slot - kWeaponFirst + 1;
    if (!HoldsItem(record)) {
        std::snprintf(out.text, sizeof out.text, "R%d: -", line);
        return;
    }
    const char* hand = slot == active.rightHand ? "HR" : slot == active.leftHand ? "HL" : "";
    std::snprintf(out.text, sizeof out.text, "R%d%s: %.*s", line, hand, kItemNameLength, record.name);
    out.icon = IconOf(record);
    out.count = LeadingCount(record.name);
    out.value = record.flags;
}

void QuiverLine(const ItemRecord& record, InventoryLine& out) {
    NameLine(record, out);
    // Only the low 16 bits are the stack. This has to follow NameLine, which zeroes value; an
    // empty record whose stack is 0 also ends with value 1.
    const std::int32_t stack = record.values[0] & 0xFFFF;
    out.value = stack == 0 ? 1 : stack;
}

void HorseLine(int slot, const ItemRecord& record, InventoryLine& out) {
    const char* label = HorseSlotLabel(slot);
    LabelledLine(label != nullptr ? label : "", record, out);
}

void StorageLine(const ItemRecord& record, InventoryLine& out) {
    NameLine(record, out);
    out.count = LeadingCount(record.name);
}

void BuildEquipmentLines(const ItemRecord* inventory, int slots, const ActiveWeapons& active, EquipmentLines& out) {
    static const ItemRecord kEmpty{};
    // A slot past the table reads as the empty record, which is static so that the returned
    // reference stays valid. With slots at 0 the inventory pointer is not read at all.
    auto at = [&](int slot) -> const ItemRecord& { return slot < slots ? inventory[slot] : kEmpty; };
    for (int i = 0; i < kWornLines; ++i) WornLine(kWornLabelFirst + i, at(kWornLabelFirst + i), out.worn[i]);
    for (int i = 0; i < kWeaponLines; ++i) WeaponLine(kWeaponFirst + i, at(kWeaponFirst + i), active, out.weapons[i]);
    for (int i = 0; i < kQuiverLines; ++i) QuiverLine(at(kQuiverFirst + i), out.quiver[i]);
}
