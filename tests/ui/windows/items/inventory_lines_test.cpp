/*
 * Checks the text, icon and count that the inventory lists show for item records. Leading digits
 * of a name become a count, a slot number together with the merchant state picks the list and its
 * window, and the line builders turn one record into a label, a name and an icon. The last test
 * runs the whole equipment list from a slot-indexed table, so it relies on the single-line rules
 * checked before it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ui/windows/items/inventory_lines.h"

namespace {

// The default model has a bit set above its low 16 bits. The icon checks expect 77 back, so they
// also show that this bit doesn't reach the icon.
ItemRecord Item(const char* name, int model = 0x10000 | 77) {
    ItemRecord record;
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.model = model;
    return record;
}

TEST(InventoryLines, CountFromLeadingDigits) {
    const struct {
        const char* name;
        std::int32_t count;
    } cases[] = {{"25 Arrows", 25},          {"Arrows", 0},           {"", 0},
                 {"007 agents", 7},          {"12345678901 x", 1234567890}, {"9999999999", 2147483647},
                 {"3", 3},                   {"-5 things", 0}};
    // Ten digits are read at most: "12345678901 x" gives 1234567890, without the final 1. A
    // ten-digit value too large for 32 bits stops at 2147483647, and a minus sign is no digit, so
    // "-5 things" counts 0.
    for (const auto& c : cases) EXPECT_EQ(LeadingCount(c.name), c.count) << c.name;
    EXPECT_EQ(LeadingCount(nullptr), 0);
}

TEST(InventoryLines, SlotRangesChooseTheirList) {
    const struct {
        int slot;
        bool merchantOpen;
        InventoryList list;
        int window;
    } cases[] = {
        {7, false, InventoryList::Horse, 0},          {8, false, InventoryList::Horse, 0},
        {9, false, InventoryList::Horse, 0},          {10, false, InventoryList::Equipment, 4},
        {17, false, InventoryList::Equipment, 4},     {21, false, InventoryList::Equipment, 4},
        {37, false, InventoryList::Equipment, 4},     {40, false, InventoryList::Backpack, 4},
        {109, false, InventoryList::Backpack, 4},     {110, false, InventoryList::Storage, 21},
        {149, true, InventoryList::Storage, 21},      {160, false, InventoryList::Storage, 21},
        {160, true, InventoryList::PlayerMerchant, 38}, {249, true, InventoryList::PlayerMerchant, 38},
        {250, true, InventoryList::Equipment, 4},     {0, false, InventoryList::Equipment, 4},
    };
    // Slot 160 is the one tried both ways: it is storage with the merchant closed and the player's
    // merchant list with it open. Slot 149 stays storage, and slot 250 falls back to equipment,
    // even while the merchant is open.
    for (const auto& c : cases) {
        const InventoryListTarget target = ListOfSlot(c.slot, c.merchantOpen);
        EXPECT_EQ(target.list, c.list) << c.slot;
        EXPECT_EQ(target.windowKind, c.window) << c.slot;
    }
}

TEST(InventoryLines, WornLabelsAndEmptySlots) {
    InventoryLine line;
    WornLine(21, Item("Iron Helm"), line);
    EXPECT_STREQ(line.text, "HEAD: Iron Helm");
    EXPECT_EQ(line.icon, 77);
    // The same line is reused, so an empty record must overwrite the helm's icon with kNoIcon.
    WornLine(36, ItemRecord{}, line);
    EXPECT_STREQ(line.text, "RRING: -");
    EXPECT_EQ(line.icon, kNoIcon);
    WornLine(37, Item("3 Relics"), line);
    EXPECT_STREQ(line.text, "MYTHICAL: 3 Relics");
    EXPECT_EQ(line.count, 3);
    EXPECT_EQ(WornSlotLabel(20), nullptr);
    EXPECT_EQ(WornSlotLabel(38), nullptr);
    EXPECT_STREQ(WornSlotLabel(30), "SHLD");
    EXPECT_STREQ(HorseSlotLabel(8), "BARDING");
}

TEST(InventoryLines, WeaponLinesNameTheActiveHands) {
    // The first number is the slot marked HR and the second the one marked HL, so slot 12 reads
    // "R3HR" and slot 11 "R2HL".
    const ActiveWeapons active{12, 11};
    const struct {
        int slot;
        const char* name;
        const char* text;
    } cases[] = {{10, "Sword", "R1: Sword"}, {11, "Shield", "R2HL: Shield"}, {12, "Great Axe", "R3HR: Great Axe"},
                 {13, "", "R4: -"},          {10, "", "R1: -"}};
    for (const auto& c : cases) {
        InventoryLine line;
        WeaponLine(c.slot, Item(c.name), active, line);
        EXPECT_STREQ(line.text, c.text);
    }
}

TEST(InventoryLines, QuiverAndStorageLinesCutLongNames) {
    const std::string longName(100, 'q');
    ItemRecord record = Item(longName.c_str());
    InventoryLine line;
    QuiverLine(record, line);
    EXPECT_EQ(std::strlen(line.text), 64u);
    EXPECT_EQ(line.value, 1) << "a zero stack value shows as 1";
    record.values[0] = 40;
    QuiverLine(record, line);
    EXPECT_EQ(line.value, 40);
    StorageLine(Item("12 Gems"), line);
    EXPECT_STREQ(line.text, "12 Gems");
    EXPECT_EQ(line.count, 12);
}

TEST(InventoryLines, EquipmentListCoversEveryLine) {
    ItemRecord inventory[251];
    inventory[21] = Item("Cap");
    inventory[12] = Item("Bow");
    inventory[14] = Item("Arrows");
    EquipmentLines lines;
    BuildEquipmentLines(inventory, 251, ActiveWeapons{-1, -1}, lines);
    EXPECT_STREQ(lines.worn[0].text, "HEAD: Cap");
    EXPECT_STREQ(lines.worn[1].text, "HAND: -");
    EXPECT_STREQ(lines.weapons[2].text, "R3: Bow");
    EXPECT_STREQ(lines.quiver[0].text, "Arrows");
    EXPECT_EQ(lines.quiver[1].icon, kNoIcon);
    // A short table reads as empty past its end.
    BuildEquipmentLines(inventory, 20, ActiveWeapons{12, -1}, lines);
    // With a length of 20, slot 21 lies past the end and its cap is not read, while slot 12 still
    // is.
    EXPECT_STREQ(lines.worn[0].text, "HEAD: -");
    EXPECT_STREQ(lines.weapons[2].text, "R3HR: Bow");
}

}  // namespace
