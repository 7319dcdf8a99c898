/*
 * Checks the inventory update message from its bytes to the inventory table, the item windows and
 * the accessors that read the table back. InventoryPayload builds a message from slot and item
 * pairs, Dispatch delivers it, and the tests then read the table or the recorded interface calls.
 * The kind in the header decides which slots are cleared first, which window opens and whether
 * merchant mode is on. That mode and the table last from one message to the next, so several tests
 * depend on the order of their messages.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "client/handlers/trade/inventory_messages.h"
#include "client/state/records/item_accessors.h"
#include "client/state/records/store_tables.h"
#include "client/state/client_state.h"
#include "client/state/records/inventory_table.h"
#include "game/state/records/game_records.h"
#include "tests/client/handlers/item_payloads.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/calls/ifm_store.h"

namespace {

constexpr int kInventoryCode = 2;

struct SlotItem {
    int slot;
    WireItem item;
    // Such a record must come last, because a byte after it would be read as the start of an item.
    bool empty = false;  // the slot byte closes the payload
};

// The four header bytes are the count, the flags, the selectors and the kind. The count is taken
// from the records, so tests of a wrong count overwrite byte 0 afterwards.
std::vector<std::uint8_t> InventoryPayload(int kind, const std::vector<SlotItem>& records, int flags = 0,
                                           int selectors = 0xFF) {
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(records.size()), static_cast<std::uint8_t>(flags),
                                       static_cast<std::uint8_t>(selectors), static_cast<std::uint8_t>(kind)};
    for (const SlotItem& r : records) {
        bytes.push_back(static_cast<std::uint8_t>(r.slot));
        if (r.empty) continue;
        const std::vector<std::uint8_t> item = WireItemBytes(r.item);
        bytes.insert(bytes.end(), item.begin(), item.end());
    }
    return bytes;
}

// Row 7 is the default that the accessor test relies on: it gives that row of the object table a
// model and expects it back from the named items.
WireItem Named(const std::string& name, int row = 7) {
    WireItem item;
    item.name = name;
    item.objectRow = row;
    return item;
}

class InventoryMessages : public ProtocolTest {
protected:
    // The table and the recorders are globals, so both start empty here. The store tables and the
    // object table are not reset, and a test that writes to them has to restore them.
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        Inventory() = InventoryTable{};
        RecordedInterfaceItemCalls() = InterfaceItemCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        RecordedInterfaceStoreCalls() = InterfaceStoreCalls{};
    }
    // Returns a reference into the live table, so a result held across a Dispatch shows the new
    // content.
    static const ItemRecord& Slot(int slot) { return Inventory().inventory[slot]; }
};

TEST_F(InventoryMessages, RecordsAreParsedIntoTheirSlotsAndLongNamesAreCutWithoutLosingTheNextRecord) {
    // The 200-character name and the 150-character effect text are both longer than the 127
    // characters a record keeps. The handler has to step over the full lengths, or the shield
    // after them would be read from the middle of the sword.
    WireItem sword = Named(std::string(200, 's'), 42);
    sword.values[0] = 1;
    sword.values[4] = 5;
    sword.value6 = 0x1234;
    sword.values[6] = 7;
    sword.values[9] = 10;
    sword.values[10] = 11;
    sword.flags = 0x01;
    sword.count = 3;
    sword.firstEffect = 300;
    sword.firstEffectText = std::string(150, 'e');
    sword.secondEffect = 9;
    sword.secondEffectText = "Glow";
    Dispatch(kInventoryCode, InventoryPayload(2, {{40, sword}, {41, Named("Shield")}}));

    const ItemRecord& first = Slot(40);
    EXPECT_EQ(std::strlen(first.name), 127u);
    EXPECT_EQ(first.objectRow, 42);
    // The model is 42 + 65536 = 65578.
    EXPECT_EQ(first.model, 42 | (1 << 16)) << "the alternate flag rides in bit 16";
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(first.values[0], 1);
    EXPECT_EQ(first.values[4], 5);
    EXPECT_EQ(first.values[5], 0x1234);
    EXPECT_EQ(first.values[6], 7);
    EXPECT_EQ(first.values[9], 10);
    EXPECT_EQ(first.values[10], 11);
    EXPECT_EQ(first.firstEffectId, 300);
    EXPECT_EQ(std::strlen(first.firstEffectText), 127u);
    EXPECT_EQ(first.secondEffectId, 9);
    EXPECT_STREQ(first.secondEffectText, "Glow");
    EXPECT_STREQ(Slot(41).name, "Shield") << "the next record starts after the whole name";
    // An item sent without an effect must read -1.
    EXPECT_EQ(Slot(41).firstEffectId, -1);
    EXPECT_EQ(Inventory().swappedSlots[0], 40);
    EXPECT_EQ(RecordedInterfaceItemCalls().swappedB, 41);
    // Two records arrive in one message, yet the backpack list is refreshed once.
    EXPECT_EQ(RecordedInterfaceItemCalls().listRefreshes[static_cast<int>(ItemList::Backpack)], 1);
    EXPECT_EQ(RecordedInterfaceStoreCalls().itemListRefreshes, 1);
    EXPECT_EQ(RecordedInterfaceItemCalls().modalFlag, 0);
}

TEST_F(InventoryMessages, AClosingSlotByteEmptiesThatSlot) {
    Dispatch(kInventoryCode, InventoryPayload(0, {{45, Named("Ring")}}));
    ASSERT_STREQ(Slot(45).name, "Ring");
    Dispatch(kInventoryCode, InventoryPayload(0, {{45, {}, true}}));
    EXPECT_STREQ(Slot(45).name, "");
    EXPECT_EQ(Slot(45).objectRow, kNoItemRow);
}

TEST_F(InventoryMessages, KindsClearTheirSlotRangesAndOpenTheirWindows) {
    // Kind 0 clears nothing, so these three items stay as markers for the ranges that the
    // following kinds empty: 5 among the worn slots, 60 in the backpack and 120 in the vault.
    Dispatch(kInventoryCode, InventoryPayload(0, {{5, Named("Worn")}, {60, Named("Pack")}, {120, Named("Vault")}}));
    Dispatch(kInventoryCode, InventoryPayload(3, {}));
    EXPECT_STREQ(Slot(120).name, "");
    EXPECT_STREQ(Slot(60).name, "Pack");
    EXPECT_STREQ(RecordedInterfaceItemCalls().vaultTitle, "Storage Vault");
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 21);

    // For kind 4 the flags byte carries the vault number counted from 0, so 2 is shown as House
    // Vault 3.
    Dispatch(kInventoryCode, InventoryPayload(4, {}, 2));
    EXPECT_STREQ(RecordedInterfaceItemCalls().vaultTitle, "House Vault 3");
    EXPECT_EQ(Inventory().merchantMode, 0);

    Dispatch(kInventoryCode, InventoryPayload(1, {}));
    EXPECT_STREQ(Slot(5).name, "");
    EXPECT_STREQ(Slot(60).name, "Pack");

    // Merchant mode was 0 after the house vault, so the 1 below comes from kind 15.
    Dispatch(kInventoryCode, InventoryPayload(15, {}));
    EXPECT_EQ(Inventory().merchantMode, 1);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 38);
    EXPECT_EQ(RecordedInterfaceItemCalls().merchantRefreshes, 1);
}

TEST_F(InventoryMessages, MerchantItemsCarryTheirConditionInTheName) {
    struct Case {
        int type;
        int figure;
        const char* name;
    };
    // Types 5 and 30 show the figure in tenths, so 123 reads 12.3 and 7 reads 0.7. Type 35 shows
    // it whole. Type 42 shows the condition from a figure of 10 up and type 45 from 4 up. The type
    // is the low six bits, so 5 | 0x40 still counts as type 5.
    const Case cases[] = {
        {5, 123, "Blade (87%, 12.3 dps)"}, {30, 7, "Blade (87%, 0.7 dps)"}, {35, 123, "Blade (87%, AF 123)"},
        {42, 10, "Blade (87%)"},           {42, 9, "Blade"},                {45, 4, "Blade (87%)"},
        {45, 3, "Blade"},                  {41, 50, "Blade"},               {5 | 0x40, 20, "Blade (87%, 2.0 dps)"},
    };
    for (const Case& c : cases) {
        WireItem item = Named("Blade");
        item.values[4] = static_cast<std::uint8_t>(c.type);
        item.values[2] = static_cast<std::uint8_t>(c.figure);
        item.values[8] = 87;
        // The same item goes to a merchant slot and to a backpack slot in one message, so the
        // difference in name can come from nothing but the slot.
        Dispatch(kInventoryCode, InventoryPayload(5, {{150, item}, {60, item}}));
        EXPECT_STREQ(Slot(150).name, c.name) << c.type << " " << c.figure;
        EXPECT_STREQ(Slot(60).name, "Blade") << "only merchant slots get the suffix";
    }
}

TEST_F(InventoryMessages, ARecordForTheDraggedSlotCancelsTheDrag) {
    struct Case {
        int dragKind;
        int dragSlot;
        int kind;  // kind 5 turns merchant mode on
        int slot;
        bool cancels;
    };
    // The dragged slot is translated before it is compared. For drag kind 5, slot 2 stands for
    // inventory slot 12 and slot 15 for 26, while 8 and 50 stand for themselves. Kind 27 adds 110
    // or 150 to the slot, so slot 5 matches 115 and 155. In merchant mode 155 belongs to kind 38
    // instead.
    const Case cases[] = {
        {5, 8, 0, 8, true},     {5, 50, 0, 50, true},   {5, 2, 0, 12, true},    {5, 12, 0, 12, false},
        {5, 15, 0, 26, true},   {5, 26, 0, 26, false},  {5, 8, 0, 9, false},    {27, 5, 0, 115, true},
        {27, 5, 0, 155, true},  {27, 5, 5, 155, false}, {38, 5, 5, 155, true},  {38, 5, 0, 155, false},
        {42, 0, 0, 16, true},   {42, 0, 0, 18, false},
    };
    for (const Case& c : cases) {
        // A kind 5 message leaves merchant mode on, which would change the result of the cases
        // after it.
        Inventory().merchantMode = 0;
        InterfaceItemCalls& calls = RecordedInterfaceItemCalls();
        calls.dragCancels = 0;
        calls.dragKind = c.dragKind;
        calls.dragSlot = c.dragSlot;
        Dispatch(kInventoryCode, InventoryPayload(c.kind, {{c.slot, Named("Dragged")}}));
        EXPECT_EQ(calls.dragCancels, c.cancels ? 1 : 0)
            << "drag " << c.dragKind << "/" << c.dragSlot << " slot " << c.slot << " kind " << c.kind;
    }
}

TEST_F(InventoryMessages, HeaderFlagsSetWeaponModeSelectorsAndHood) {
    // The selector byte 0x2F splits into its high half, 2, and its low half, 15.
    Dispatch(kInventoryCode, InventoryPayload(0, {}, 0x41, 0x2F));
    EXPECT_EQ(RecordedInterfaceItemCalls().heldWeaponMode, 3);
    EXPECT_EQ(Inventory().heldSelectorA, 2);
    EXPECT_EQ(Inventory().heldSelectorB, 15);
    EXPECT_EQ(Inventory().cloakHood, 1);
    EXPECT_EQ(RecordedInterfaceItemCalls().listRefreshes[static_cast<int>(ItemList::Worn)], 1);

    // Kind 2 sends the same flags and selectors as the kind 1 message below. The first must leave
    // the modes alone and the second must apply them, which shows that the kind decides.
    Dispatch(kInventoryCode, InventoryPayload(2, {}, 0x82, 0x11));
    EXPECT_EQ(Inventory().heldSelectorA, 2) << "only plain and worn updates carry the header flags";
    EXPECT_EQ(RecordedInterfaceItemCalls().heldWeaponMode, 3);
    Dispatch(kInventoryCode, InventoryPayload(1, {}, 0x82, 0x11));
    EXPECT_EQ(RecordedInterfaceItemCalls().heldWeaponMode, 4);
    EXPECT_EQ(Inventory().secondAppearance, 1);
    EXPECT_EQ(Inventory().cloakHood, 0);
}

TEST_F(InventoryMessages, MalformedUpdatesChangeNothing) {
    // The item already in slot 45 is the witness: the cut messages aim at the same slot, so a
    // handler that stored records before checking the whole message would overwrite it.
    Dispatch(kInventoryCode, InventoryPayload(0, {{45, Named("Kept")}}));
    std::vector<std::uint8_t> cutName = InventoryPayload(2, {{45, Named("Cut")}});
    cutName.pop_back();
    WireItem effect = Named("Effect");
    effect.firstEffect = 1;
    effect.firstEffectText = "long effect";
    std::vector<std::uint8_t> cutEffect = InventoryPayload(2, {{45, effect}});
    // The cut leaves 26 bytes, counting 4 for the header and 1 for the slot.
    cutEffect.resize(4 + 1 + 17 + 4);
    std::vector<std::uint8_t> tooMany = InventoryPayload(2, {{45, Named("A")}});
    tooMany[0] = 2;
    // Slot 251 is one past the highest slot, 250. The last entry has three bytes, which is less
    // than a header.
    const std::vector<std::vector<std::uint8_t>> refused = {
        InventoryPayload(2, {{251, Named("Slot")}}), cutName, cutEffect, tooMany, {1, 0, 0},
    };
    for (const auto& payload : refused) {
        Dispatch(kInventoryCode, payload);
        EXPECT_STREQ(Slot(45).name, "Kept");
        EXPECT_STREQ(Slot(40).name, "");
    }
}

TEST_F(InventoryMessages, AccessorsMapInterfaceSlotsToInventorySlots) {
    ObjectRecordTable()[7].column[ObjectRecord::kBaseModelColumn] = 321;
    std::vector<SlotItem> records;
    for (int slot : {1, 8, 12, 21, 36, 37, 38, 45, 120, 160, 250}) records.push_back({slot, Named(std::string("I").append(std::to_string(slot)))});
    // Eleven items go out in messages of 3, 3, 3 and 2. Kind 0 keeps what earlier messages stored,
    // so they add up in the table.
    for (std::size_t i = 0; i < records.size(); i += 3) {
        Dispatch(kInventoryCode, InventoryPayload(0, std::vector<SlotItem>(records.begin() + i,
                                                                         records.begin() + std::min(i + 3, records.size()))));
    }
    struct Case {
        int slot;
        const char* record;  // nullptr: none
        const char* stats;
    };
    // Some interface slots are shifted: 2 reads slot 12, and 10 and 25 read 21 and 36, which is 11
    // higher. Slots 26 and 27 reach 37 and 38 for stats but give no record. Slot 600 reads slot 1.
    // The rest of the misses are empty slots, such as 41, or lie outside the table.
    const Case cases[] = {
        {2, "I12", "I12"},  {8, "I8", "I8"},        {10, "I21", "I21"},   {25, "I36", "I36"},
        {26, nullptr, "I37"}, {27, nullptr, "I38"}, {45, "I45", "I45"},   {120, "I120", "I120"},
        {250, "I250", "I250"}, {600, "I1", "I1"},   {4, nullptr, nullptr}, {251, nullptr, nullptr},
        {-1, nullptr, nullptr}, {41, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ItemRecord record;
        ItemStats stats;
        ASSERT_EQ(GetInventoryItemRecord(c.slot, record), c.record != nullptr) << c.slot;
        if (c.record != nullptr) {
            EXPECT_STREQ(record.name, c.record) << c.slot;
            EXPECT_EQ(record.model, 321);
        }
        ASSERT_EQ(GetInventoryItemStats(c.slot, stats), c.stats != nullptr) << c.slot;
        if (c.stats != nullptr) {
            EXPECT_STREQ(stats.name, c.stats) << c.slot;
        }
    }

    // Interface slots from 40 on index the trade slots, so 43 reads tradeSlots[3], which points to
    // inventory slot 45. An entry of 300 points past the table and must be refused.
    Inventory().tradeSlots[3] = 45;
    Inventory().tradeSlots[4] = 300;
    ItemStats stats;
    ASSERT_TRUE(GetTradeItemStats(43, stats));
    EXPECT_STREQ(stats.name, "I45");
    EXPECT_FALSE(GetTradeItemStats(44, stats)) << "an offered slot past the inventory";
    EXPECT_FALSE(GetTradeItemStats(10, stats));

    Stores().store[149] = StoreEntry{};
    Stores().store[149].used = true;
    std::snprintf(Stores().store[149].name, sizeof Stores().store[149].name, "Free");
    EXPECT_TRUE(GetStoreItemStats(149, stats));
    EXPECT_TRUE(IsStoreItemFree(149));
    EXPECT_FALSE(IsStoreItemFree(150));
    EXPECT_FALSE(GetMarketItemStats(20, stats));
    // The fixture does not reset these two tables, and other tests use row 7 as well, so the
    // changes are undone here.
    Stores() = StoreTables{};
    ObjectRecordTable()[7] = ObjectRecord{};
}

}  // namespace

namespace {

// The storage vault's slot 113 as the vault list was painted, once per
// paint of the storage and house vault lists.
std::vector<std::string> gPaintedVault;

// Notes the slot's name at the moment of the paint, so the list shows whether a paint came before
// or after the record was stored. A plain function has nowhere to keep this, hence the global.
void RecordVaultPaint(ItemList list) {
    if (list == ItemList::StorageVault) gPaintedVault.push_back(std::string("storage:") + Inventory().inventory[113].name);
    if (list == ItemList::HouseVault) gPaintedVault.push_back(std::string("house:") + Inventory().inventory[160].name);
}

TEST_F(InventoryMessages, VaultRecordsRepaintTheVaultOnceTheyAreStored) {
    gPaintedVault.clear();
    IFM_SetItemListPainter(RecordVaultPaint);
    // Opening the vault with kind 3 paints twice: once after the clearing, with an empty name, and
    // again when the ring is in slot 113.
    Dispatch(kInventoryCode, InventoryPayload(3, {{113, Named("Silver Ring")}}));
    Dispatch(kInventoryCode, InventoryPayload(0, {{113, {}, true}}));
    // The house vault is painted once for slot 160. The bread goes to the backpack and adds no
    // vault paint.
    Dispatch(kInventoryCode, InventoryPayload(0, {{160, Named("Old Lamp")}, {45, Named("Bread")}}));
    // Merchant mode is set by hand because kind 0 leaves it as it is. Slot 161 then belongs to the
    // merchant and not to the house vault.
    Inventory().merchantMode = 1;
    Dispatch(kInventoryCode, InventoryPayload(0, {{161, Named("For Sale")}}));
    // The painter is a global hook, so it is removed before the check to keep later tests from
    // adding to the list.
    IFM_SetItemListPainter(nullptr);
    const std::vector<std::string> expected = {"storage:", "storage:Silver Ring", "storage:", "house:Old Lamp"};
    EXPECT_EQ(gPaintedVault, expected) << "the opening paints the emptied vault, each change the stored records; "
                                          "the player merchant's slots leave the vault alone";
}

}  // namespace
