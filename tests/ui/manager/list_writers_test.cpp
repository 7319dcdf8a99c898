/*
 * Feeds the list writers with made-up records and reads the results back from an
 * InterfaceDataStore. Records lays out bytes for the writers that take raw records, while the
 * others get small structs or plain values. A writer then fills named lists, texts, numbers and
 * colours in the store, and the fixture's helpers fetch them by the same names. SetUp has to
 * register those names first, because the lookups are used without a null check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/manager/data/community_writers.h"
#include "ui/manager/data/frontier_writers.h"
#include "ui/manager/data/interface_values.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/data/sheet_list_writers.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/records/record_layouts.h"
#include "util/text_table/list_model.h"

namespace {

// Records built field by field in their byte layouts.
class Records {
public:
    // The zero fill matters: it ends the texts, which are copied without a terminator, and makes a
    // record that was not filled count as empty.
    Records(int iCount, int iSize) : m_iSize(iSize), m_kBytes(static_cast<size_t>(iCount * iSize), 0) {}

    // Copies the characters alone, so a text as long as its field has no terminator. The caller
    // has to keep offset and length inside the record, as nothing is checked.
    Records& Text(int iRecord, int iOffset, const std::string& kText)
    {
        std::memcpy(At(iRecord) + iOffset, kText.data(), kText.size());
        return *this;
    }
    // The type of the value sets how many bytes are written, so callers cast to the width of the
    // field. A plain int at offset 42 of a group result would run into the text at 44. Copying
    // with memcpy also allows offsets that are not aligned.
    template <class T>
    Records& Value(int iRecord, int iOffset, T value)
    {
        std::memcpy(At(iRecord) + iOffset, &value, sizeof(value));
        return *this;
    }
    std::uint8_t* At(int iRecord) { return m_kBytes.data() + iRecord * m_iSize; }
    const std::uint8_t* data() const { return m_kBytes.data(); }

private:
    int m_iSize;
    std::vector<std::uint8_t> m_kBytes;
};

// An item record: name, id (the icon) and count.
void Item(Records& kRecords, int i, const std::string& kName, int iId, std::int16_t sCount = 0)
{
    kRecords.Text(i, 0, kName).Value(i, kItemId, iId).Value(i, kItemCount, sCount);
}

class ListWriters : public ::testing::Test {
protected:
    void SetUp() override { RegisterInterfaceValues(store); }

    ListCellData Cell(const char* pcList, int iRow, int iColumn)
    {
        ListCellData kCell;
        EXPECT_TRUE(store.FindList(pcList)->GetCell(kCell, iRow, iColumn)) << pcList << " " << iRow;
        return kCell;
    }
    std::string CellText(const char* pcList, int iRow, int iColumn)
    {
        const ListCellData kCell = Cell(pcList, iRow, iColumn);
        return kCell.text ? kCell.text : "";
    }
    int Rows(const char* pcList) { return store.FindList(pcList)->RowCount(); }
    std::string Text(const char* pcKey) { return store.FindText(pcKey)->text; }

    InterfaceDataStore store;
};

TEST_F(ListWriters, VaultFillsItsItemsAndItsFullPages)
{
    Records kItems(45, kItemRecordSize);
    for (int i = 0; i < 45; ++i)
        Item(kItems, i, "Item " + std::to_string(i), 500 + i, static_cast<std::int16_t>(i));
    Item(kItems, 3, "", -1);
    EXPECT_EQ(WriteVaultItems(store, kItems.data(), 45), 2);
    EXPECT_EQ(Rows("vault_items"), 45);
    EXPECT_EQ(CellText("vault_items", 44, 1), "Item 44");
    // An empty slot shows a blank without an icon.
    EXPECT_EQ(Cell("vault_items", 3, 0).value, -1);
    EXPECT_EQ(CellText("vault_items", 3, 1), " ");
    EXPECT_EQ(CellText("vault_page1", 0, 1), "Item 20");
    // Row 19 of page 1 is record 20 + 19 = 39, whose icon is 500 + 39 = 539.
    EXPECT_EQ(Cell("vault_page1", 19, 0).value, 539);
    // Records after the last full page of 20 reach no page.
    EXPECT_EQ(Rows("vault_page2"), 0);
}

TEST_F(ListWriters, VaultCountsAboveAHundredAndFullNamesAreBounded)
{
    Records kItems(100, kItemRecordSize);
    // The name fills its field, so the writer has to stop at the field size and not look for a
    // terminator.
    kItems.Text(0, 0, std::string(kItemNameSize, 'x')).Value(0, kItemId, 7);
    // The count passed exceeds the buffer of 100 records. It has to be limited before reading, and
    // 100 / 20 gives five pages. The negative count further down empties the list.
    EXPECT_EQ(WriteVaultItems(store, kItems.data(), 500), 5);
    EXPECT_EQ(Rows("vault_items"), 100);
    EXPECT_EQ(CellText("vault_items", 0, 1), std::string(kItemNameSize, 'x'));
    EXPECT_EQ(WriteVaultItems(store, kItems.data(), -3), 0);
    EXPECT_EQ(Rows("vault_items"), 0);
}

TEST_F(ListWriters, SiegeAmmunitionListsUpToTheLastFilledRecordAfterTheBoulder)
{
    Records kAmmo(kSiegeAmmoRecords, kItemRecordSize);
    Item(kAmmo, 0, "Oil", 40);
    // Record 1 stays zero between two filled ones, so it is listed as empty instead of being left
    // out. With the boulder in front, record i lands on row i + 1, and the last filled one, record
    // 2, makes 4 rows.
    Item(kAmmo, 2, "Stones", 41);
    WriteSiegeAmmo(store, kAmmo.data());
    store.FindList("siege_ammo")->SelectRow(2);
    WriteSiegeAmmo(store, kAmmo.data());
    ASSERT_EQ(Rows("siege_ammo"), 4);
    const struct {
        int icon;
        const char* text;
    } kRows[] = {{188, "Boulder"}, {40, "Oil"}, {3, "-- EMPTY --"}, {41, "Stones"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Cell("siege_ammo", i, 0).value, kRows[i].icon) << i;
        EXPECT_EQ(CellText("siege_ammo", i, 1), kRows[i].text) << i;
    }
    EXPECT_EQ(SelectedStoreRow(store, "siege_ammo"), 2);
}

TEST_F(ListWriters, LineTablesWriteAHeadingAndOneRowPerNamedEntry)
{
    Records kLines(kSpellLines, kLineSize);
    kLines.Text(1, 0, "Fire");
    // LineEntryAt returns a pointer to const, but the bytes belong to kLines, which is not const,
    // so writing through the cast is allowed.
    std::uint8_t* pucEntry = const_cast<std::uint8_t*>(LineEntryAt(kLines.At(1), 4));
    std::memcpy(pucEntry, "Spark", 5);
    const std::int16_t sLevel = 12;
    const std::uint16_t usIcon = 321;
    std::memcpy(pucEntry + kEntrySortValue, &sLevel, 2);
    std::memcpy(pucEntry + kEntryIcon, &usIcon, 2);
    kLines.Text(3, 0, "Empty line");
    WriteLineTable(store, "stats_spells", kLines.data(), kSpellLines);
    // The rows are Fire, its one named entry and the second heading. Unnamed lines and entries
    // give no row, so entry 4 follows its heading directly.
    ASSERT_EQ(Rows("stats_spells"), 3);
    EXPECT_EQ(CellText("stats_spells", 0, 1), "Fire");
    EXPECT_EQ(Cell("stats_spells", 0, 1).value, -1);
    EXPECT_EQ(CellText("stats_spells", 1, 1), "Spark");
    EXPECT_EQ(Cell("stats_spells", 1, 0).iconId, 321);
    EXPECT_EQ(Cell("stats_spells", 1, 1).value, -2);
    EXPECT_EQ(Cell("stats_spells", 1, 2).value, 12);
    EXPECT_EQ(CellText("stats_spells", 2, 0), "Empty line");
}

TEST_F(ListWriters, SpecializationLevelsShowTheirBonus)
{
    Records kSpecs(kSpecializationRecords, kListRecordSize);
    // The level sits in the low byte and the bonus in the next: 0x0305 is level 5 plus 3. An icon
    // of 0 becomes -1, for no icon.
    kSpecs.Text(0, 0, "Sword").Value(0, 68, 0x0305).Value(0, 72, 0);
    kSpecs.Text(7, 0, "Shield").Value(7, 68, 9).Value(7, 72, 44);
    WriteSpecializations(store, kSpecs.data());
    EXPECT_EQ(CellText("stats_specs", 0, 2), "5+3");
    EXPECT_TRUE(Cell("stats_specs", 0, 1).highlighted);
    EXPECT_EQ(Cell("stats_specs", 0, 0).iconId, -1);
    EXPECT_EQ(CellText("stats_specs", 7, 2), "9");
    EXPECT_FALSE(Cell("stats_specs", 7, 2).highlighted);
    EXPECT_EQ(Cell("stats_specs", 7, 0).iconId, 44);
}

TEST_F(ListWriters, GroupResultsFormatTheirColumns)
{
    Records kResults(3, kGroupResultSize);
    kResults.Text(0, 2, "Aelin").Text(0, 44, "Mage").Value(0, 42, static_cast<std::uint16_t>(40));
    // The last value is a bit mask: bits 1 and 3 appear as 2.1 and 2.3 in the last column.
    kResults.Text(0, 54, "Forest").Value(0, 96, 2).Value(0, 100, 6).Value(0, 104, (1 << 1) | (1 << 3));
    kResults.Value(0, 0, static_cast<std::uint8_t>(1));
    kResults.Text(2, 2, "Borin").Value(2, 96, 9).Value(2, 100, -4).Value(2, 1, static_cast<std::uint8_t>(1));
    WriteGroupResults(store, kResults.data(), 3);
    const char* const apcFirst[] = {"Aelin", "Mage", "40", "Forest", "2 Hours", "grouped", "Master Level 2",
                                    "Master Level 2   2.1 2.3 "};
    for (int iColumn = 0; iColumn < 8; ++iColumn)
        EXPECT_EQ(CellText("group_results", 0, iColumn), apcFirst[iColumn]) << iColumn;
    // Out-of-table time and purpose values show the first entry.
    EXPECT_EQ(CellText("group_results", 2, 4), "Unspecified");
    EXPECT_EQ(CellText("group_results", 2, 5), "bgroup");
    EXPECT_EQ(CellText("group_results", 2, 6), "Unspecified");
    EXPECT_EQ(CellText("group_results", 2, 7), "");
    EXPECT_EQ(CellText("group_results", 1, 0), "");
}

TEST_F(ListWriters, MemberRowsLandOnTheirPageRowAndGreyWhenOffline)
{
    ManagerHooks kHooks;
    kHooks.className = [](int iClass) { return iClass == 7 ? "Wizard" : "Cleric"; };
    SetManagerHooks(kHooks);
    // Positions count from 1 and are turned into a row of the page: 11 lands on row 0 and, further
    // down, 3 on row 2; -5 ends on row 0 as well. The class name is cut to four letters.
    WriteMemberRow(store, MemberList::Guild, 11, {"Cara", 30, 7, 2, 0, "Camp", "officer"});
    const char* const apcGuild[] = {"Cara", "30", "Wiza", "2", "O", "Camp", "officer"};
    for (int iColumn = 0; iColumn < 7; ++iColumn) {
        EXPECT_EQ(CellText("guild_members", 0, iColumn), apcGuild[iColumn]) << iColumn;
        EXPECT_TRUE(Cell("guild_members", 0, iColumn).greyed) << iColumn;
    }
    // The hook would answer Cleric for class 150, so the blank shows that the writer leaves such a
    // number out. The alliance list has no column for the fourth number, so the later cells move
    // one to the left.
    WriteMemberRow(store, MemberList::Alliance, 3, {"Dov", 12, 150, 0, 2, "Keep", "Oak Guild"});
    const char* const apcAlliance[] = {"Dov", "12", "", "G", "Keep", "Oak Guild"};
    for (int iColumn = 0; iColumn < 6; ++iColumn)
        EXPECT_EQ(CellText("alliance_members", 2, iColumn), apcAlliance[iColumn]) << iColumn;
    EXPECT_FALSE(Cell("alliance_members", 2, 0).greyed);
    WriteMemberRow(store, MemberList::Friends, -5, {"Eli", 3, 1, 0, 0, "Town", nullptr});
    EXPECT_EQ(CellText("friends_members", 0, 2), "Cler");
    EXPECT_EQ(CellText("friends_members", 0, 3), "Town");
    SetManagerHooks({});

    // Writing a count empties the rows, so it has to come before the member rows it announces.
    WriteMemberCount(store, MemberList::Guild, 25, 2, 3);
    EXPECT_EQ(Rows("guild_members"), 0);
    EXPECT_EQ(store.FindNumber("guild_member_count")->value, 25.0f);
    EXPECT_EQ(store.FindNumber("guild_members_total_pages")->value, 3.0f);
}

TEST_F(ListWriters, RealmSummaryCountsRelicsAndColoursBonuses)
{
    WriteRealmSummary(store, {9, 4, 1, 2, 3, 5, 2});
    EXPECT_EQ(Text("realm_keep_text"), "9 keeps owned, 4 towers owned");
    EXPECT_EQ(Text("realm_power_text"), "1 power relic controlled");
    EXPECT_EQ(Text("realm_strength_text"), "2 strength relics controlled");
    EXPECT_EQ(Text("realm_df_text"), "Dozedoro Dorir:  Dizazaze (5 towers)");
    EXPECT_EQ(store.FindColor("realm_df_color")->paletteIndex, 4);
    EXPECT_EQ(store.FindColor("realm_bonus_color9")->paletteIndex, 3);
    EXPECT_EQ(store.FindColor("realm_bonus_color10")->paletteIndex, 6);
    // One power relic gives the first power colour 3, while the second, not reached by the count,
    // has 6.
    EXPECT_EQ(store.FindColor("realm_power_color0")->paletteIndex, 3);
    EXPECT_EQ(store.FindColor("realm_power_color1")->paletteIndex, 6);
    // The owner 7 has no realm name and is shown as Neutral with colour 6, without a tower count.
    WriteRealmSummary(store, {0, 0, 0, 0, 7, 0, 9});
    EXPECT_EQ(Text("realm_df_text"), "Dozedoro Dorir:  Neutral");
    EXPECT_EQ(store.FindColor("realm_df_color")->paletteIndex, 6);
}

TEST_F(ListWriters, KeepValuesShowLevelsFromOne)
{
    // Levels are stored from 0 and shown from 1, so 2 reads as level 3 and 4 as target level 5.
    WriteKeepStatus(store, {"Caer Morn", 2, 4, 4, 80, "Oak Guild"});
    EXPECT_EQ(Text("keep_status_type"), "Keep Type Stealth");
    EXPECT_EQ(Text("keep_status_level"), "Keep Currently at Level 3");
    EXPECT_EQ(Text("keep_status_target"), "Keep Upgrade Target Level 5");
    EXPECT_EQ(Text("keep_status_claimed"), "Claimed by Oak Guild");
    EXPECT_EQ(store.FindNumber("keep_status_hits")->value, 80.0f);
    WriteKeepStatus(store, {"Caer Morn", 0, 0, 6, 0, nullptr});
    EXPECT_EQ(Text("keep_status_type"), "Keep Type Unknown");
    WriteKeepUpgrade(store, "Caer Morn", 1, 3);
    EXPECT_EQ(store.FindNumber("keep_upgrade_level")->value, 2.0f);
    EXPECT_EQ(store.FindNumber("keep_upgrade_target")->value, 4.0f);
}

TEST_F(ListWriters, TrainListsShowRowsWithACost)
{
    // Parry costs 0, so its row stays blank but still takes index 1, and Stealth is found at 2.
    const TrainRow akRows[] = {{"Slash", 2}, {"Parry", 0}, {"Stealth", 11}};
    WriteTrainList(store, akRows, 3, true);
    EXPECT_EQ(CellText("train_realm", 0, 1), "2 points");
    EXPECT_EQ(CellText("train_realm", 2, 0), "Stealth");
    ListCellData kCell;
    store.FindList("train_realm")->GetCell(kCell, 1, 0);
    EXPECT_TRUE(kCell.text == nullptr || std::string(kCell.text).empty());
    EXPECT_EQ(Rows("train_skills"), 0);
}

}  // namespace
