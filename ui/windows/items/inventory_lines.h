#pragma once

#include <cstdint>

#include "game/state/records/item_record.h"

// The lines the item windows show, made from the player's inventory: the
// worn-equipment list with its slot labels, the weapon and quiver lines, the
// horse list, the backpack and the storage lists.

inline constexpr int kInventoryLineTextSize = 160;
inline constexpr int kWornLabelFirst = 21, kWornLabelLast = 37;
inline constexpr int kHorseFirst = 7, kHorseLast = 9;
inline constexpr int kWeaponFirst = 10, kWeaponLast = 13;
inline constexpr int kQuiverFirst = 14, kQuiverLast = 17;
inline constexpr int kBackpackListFirst = 40, kBackpackListLast = 109;
inline constexpr int kStorageListFirst = 110, kStorageListLast = 149;
inline constexpr int kVaultListFirst = 150, kVaultListLast = 249;
inline constexpr int kQuiverLines = kQuiverLast - kQuiverFirst + 1;
inline constexpr int kWeaponLines = kWeaponLast - kWeaponFirst + 1;
inline constexpr int kWornLines = kWornLabelLast - kWornLabelFirst + 1;
inline constexpr int kHorseLines = kHorseLast - kHorseFirst + 1;
inline constexpr int kNoIcon = -1;

// The window kinds an inventory change marks for redrawing.
inline constexpr int kEquipmentWindowKind = 4;
inline constexpr int kStorageWindowKind = 21;
inline constexpr int kPlayerMerchantWindowKind = 38;

// The list a slot belongs to.
enum class InventoryList { Horse, Equipment, Backpack, Storage, PlayerMerchant };

struct InventoryListTarget {
    InventoryList list;
    int windowKind;  // 0: none
};

// The list (and window) a change of the slot refreshes; the house vault
// feeds the player merchant list while that window is open.
InventoryListTarget ListOfSlot(int slot, bool playerMerchantOpen);

// The count an item name starts with: up to 10 leading decimal digits, 0
// without digits; a number past the 32-bit range reads as its largest value.
std::int32_t LeadingCount(const char* name);

// "HEAD" .. "RRING" for slots 21-36, "MYTHICAL" for 37, null elsewhere.
const char* WornSlotLabel(int slot);
// "ARMOR", "BARDING", "HORSE" for slots 7-9, null elsewhere.
const char* HorseSlotLabel(int slot);

// Which weapon slots are held: the active right- and left-hand slots (10-13,
// any other value none).
struct ActiveWeapons {
    int rightHand = -1;
    int leftHand = -1;
};

// An item record holds an item when its name is not empty.
inline bool HoldsItem(const ItemRecord& record) { return record.name[0] != '\0'; }

struct InventoryLine {
    char text[kInventoryLineTextSize] = {};
    std::int32_t icon = kNoIcon;
    std::int32_t count = 0;
    std::int32_t value = 0;
};

// "%s: %s" with the slot's label and the item's name, "%s: -" for an empty
// slot (no icon).
void WornLine(int slot, const ItemRecord& record, InventoryLine& out);
// Weapon line 1..4 (slots 10..13): "R1: -" for an empty slot, "R1HR: %s" for
// the active right hand, "R1HL: %s" for the active left hand, "R1: %s" else.
void WeaponLine(int slot, const ItemRecord& record, const ActiveWeapons& active, InventoryLine& out);
// A quiver line: the name (at most 64 characters), the icon and the stack
// value (1 when 0).
void QuiverLine(const ItemRecord& record, InventoryLine& out);
// A horse line: "%s: %s" with the slot's label, "%s: -" when empty.
void HorseLine(int slot, const ItemRecord& record, InventoryLine& out);
// A storage line: the name (at most 64 characters), the icon and the count.
void StorageLine(const ItemRecord& record, InventoryLine& out);

// The whole equipment window: worn lines for 21..37, weapon and quiver lines.
struct EquipmentLines {
    InventoryLine worn[kWornLines];
    InventoryLine weapons[kWeaponLines];
    InventoryLine quiver[kQuiverLines];
};
void BuildEquipmentLines(const ItemRecord* inventory, int slots, const ActiveWeapons& active, EquipmentLines& out);
