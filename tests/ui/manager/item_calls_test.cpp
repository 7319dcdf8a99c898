/*
 * Checks the item, mount, quickbar, pet, siege, drag, emblem and group calls at three depths. The
 * first test runs the calls with no interface, the CharacterWriters and LineSearch tests feed byte
 * records straight to the store writers and the search, and the ItemCalls tests go through the
 * manager and look at the windows, the sheet tables and the store. Records are plain byte blocks
 * filled at the offsets of the record layouts, so a test builds its block, hands over the pointer
 * and then reads the other side. After changing a block, a test passes it to the call again before
 * it checks the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/icons/dockable_icon.h"
#include "ui/manager/calls/ifm_character_items.h"
#include "ui/manager/calls/ifm_drag.h"
#include "ui/manager/calls/ifm_emblem.h"
#include "ui/manager/calls/ifm_figure_view.h"
#include "ui/manager/calls/ifm_mount.h"
#include "ui/manager/calls/ifm_pet.h"
#include "ui/manager/calls/ifm_siege.h"
#include "ui/manager/calls/ifm_windows.h"
#include "ui/manager/core/managed_quickbar.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/character_writers.h"
#include "ui/manager/data/interface_values.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/line_search.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/manager/records/sheet_tables.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/quickbar/quickbar_window.h"
#include "ui/windows/small/mount_window.h"
#include "ui/windows/trade/dockable_icons.h"
#include "ui/windows/trade/emblem_picker_window.h"
#include "ui/windows/trade/siege_window.h"
#include "util/text_table/list_model.h"

namespace item_calls_test {

using Records = std::vector<std::uint8_t>;

// Copying bytes lets a number sit at any offset of a record, aligned or not.
void PutInt(std::uint8_t* pucAt, std::int32_t iValue) { std::memcpy(pucAt, &iValue, sizeof iValue); }
void PutShort(std::uint8_t* pucAt, std::int16_t sValue) { std::memcpy(pucAt, &sValue, sizeof sValue); }
// Leaves out the closing zero. The text ends properly because the records start zeroed, so a
// shorter text put over a longer one would keep the longer one's tail.
void PutText(std::uint8_t* pucAt, const char* pcText) { std::memcpy(pucAt, pcText, std::strlen(pcText)); }

// Item records, all empty (item id -1).
Records EmptyItems(int iCount)
{
    // Zeroing gives empty names, but an id of 0 does not mark an empty record, so each id is then
    // set to -1.
    Records kRecords(static_cast<std::size_t>(iCount) * kItemRecordSize, 0);
    for (int i = 0; i < iCount; ++i)
        PutInt(kRecords.data() + i * kItemRecordSize + kItemId, -1);
    return kRecords;
}

// Names the record at its first byte and gives it an id, which turns an empty record into a held
// item. The row must lie within the count the block was made with.
void PutItem(Records& kRecords, int iRow, const char* pcName, std::int32_t iId)
{
    std::uint8_t* pucRecord = kRecords.data() + iRow * kItemRecordSize;
    PutText(pucRecord, pcName);
    PutInt(pucRecord + kItemId, iId);
}

// The calls without an interface: nothing happens and each result is the
// neutral one.
TEST(ItemCallsWithoutInterface, GiveTheNeutralResults)
{
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    // Starting at 7 shows that the drag call clears its outputs even when it finds no source and
    // returns -1.
    int iValue = 7;
    int iSlotKind = 7;
    int iFromQuickbar = 7;
    EXPECT_EQ(IFM_GetCurrentDragSource(&iValue, &iSlotKind, &iFromQuickbar), -1);
    EXPECT_EQ(iValue + iSlotKind + iFromQuickbar, 0) << "every output starts at 0";
    EXPECT_EQ(IFM_SetCharacterFigure(5, 10, 3), 0);
    // These outputs keep their nines, 4 x 9 = 36. The display call leaves its outputs alone, where
    // the drag call zeroes them.
    int aiShown[4] = {9, 9, 9, 9};
    IFM_GetPlayerDisplayValues(&aiShown[0], &aiShown[1], &aiShown[2], &aiShown[3]);
    EXPECT_EQ(aiShown[0] + aiShown[1] + aiShown[2] + aiShown[3], 36) << "nothing read without the picker";

    // Seventy records are as many as the largest item call in these tests takes, so one block can
    // serve the calls below.
    const Records kItems = EmptyItems(70);
    const Records kMembers(8 * 4060, 0);
    IFM_SetEquipment(kItems.data());
    IFM_SetEquipmentExtra(kItems.data(), 1, 2, 3, 4);
    IFM_SetBackpackItems(kItems.data());
    IFM_SetMountItems(kItems.data());
    IFM_RefreshMountSlots(0);
    IFM_SetSaddlebagFlags(15);
    IFM_SetMountEncumbrance(3);
    IFM_SetMountFigure(1, 2, 3);
    IFM_SetEncumbrance(100, 20);
    IFM_SetGroupMembers(1, kMembers.data());
    IFM_SetConcentrationList(kItems.data());
    IFM_SetSlotTimerById(5, 1);
    IFM_SetSlotTimerById2(5, 1, 2);
    IFM_RefreshQuickbarItemIcons();
    IFM_RefreshQuickbarSpellIcons();
    IFM_SetPetState(kItems.data(), 1, 1);
    IFM_SetPetEffects(kItems.data());
    IFM_SetSiegeTitle("Ram");
    IFM_SetSiegeState(3000, 1);
    IFM_SetSiegeEngine(1, 19);
    IFM_SetSiegeMoving(1, 50);
    IFM_SetEmblemPickerValues(1, 2, 3, 4);
    IFM_SetMiniInfoUseList(kItems.data());
    // With an interface the call rewrites the relation inside the caller's record, so the test
    // makes sure that this does not happen here.
    MiniInfoTextRecord kInfo;
    kInfo.relation = 3;
    IFM_SetMiniInfo(kInfo, 12);
    EXPECT_EQ(kInfo.relation, 3) << "the record is left as it was";
}

// Runs the writers on a bare store without a manager. The values have to be registered first,
// because the writers and the lookups below work on entries that already exist.
class CharacterWriters : public ::testing::Test {
protected:
    void SetUp() override { RegisterInterfaceValues(store); }

    float Number(const std::string& kKey) { return store.FindNumber(kKey)->value; }
    // Reads a cell that must exist, and names the list and row when it does not. Tests for absent
    // cells call GetCell themselves.
    ListCellData Cell(const char* pcList, int iRow, int iColumn)
    {
        ListCellData kCell;
        EXPECT_TRUE(store.FindList(pcList)->GetCell(kCell, iRow, iColumn)) << pcList << " " << iRow;
        return kCell;
    }

    InterfaceDataStore store;
};

// Modes count from one and switches from zero: combat mode 1 turns on switch 0, and movement mode
// 4 turns on switch 3.
TEST_F(CharacterWriters, PetModesSwitchOnOnlyTheGivenMode)
{
    struct Case {
        int combat;
        int movement;
        std::array<float, 3> combatSwitches;
        std::array<float, 4> movementSwitches;
    };
    // The cases share one store, so the second also proves that the switches of the first go off
    // again. The last uses combat 0 and movement 5, both outside the switches, and leaves
    // everything off.
    const Case kCases[] = {{1, 4, {1, 0, 0}, {0, 0, 0, 1}},
                           {3, 2, {0, 0, 1}, {0, 1, 0, 0}},
                           {0, 5, {0, 0, 0}, {0, 0, 0, 0}}};
    for (const Case& kCase : kCases) {
        WritePetWindow(store, "Rex", kCase.combat, kCase.movement);
        EXPECT_EQ(store.FindText("mini_pet_title")->text, "Rex");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Number("mini_pet_combat" + std::to_string(i)), kCase.combatSwitches[i]) << kCase.combat;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Number("mini_pet_movement" + std::to_string(i)), kCase.movementSwitches[i]) << kCase.movement;
    }
}

TEST_F(CharacterWriters, PetStateTakesTheNameAtByteEightAndEffectsTheirIcons)
{
    Records kEffects(6 * kEffectRecordSize, 0);
    // The icons must arrive unchanged, including -1 and 0, which shows that the value is read as a
    // signed 16-bit number and not filtered.
    const std::int16_t asIcons[6] = {12, -1, 300, 0, 4000, 7};
    for (int i = 0; i < 6; ++i)
        PutShort(kEffects.data() + i * kEffectRecordSize + kEffectIcon, asIcons[i]);
    WritePetEffects(store, kEffects.data());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Number("mini_pet_effect" + std::to_string(i)), asIcons[i]) << i;
}

TEST_F(CharacterWriters, TheConcentrationListShowsNamedRecordsWithAnIcon)
{
    Records kRecords(kConcentrationEntries * kEffectRecordSize, 0);
    // Fills the two fields that decide whether a record is listed: its name at the start and its
    // icon.
    const auto kPut = [&](int iRow, const char* pcName, std::int16_t sIcon) {
        PutText(kRecords.data() + iRow * kEffectRecordSize, pcName);
        PutShort(kRecords.data() + iRow * kEffectRecordSize + kEffectIcon, sIcon);
    };
    kPut(0, "Strength Aura", 40);
    kPut(2, "No Icon", -1);
    kPut(5, "Speed", 41);
    PutShort(kRecords.data() + 7 * kEffectRecordSize + kEffectIcon, 42);  // an icon without a name
    WriteConcentrationList(store, kRecords.data());
    EXPECT_EQ(Cell("conc_list", 0, 0).iconId, 40);
    EXPECT_STREQ(Cell("conc_list", 0, 1).text, "Strength Aura");
    // Record 5 is shown in row 5. Records that are left out do not move the later ones up.
    EXPECT_EQ(Cell("conc_list", 5, 0).iconId, 41);
    // A missing cell and an empty text both count as not shown, so this reads the list directly
    // instead of through Cell, which would fail on a missing one.
    ListCellData kCell;
    for (int iRow : {2, 7})
        EXPECT_FALSE(store.FindList("conc_list")->GetCell(kCell, iRow, 1) && kCell.text && kCell.text[0]) << iRow;
}

// Each use takes a row with an icon cell and a text cell. Values are 1000 plus the number at byte
// 108, plus the row: 1000 + 5 + 0 = 1005 and 1000 + 5 + 1 = 1006.
TEST_F(CharacterWriters, TheUseListWritesItsTwoUsesWithTheirValues)
{
    Records kRecord(252, 0);
    PutInt(kRecord.data() + 108, 5);
    PutInt(kRecord.data() + 116, 77);
    PutInt(kRecord.data() + 120, 15000);
    PutText(kRecord.data() + 124, "Heal");
    PutText(kRecord.data() + 188, "Cure");
    WriteMiniInfoUseList(store, kRecord.data());
    EXPECT_STREQ(Cell("mini_info_use_list", 0, 1).text, "Heal");
    EXPECT_EQ(Cell("mini_info_use_list", 0, 1).value, 1005);
    EXPECT_EQ(Cell("mini_info_use_list", 0, 0).value, 1005);
    EXPECT_STREQ(Cell("mini_info_use_list", 1, 1).text, "Cure");
    EXPECT_EQ(Cell("mini_info_use_list", 1, 1).value, 1006);
    EXPECT_EQ(Cell("mini_info_use_list", 1, 0).iconId, -1) << "a definition past 14999 has no icon";

    // 2147483617 + 1000 = 2147484617, which is past the largest 32-bit number. Taking away
    // 4294967296 gives -2147482679.
    PutInt(kRecord.data() + 108, 2147483617);
    WriteMiniInfoUseList(store, kRecord.data());
    EXPECT_EQ(Cell("mini_info_use_list", 0, 1).value, -2147482679) << "a value near the top wraps as the 32-bit sum";

    // Bytes 124 to 251 hold both texts, up to the end of the 252-byte record. Clearing them must
    // also remove the rows written before.
    std::memset(kRecord.data() + 124, 0, 128);
    WriteMiniInfoUseList(store, kRecord.data());
    EXPECT_EQ(store.FindList("mini_info_use_list")->RowCount(), 0) << "empty texts give no rows";
}

TEST_F(CharacterWriters, GroupMembersGiveNamesCountAndMode)
{
    Records kMembers(kGroupSlots * kGroupMemberRecordBytes, 0);
    PutText(kMembers.data(), "Wren");
    // Slot 1 and slot 2 stay unnamed, so this name shows that members keep their slot number and
    // are not packed together.
    PutText(kMembers.data() + 3 * kGroupMemberRecordBytes, "Bjorn");
    WriteGroupMembers(store, kMembers.data(), 2);
    EXPECT_EQ(store.FindText("group_name0")->text, "Wren");
    EXPECT_EQ(store.FindText("group_name1")->text, "");
    EXPECT_EQ(store.FindText("group_name3")->text, "Bjorn");
    EXPECT_EQ(Number("group_number"), 2.0f);
    EXPECT_EQ(Number("group_mode"), 2.0f);
}

TEST(LineSearch, FindsTheFirstEntryOfANamedLineWithTypeAndKeys)
{
    Records kLines(3 * kLineSize, 0);
    // Writes an entry at line x line size + entry base + entry x entry size. The entries all share
    // one name, so that type and keys alone tell them apart.
    const auto kPut = [&](int iLine, int iEntry, std::int32_t iType, std::int32_t iKey, std::int32_t iSecond) {
        std::uint8_t* pucEntry = kLines.data() + iLine * kLineSize + kLineEntryBase + iEntry * kLineEntrySize;
        PutText(pucEntry, "Bolt");
        PutInt(pucEntry + kEntryType, iType);
        PutInt(pucEntry + kEntryKeyHigh, iKey);
        PutInt(pucEntry + kEntryKeyLow, iSecond);
    };
    PutText(kLines.data() + kLineSize, "Fire");
    PutText(kLines.data() + 2 * kLineSize, "Ice");
    kPut(0, 3, 1, 0, 9);  // its line has no name
    kPut(1, 4, 1, 0, 9);
    kPut(2, 0, 1, 0, 9);
    kPut(2, 7, 2, 4, 5);
    EXPECT_EQ(FindLineEntry(kLines.data(), 3, 1, 0, 9), 104);
    EXPECT_EQ(FindLineEntry(kLines.data(), 3, 2, 4, 5), 207);
    // Type 2 and the high key 4 match the entry at 207, but the low key is 5 and not 6. All three
    // have to agree.
    EXPECT_EQ(FindLineEntry(kLines.data(), 3, 2, 4, 6), -1);
    EXPECT_EQ(FindLineEntry(kLines.data(), 1, 1, 0, 9), -1) << "only the lines given are searched";
}

// The calls on the game's own windows.
class ItemCalls : public DemoInterfaceTest {
protected:
    // The accessors turn the manager's general windows into the game's own types. The stats window
    // is found by its index, the others as template windows.
    StatsWindow& Stats() { return *dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats)); }
    MountWindow& Mount() { return *dynamic_cast<MountWindow*>(manager->GetTemplateWindow(kWindowMount)); }
    SiegeWindow& Siege() { return *dynamic_cast<SiegeWindow*>(manager->GetTemplateWindow(kWindowSiege)); }
    // Finds an icon of the mount window by control id. The tests use 1001 to 1003 for the
    // saddlebag, the mount and the barding, and 1006 to 1009 for the four bag slots.
    DockableIcon& Slot(int iControl) { return *dynamic_cast<DockableIcon*>(Mount().FindControlById(iControl)); }
    std::string Text(const std::string& kKey) { return manager->GetDataStore()->FindText(kKey)->text; }
    // Points into the manager's own spell table, so a write through it is at once what the calls
    // will read. Entries are found by line and entry, the same pair that an index of line x 100 +
    // entry names.
    std::uint8_t* SpellEntry(int iLine, int iEntry)
    {
        return manager->Sheet().spellLines.data() + iLine * kLineSize + kLineEntryBase + iEntry * kLineEntrySize;
    }
};

// The accessors of the fixture count on these window types, so this test names the window at once
// if one of them is of another class.
TEST_F(ItemCalls, TheGameWindowsTakeTheManagersRequests)
{
    ASSERT_NE(dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats)), nullptr);
    ASSERT_NE(dynamic_cast<MountWindow*>(manager->GetTemplateWindow(kWindowMount)), nullptr);
    ASSERT_NE(dynamic_cast<SiegeWindow*>(manager->GetTemplateWindow(kWindowSiege)), nullptr);
    ASSERT_NE(dynamic_cast<EmblemPickerWindow*>(manager->GetTemplateWindow(kWindowEmblemPicker)), nullptr);
}

TEST_F(ItemCalls, EquipmentExtraAndEncumbranceReachTheCharacterSheet)
{
    // Equipment fills the sheet's item table from entry 10, so record 2 lands at 12. The extra
    // records fill it from entry 0, so record 1 stays at 1.
    Records kEquipment = EmptyItems(18);
    PutItem(kEquipment, 2, "Helm", 501);
    IFM_SetEquipment(kEquipment.data());
    Records kExtra = EmptyItems(4);
    PutItem(kExtra, 1, "Dagger", 502);
    IFM_SetEquipmentExtra(kExtra.data(), 0, 1, 0, 0);
    IFM_SetEncumbrance(300, 120);

    EXPECT_EQ(RecordInt(Stats().ItemTableRecord(12), kItemId), 501) << "equipment from entry 10";
    EXPECT_EQ(RecordInt(Stats().ItemTableRecord(1), kItemId), 502) << "the extra records from entry 0";
    EXPECT_EQ(Stats().GetMaximumEncumbrance(), 300);
    EXPECT_EQ(Stats().GetEncumbrance(), 120);
    // The same two numbers have to reach the store as well as the window, since both are kept.
    EXPECT_EQ(manager->GetDataStore()->FindNumber("max_encumberance")->value, 300.0f);
    EXPECT_EQ(manager->GetDataStore()->FindNumber("cur_encumberance")->value, 120.0f);
    EXPECT_TRUE(Stats().IsChanged());
}

TEST_F(ItemCalls, TheFreeItemSlotIsTheFirstEmptyOfEntries28To67)
{
    // Backpack row r is entry 28 + r. The search covers rows 0 to 39 of the 70, so entries 28 to
    // 67.
    Records kBackpack = EmptyItems(70);
    for (int iRow = 0; iRow < 70; ++iRow)
        PutItem(kBackpack, iRow, "Stone", 600 + iRow);
    IFM_SetBackpackItems(kBackpack.data());
    EXPECT_EQ(IFM_FindFreeItemSlot(), -1) << "all 40 hold an item";
    // Frees row 50 outside the searched range, row 39 at its end and row 12 inside it. Filling
    // them again from the lowest up moves the answer from 40 to 67 and then to -1, although row 50
    // is still free.
    for (int iRow : {50, 39, 12})
        PutInt(kBackpack.data() + iRow * kItemRecordSize + kItemId, -1);
    IFM_SetBackpackItems(kBackpack.data());
    EXPECT_EQ(IFM_FindFreeItemSlot(), 28 + 12);
    PutInt(kBackpack.data() + 12 * kItemRecordSize + kItemId, 5);
    IFM_SetBackpackItems(kBackpack.data());
    EXPECT_EQ(IFM_FindFreeItemSlot(), 28 + 39) << "entry 67 is the last searched";
    PutInt(kBackpack.data() + 39 * kItemRecordSize + kItemId, 5);
    IFM_SetBackpackItems(kBackpack.data());
    EXPECT_EQ(IFM_FindFreeItemSlot(), -1) << "entry 78 lies past the searched slots";
}

TEST_F(ItemCalls, BackpackItemsLoseTheirFlagByteButKeepLongNames)
{
    Records kBackpack = EmptyItems(70);
    PutItem(kBackpack, 5, "Bread", 30);
    // Byte 30 lies well behind the short name "Bread", so it is the flag and gets cleared. The
    // longer name below has 47 letters and runs over this byte, so there the byte belongs to the
    // text and must survive.
    kBackpack[5 * kItemRecordSize + 30] = 0x7F;
    const char* pcLong = "Reinforced Leather Jerkin of the Patient Hunter";
    PutItem(kBackpack, 6, pcLong, 31);
    // Cleared first, so that a true value at the end can come from this call alone.
    manager->backpackChanged = false;
    IFM_SetBackpackItems(kBackpack.data());
    EXPECT_EQ(Stats().BackpackRecord(5)[30], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(Stats().BackpackRecord(5)), "Bread");
    EXPECT_STREQ(reinterpret_cast<const char*>(Stats().BackpackRecord(6)), pcLong) << "a long name is kept whole";
    EXPECT_TRUE(manager->backpackChanged);
}

TEST_F(ItemCalls, MountItemsShowTheirIconsAndANoSaddlebagClearsTheSlots)
{
    // Plants an old text, because an untouched slot would be empty anyway and would prove nothing
    // about clearing.
    SetStoreText(*manager->GetDataStore(), "mount_saddlebag_slot_2", "Old");
    // Record 0 is the mount, 1 the barding and 2 the saddlebag. They go to the item table from
    // entry 7, and show at controls 1002, 1003 and 1001.
    Records kMount = EmptyItems(3);
    PutItem(kMount, 0, "Brown Horse", 810);
    IFM_SetMountItems(kMount.data());
    EXPECT_EQ(RecordInt(Stats().ItemTableRecord(7), kItemId), 810) << "the items go to the character sheet";
    EXPECT_EQ(Slot(1002).GetIconId(), 810);
    EXPECT_TRUE(Slot(1002).IsVisible());
    EXPECT_FALSE(Slot(1003).IsVisible()) << "no barding";
    EXPECT_FALSE(Slot(1001).IsVisible()) << "no saddlebag";
    // The four bag slots depend on the saddlebag record alone. They are hidden while it is empty
    // and come back below once it holds an item.
    for (int iSlot = 0; iSlot < 4; ++iSlot)
        EXPECT_FALSE(Slot(1006 + iSlot).IsVisible()) << iSlot;
    EXPECT_EQ(Text("mount_saddlebag_slot_2"), "");

    PutItem(kMount, 1, "Barding", 811);
    PutItem(kMount, 2, "Saddlebag", 812);
    IFM_SetMountItems(kMount.data());
    EXPECT_EQ(Slot(1003).GetIconId(), 811);
    EXPECT_EQ(Slot(1001).GetIconId(), 812);
    for (int iSlot = 0; iSlot < 4; ++iSlot)
        EXPECT_TRUE(Slot(1006 + iSlot).IsVisible()) << iSlot;
}

TEST_F(ItemCalls, RefreshingTheMountSlotsShowsThePagesItems)
{
    Records kBackpack = EmptyItems(70);
    // Entry 68 + 4 x page + slot is backpack row 40 + 4 x page + slot.
    PutItem(kBackpack, 40 + 4 * 2 + 0, "Apple", 901);
    // Page 2 covers backpack rows 48 to 51. The first and the last are filled and the two between
    // stay empty, so both ends of the page and a gap are tested.
    PutItem(kBackpack, 40 + 4 * 2 + 3, "Rope", 902);
    PutItem(kBackpack, 40 + 0, "Torch", 903);
    IFM_SetBackpackItems(kBackpack.data());

    IFM_RefreshMountSlots(2);
    EXPECT_EQ(Mount().GetBagPage(), 2);
    // The text keys count from 1 while the controls count from 1006, so slot_1 belongs to control
    // 1006 and slot_4 to 1009.
    EXPECT_EQ(Text("mount_saddlebag_slot_1"), "Apple");
    EXPECT_EQ(Text("mount_saddlebag_slot_2"), "");
    EXPECT_EQ(Text("mount_saddlebag_slot_4"), "Rope");
    EXPECT_EQ(Slot(1006).GetIconId(), 901);
    EXPECT_EQ(Slot(1009).GetIconId(), 902);
    EXPECT_EQ(Slot(1007).GetIconId(), -1);

    IFM_RefreshMountSlots(0);
    EXPECT_EQ(Text("mount_saddlebag_slot_1"), "Torch");
    EXPECT_EQ(Slot(1006).GetIconId(), 903);
    EXPECT_EQ(Slot(1009).GetIconId(), -1) << "the former page's item is cleared";

    // Page -1 is stored as no page and leaves the shown texts as they are. It also sets up the
    // next check: page 4 is refused, so the page must still read -1.
    IFM_RefreshMountSlots(-1);
    EXPECT_EQ(Mount().GetBagPage(), -1);
    EXPECT_EQ(Text("mount_saddlebag_slot_1"), "Torch") << "no page leaves the texts";
    IFM_RefreshMountSlots(4);
    EXPECT_EQ(Mount().GetBagPage(), -1) << "a page past 3 is ignored";
}

TEST_F(ItemCalls, SaddlebagFlagsSwitchTheFourSlotsAndEncumbranceIsAText)
{
    // Bit 0 is the first slot at control 1006. With 0b1010 the bits 1 and 3 are set, so controls
    // 1007 and 1009 show.
    IFM_SetSaddlebagFlags(0b1010);
    EXPECT_FALSE(Slot(1006).IsVisible());
    EXPECT_TRUE(Slot(1007).IsVisible());
    EXPECT_FALSE(Slot(1008).IsVisible());
    EXPECT_TRUE(Slot(1009).IsVisible());
    IFM_SetMountEncumbrance(57);
    EXPECT_EQ(Text("mount_encumbrance"), "Enc. 57/200");
}

TEST_F(ItemCalls, LineEntryValuesAndTimersByIdUseTheSpellLines)
{
    // The line needs a name as well as its entries, because the search skips lines without one.
    PutText(manager->Sheet().spellLines.data() + 3 * kLineSize, "Fire");
    PutText(SpellEntry(3, 6), "Bolt");
    PutInt(SpellEntry(3, 6) + kEntryType, 1);
    PutInt(SpellEntry(3, 6) + kEntryKeyHigh, 0);
    PutInt(SpellEntry(3, 6) + kEntryKeyLow, 44);
    PutText(SpellEntry(3, 9), "Blast");
    PutInt(SpellEntry(3, 9) + kEntryType, 2);
    PutInt(SpellEntry(3, 9) + kEntryKeyHigh, 7);
    PutInt(SpellEntry(3, 9) + kEntryKeyLow, 8);

    int aiValues[3] = {-5, -5, -5};
    IFM_GetLineEntryValues(306, &aiValues[0], &aiValues[1], &aiValues[2]);
    EXPECT_EQ(aiValues[0], 1);
    EXPECT_EQ(aiValues[1], 0);
    EXPECT_EQ(aiValues[2], 44);
    for (int iOutside : {-1, 3000, 350}) {
        int aiOut[3] = {-5, -5, -5};
        IFM_GetLineEntryValues(iOutside, &aiOut[0], &aiOut[1], &aiOut[2]);
        EXPECT_EQ(aiOut[0] + aiOut[1] + aiOut[2], -15) << iOutside;
    }

    // The time is given in seconds and stored in thousandths, so 4 becomes 4000. This call finds
    // the entry of type 1 with key 44, the next one the entry of type 2 with keys 7 and 8.
    IFM_SetSlotTimerById(4, 44);
    EXPECT_EQ(RecordInt(SpellEntry(3, 6), kEntryTimer), 4000);
    IFM_SetSlotTimerById2(2, 7, 8);
    EXPECT_EQ(RecordInt(SpellEntry(3, 9), kEntryTimer), 2000);
    // Neither search finds an entry: no key is 45, and the keys 44 and 0 belong to no entry of
    // type 2. Entry 0 is checked because a failed search must not end up writing a timer at the
    // start of the table.
    IFM_SetSlotTimerById(9, 45);
    IFM_SetSlotTimerById2(9, 44, 0);
    EXPECT_EQ(RecordInt(SpellEntry(0, 0), kEntryTimer), 0) << "no entry found, no timer";
}

TEST_F(ItemCalls, SpellIconsFollowTheLinesAndGoneEntriesAreCleared)
{
    PutText(manager->Sheet().spellLines.data() + 2 * kLineSize, "Fire");
    PutText(SpellEntry(2, 1), "Bolt");
    PutShort(SpellEntry(2, 1) + kEntryIcon, 321);
    auto* pkBar = dynamic_cast<QuickbarWindow*>(manager->GetQuickbar(1));
    ASSERT_NE(pkBar, nullptr);
    pkBar->BindSlot(4, InterfaceManager::kDragKindSpell, 201, 0, 7, "");
    pkBar->BindSlot(5, InterfaceManager::kDragKindSpell, 205, 0, 8, "");
    // This slot is of another kind, so its index is not looked up in the spell lines and its icon
    // 9 must stay.
    pkBar->BindSlot(6, InterfaceManager::kDragKindAbility, 3, 0, 9, "");
    IFM_RefreshQuickbarSpellIcons();
    EXPECT_EQ(pkBar->GetSlotIcon(4), 321);
    EXPECT_EQ(pkBar->GetSlot(5)->kind, -1) << "its entry is gone";
    EXPECT_EQ(pkBar->GetSlotIcon(6), 9) << "other kinds keep their icon";
}

// The client's item models by interface inventory slot: slots 5 and 12 hold
// items, every other slot none.
int TwoItemModels(int iSlot) { return iSlot == 5 ? 501 : iSlot == 12 ? 512 : -1; }

TEST_F(ItemCalls, ItemIconsFollowTheInventoryAndGoneItemsAreCleared)
{
    // The hooks are shared by the whole program, so the test keeps the old set and puts it back
    // after the refresh. Otherwise later tests would see these two items.
    const ManagerHooks kSaved = GetManagerHooks();
    ManagerHooks kHooks = kSaved;
    kHooks.itemModel = TwoItemModels;
    SetManagerHooks(kHooks);
    auto* pkBar = dynamic_cast<QuickbarWindow*>(manager->GetQuickbar(2));
    ASSERT_NE(pkBar, nullptr);
    pkBar->BindSlot(0, InterfaceManager::kDragKindItem, 5, 5, 7, "");
    // The index joins a use number and an inventory slot. Here use 3 is paired with slot 12, so
    // the icon must be that of slot 12 while the full index stays in the quickbar.
    pkBar->BindSlot(1, InterfaceManager::kDragKindItem, 3 * InterfaceManager::kItemIndexUnit + 12, 0, 7, "");
    // Kind 22 follows the inventory in the same way as the item kind: slot 12 gets its icon here,
    // and slot 40 below is cleared.
    pkBar->BindSlot(2, 22, 12, 12, 7, "");
    pkBar->BindSlot(3, InterfaceManager::kDragKindItem, 6, 6, 7, "");
    pkBar->BindSlot(4, 22, 40, 40, 7, "");
    // Index 5 would find an item, but the slot is of the ability kind. The test thus shows that
    // the kind is checked before the index is used.
    pkBar->BindSlot(5, InterfaceManager::kDragKindAbility, 5, 5, 9, "");
    IFM_RefreshQuickbarItemIcons();
    SetManagerHooks(kSaved);
    EXPECT_EQ(pkBar->GetSlotIcon(0), 501);
    EXPECT_EQ(pkBar->GetSlotIcon(1), 512) << "the use part of the index is not the slot";
    EXPECT_EQ(pkBar->GetSlot(1)->index, 3 * InterfaceManager::kItemIndexUnit + 12);
    EXPECT_EQ(pkBar->GetSlotIcon(2), 512);
    EXPECT_EQ(pkBar->GetSlot(3)->kind, -1) << "its item is gone";
    EXPECT_EQ(pkBar->GetSlot(4)->kind, -1) << "its item is gone";
    EXPECT_EQ(pkBar->GetSlotIcon(5), 9) << "other kinds keep their icon";
}

// Docked items are named by their inventory slot; the icon is the item's in
// the character sheet's item table. Docked spells name line x 100 + entry,
// the entry counted modulo the fifty of a line.
TEST_F(ItemCalls, DockedItemsAndSpellsShowTheirTablesIcons)
{
    // Four calls fill separate ranges of one item table, so a wrong offset in the lookup would
    // give another item's icon or none.
    Records kExtra = EmptyItems(4);
    PutItem(kExtra, 3, "Arrows", 701);
    IFM_SetEquipmentExtra(kExtra.data(), 0, 0, 0, 0);
    Records kEquipment = EmptyItems(18);
    PutItem(kEquipment, 0, "Helm", 702);
    IFM_SetEquipment(kEquipment.data());
    Records kMount = EmptyItems(3);
    PutItem(kMount, 2, "Saddlebag", 703);
    IFM_SetMountItems(kMount.data());
    Records kBackpack = EmptyItems(70);
    PutItem(kBackpack, 0, "Bread", 704);
    PutItem(kBackpack, 69, "Rope", 705);
    IFM_SetBackpackItems(kBackpack.data());
    PutText(manager->Sheet().spellLines.data() + 2 * kLineSize, "Fire");
    PutText(SpellEntry(2, 10), "Bolt");
    PutShort(SpellEntry(2, 10) + kEntryIcon, 321);
    const struct {
        int kind;
        int value;
        int icon;
    } kDocked[] = {{9, 3, 701},   {9, 9, 703},   {9, 40, 704},  {9, 109, 705}, {9, 10, -1},
                   {9, 4, -1},    {9, 39, -1},   {9, 110, -1},  {9, -1, -1},   {10, 210, 321},
                   {10, 260, 321}, {10, 211, -1}, {10, -50, -1}};
    for (const auto& kCase : kDocked) {
        char acText[16] = "x";
        int32_t iTextKind = -1;
        EXPECT_EQ(LookUpDockIcon(sizeof acText, kCase.kind, kCase.value, iTextKind, acText), kCase.icon)
            << kCase.kind << "/" << kCase.value;
    }
}

TEST_F(ItemCalls, SiegeStatesSetTimersLabelAndWindow)
{
    struct Case {
        int state;
        const char* label;
        float timer;
        float helper;
        bool second;
    };
    // The duration of 5000 thousandths becomes a timer maximum of 5.0 seconds. State 0 comes last
    // on purpose: it must bring both maximums back to 0 after the states before it have set them.
    const Case kCases[] = {{1, "Aiming", 5.0f, 3.0f, false},  {2, "Arming", 5.0f, 3.0f, false},
                           {3, "Loading", 5.0f, 3.0f, false}, {4, "", 5.0f, 3.0f, false},
                           {5, "Helping", 5.0f, 3.0f, true},  {0, "Armed", 0.0f, 0.0f, true}};
    InterfaceDataStore& kStore = *manager->GetDataStore();
    for (const Case& kCase : kCases) {
        IFM_SetSiegeState(5000, kCase.state);
        EXPECT_EQ(Text("siege_timer_label"), kCase.label) << kCase.state;
        EXPECT_FLOAT_EQ(kStore.FindNumber("siege_timer")->maximum, kCase.timer) << kCase.state;
        EXPECT_FLOAT_EQ(kStore.FindNumber("siege_helper_timer")->maximum, kCase.helper) << kCase.state;
        EXPECT_EQ(kStore.FindNumber("siege_timer")->value, 0.0f);
        EXPECT_EQ(Siege().ShowsSecondPicture(), kCase.second) << kCase.state;
        EXPECT_EQ(manager->siegeState, kCase.state);
    }
    EXPECT_EQ(Siege().GetWeaponKind(), 39) << "a helper sees the engine as kind 39";

    IFM_SetSiegeMoving(1, 80);
    EXPECT_TRUE(Siege().IsMoving());
    // The hits are held at the number's own maximum, so the expected value is 80 or that maximum,
    // whichever is smaller.
    EXPECT_EQ(kStore.FindNumber("siege_hits")->value, std::min(80.0f, kStore.FindNumber("siege_hits")->maximum));
    // State 0 reads "Armed" when the engine stands still. The engine was set moving just before,
    // so the same state now reads "Moving".
    IFM_SetSiegeState(1000, 0);
    EXPECT_EQ(Text("siege_timer_label"), "Moving");
    // With 0 as its first value the call takes the given kind 19, which replaces the 39 seen
    // above.
    IFM_SetSiegeEngine(0, 19);
    EXPECT_EQ(Siege().GetWeaponKind(), 19);
    IFM_SetSiegeTitle("Catapult");
    EXPECT_EQ(Text("siege_title"), "Catapult");
}

// A source is a selection record whose index is not -1. The records stay set from step to step
// here, because the order of the search shows only when several sources are live at once.
TEST_F(ItemCalls, DragSourceAsksTheQuickBarsFirstThenTheWindowsInOrder)
{
    int iValue = 0;
    int iSlotKind = 0;
    int iFromQuickbar = 0;
    EXPECT_EQ(IFM_GetCurrentDragSource(&iValue, &iSlotKind, &iFromQuickbar), -1);

    SelectionRecord* pkTrade = manager->GetSelectionRecord(kWindowTrade);
    SelectionRecord* pkStats = manager->GetSelectionRecord(kWindowStats);
    ASSERT_NE(pkTrade, nullptr);
    ASSERT_NE(pkStats, nullptr);
    *pkStats = {9, 45, 3};
    *pkTrade = {43, 2, 1};
    EXPECT_EQ(IFM_GetCurrentDragSource(&iValue, &iSlotKind, &iFromQuickbar), 2) << "index 43 comes before 7";
    EXPECT_EQ(iValue, 1);
    EXPECT_EQ(iSlotKind, 20);
    // An index of -1 empties the trade record, so the search goes on and reaches the stats
    // window's record, which was there all along.
    pkTrade->index = -1;
    EXPECT_EQ(IFM_GetCurrentDragSource(&iValue, &iSlotKind, &iFromQuickbar), 45);
    EXPECT_EQ(iValue, 3);
    EXPECT_EQ(iSlotKind, 26) << "the window's slot kind, whatever the record's kind";
    EXPECT_EQ(iFromQuickbar, 0);

    struct Case {
        int kind;
        int slotKind;
    };
    // For a quickbar the slot kind comes from the record's own kind, unlike the windows above.
    // Kinds 11, 149 and 500 have no slot kind and give 0. The stats record still holds index 45,
    // so getting 12 proves that the quickbars are asked first.
    for (const Case kCase : {Case{7, 26}, Case{38, 16}, Case{42, 19}, Case{10, 3}, Case{11, 0}, Case{149, 0},
                             Case{500, 0}}) {
        *manager->GetSelectionRecord(kWindowQuickbar3) = {kCase.kind, 12, 6};
        EXPECT_EQ(IFM_GetCurrentDragSource(&iValue, &iSlotKind, &iFromQuickbar), 12);
        EXPECT_EQ(iSlotKind, kCase.slotKind) << kCase.kind;
        EXPECT_EQ(iFromQuickbar, 1);
        EXPECT_EQ(iValue, 6);
    }
}

TEST_F(ItemCalls, EmblemValuesGoToThePickerAndComeBack)
{
    // The order is first colour, second colour, kind and emblem index. The emblem is the one value
    // that comes back changed, as a number one higher than its index.
    IFM_SetEmblemPickerValues(14, 6, 2, 9);
    const EmblemValues kValues =
        dynamic_cast<EmblemPickerWindow*>(manager->GetTemplateWindow(kWindowEmblemPicker))->GetEmblemValues();
    EXPECT_EQ(kValues.firstColour, 14);
    EXPECT_EQ(kValues.secondColour, 6);
    EXPECT_EQ(kValues.kind, 2);
    EXPECT_EQ(kValues.emblem, 9);
    int aiShown[4] = {};
    IFM_GetPlayerDisplayValues(&aiShown[0], &aiShown[1], &aiShown[2], &aiShown[3]);
    EXPECT_EQ(aiShown[0], 14);
    EXPECT_EQ(aiShown[1], 6);
    EXPECT_EQ(aiShown[2], 2);
    EXPECT_EQ(aiShown[3], 10) << "emblem index 9 is emblem number 10 without a realm";
}

TEST_F(ItemCalls, PlayerDisplayValuesShowOnThePickersEmblemDisplay)
{
    IFM_SetEmblemPickerValues(14, 6, 2, 9);
    auto* pkPicker = dynamic_cast<EmblemPickerWindow*>(manager->GetTemplateWindow(kWindowEmblemPicker));
    ASSERT_NE(pkPicker, nullptr);
    // The three values are the first colour, the second colour and the kind. They change what is
    // displayed without touching the picker's choice, and the emblem still comes from the picker.
    IFM_SetPlayerDisplayValues({11, 3, 1});
    const EmblemPickerWindow::Shown kShown = pkPicker->GetShown();
    EXPECT_EQ(kShown.kind, 1);
    EXPECT_EQ(kShown.colourA, 3) << "the second colour";
    EXPECT_EQ(kShown.colourB, 11) << "the first colour";
    EXPECT_EQ(kShown.emblemNumber, 10) << "the picker's emblem index 9";
    const EmblemValues kKept = pkPicker->GetEmblemValues();
    EXPECT_EQ(kKept.firstColour, 14) << "the picker's own values stay";
    EXPECT_EQ(kKept.kind, 2);
    // Read back and shown again, the display shows the picker's values.
    int aiShown[3] = {};
    // Reading returns the picker's 14, 6 and 2 and not the 11, 3 and 1 on display. The fourth
    // output may be null when the emblem is not wanted.
    IFM_GetPlayerDisplayValues(&aiShown[0], &aiShown[1], &aiShown[2], nullptr);
    IFM_SetPlayerDisplayValues(aiShown);
    EXPECT_EQ(pkPicker->GetShown().kind, 2);
    EXPECT_EQ(pkPicker->GetShown().colourA, 6);
    EXPECT_EQ(pkPicker->GetShown().colourB, 14);
}

TEST_F(ItemCalls, MiniInfoMapsTheRelationAndCopiesItsLines)
{
    MiniInfoTextRecord kRecord;
    // A relation of -2 is mapped to 6. The new value is written back to the caller's record and
    // also stored as the title colour.
    kRecord.relation = -2;
    kRecord.lines[0] = "Grey Wolf";
    kRecord.lines[3] = "Level 12";
    IFM_SetMiniInfo(kRecord, 88);
    EXPECT_EQ(kRecord.relation, 6);
    EXPECT_EQ(Text("mini_info_string0"), "Grey Wolf");
    // Line n of the record goes to text n. A line left unset gives an empty text and does not draw
    // the later lines forward.
    EXPECT_EQ(Text("mini_info_string1"), "");
    EXPECT_EQ(Text("mini_info_string3"), "Level 12");
    EXPECT_EQ(manager->GetDataStore()->FindNumber("mini_info_title_color")->value, 6.0f);
    EXPECT_EQ(manager->GetDataStore()->FindNumber("mini_info_icon")->value, 88.0f);
}

TEST_F(ItemCalls, GroupMembersReachTheSheetAndTheStore)
{
    // Eight member records of 4060 bytes each. One call must feed both the sheet, which keeps the
    // group value, and the store, which gets the names and the number.
    Records kMembers(8 * 4060, 0);
    PutText(kMembers.data(), "Wren");
    IFM_SetGroupMembers(1, kMembers.data());
    EXPECT_EQ(Stats().GetGroupValue(), 1);
    EXPECT_EQ(Text("group_name0"), "Wren");
    EXPECT_EQ(manager->GetDataStore()->FindNumber("group_number")->value, 1.0f);
}

TEST_F(ItemCalls, PetStateAndEffectsReachThePetWindowsValues)
{
    Records kPet(252, 0);
    // The pet's name starts at byte 8 of its record, not at the first byte as in the item records.
    PutText(kPet.data() + 8, "Fang");
    // Combat mode 2 and movement mode 3 count from one, so they turn on combat switch 1 and
    // movement switch 2.
    IFM_SetPetState(kPet.data(), 2, 3);
    EXPECT_EQ(Text("mini_pet_title"), "Fang");
    EXPECT_EQ(manager->GetDataStore()->FindNumber("mini_pet_combat1")->value, 1.0f);
    EXPECT_EQ(manager->GetDataStore()->FindNumber("mini_pet_movement2")->value, 1.0f);
}

}  // namespace item_calls_test
