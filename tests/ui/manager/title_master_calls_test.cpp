/*
 * Exercises the free functions that fill the interface's titles, title statistics, master level
 * values and quest journal, then reads the results back. Each call is made as a caller would make
 * it, and the checks look at both places it can reach: the manager's own members, such as the raw
 * title records, and the lists, texts and numbers in its data store. The fixture gives each test
 * an interface, while the last test runs with none and expects the calls to be harmless.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/calls/ifm_master_level.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/calls/ifm_titles.h"
#include "ui/framework/widgets/tree/tree_control.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/quests/quest_journal_window.h"
#include "util/text_table/list_model.h"

namespace {

class TitleMasterCallsTest : public DemoInterfaceTest {
protected:
    InterfaceDataStore& Store() { return *manager->GetDataStore(); }
    ListModel& Titles() { return *Store().FindList("titles_available_titles"); }
    // A failed lookup is reported with its row number but does not stop the test; the
    // default-built cell is then returned.
    ListCellData Row(int row) {
        ListCellData cell;
        EXPECT_TRUE(Titles().GetCell(cell, row, 0)) << row;
        return cell;
    }
};

struct TitleRecord {
    std::uint8_t bytes[kTitleRecordBytes] = {};
    TitleRecord(int id, const char* text, std::uint16_t value) {
        // The bytes start zeroed and the id is cut to a single byte, so only ids from 0 to 255
        // survive.
        bytes[0] = static_cast<std::uint8_t>(id);
        // strncpy pads a short text with zeros but adds no terminator when the text fills the
        // field, so a reader has to stop at the field's end.
        std::strncpy(reinterpret_cast<char*>(bytes + kTitleTextAt), text, kTitleValueAt - kTitleTextAt);
        std::memcpy(bytes + kTitleValueAt, &value, sizeof value);
    }
};

TEST_F(TitleMasterCallsTest, TitlesFillTheFirstFreeEntriesAndTheirRows) {
    IFM_AddTitle(TitleRecord(12, "the Brave", 0x1234).bytes);
    IFM_AddTitle(TitleRecord(30, "of the Mill", 7).bytes);
    // Entries and rows run in step: the second title sits in entry 1 and row 1. The row's value is
    // the id, 30, not the 7 stored in the record's value field.
    EXPECT_EQ(manager->titles[1][0], 30);
    EXPECT_EQ(manager->titles[1][kTitleValueAt], 7) << "the whole record is kept";
    // The value is copied in the machine's byte order, so finding 0x12 of 0x1234 in the second
    // byte expects the low byte first.
    EXPECT_EQ(manager->titles[0][kTitleValueAt + 1], 0x12);
    EXPECT_STREQ(Row(1).text, "of the Mill");
    EXPECT_EQ(Row(1).value, 30);

    TitleRecord unterminated(5, "", 0);
    std::memset(unterminated.bytes + kTitleTextAt, 'z', kTitleValueAt - kTitleTextAt);
    IFM_AddTitle(unterminated.bytes);
    EXPECT_EQ(std::string(Row(2).text), std::string(61, 'z')) << "the text stops inside its field";

    // Three entries are already taken, so this loop fills the rest exactly. The repeated id 100
    // still gets a row each time, and the one title added after the loop is dropped.
    for (int i = 3; i < InterfaceManager::kTitles; ++i) IFM_AddTitle(TitleRecord(100, "More", 0).bytes);
    IFM_AddTitle(TitleRecord(99, "Beyond", 0).bytes);
    EXPECT_EQ(Titles().RowCount(), InterfaceManager::kTitles) << "a full table takes no more";

    IFM_ClearTitles();
    EXPECT_EQ(Titles().RowCount(), 0);
    // Entry 49 held id 100 before, so a zero here shows that the records are wiped along with the
    // rows.
    EXPECT_EQ(manager->titles[49][0], 0);
    IFM_AddTitle(TitleRecord(8, "Again", 0).bytes);
    EXPECT_EQ(Row(0).value, 8) << "the cleared table fills from entry 0";
}

TEST_F(TitleMasterCallsTest, TitleStatsJoinOnNewLinesWhenAsked) {
    IFM_AddTitleStatsText("Titles: 2", false);
    IFM_AddTitleStatsText("Current: none", true);
    IFM_AddTitleStatsText(" (kept)", false);
    // A null text adds nothing, not even the line break that the flag asks for.
    IFM_AddTitleStatsText(nullptr, true);
    EXPECT_EQ(Store().FindText("titles_stats")->text, "Titles: 2\nCurrent: none (kept)");
    IFM_ClearTitleStats();
    EXPECT_EQ(Store().FindText("titles_stats")->text, "");
}

TEST_F(TitleMasterCallsTest, MasterLevelValuesAndTitle) {
    IFM_SetMasterProgress(40, 12);
    EXPECT_EQ(Store().FindNumber("master_exp")->value, 40.0f);
    EXPECT_EQ(Store().FindNumber("master_rp")->value, 12.0f);
    IFM_AddMasterListText("Step 1");
    IFM_AddMasterListText("Step 2");
    EXPECT_EQ(Store().FindText("master_list")->text, "Step 1\n\nStep 2") << "each text is a paragraph";
    IFM_ClearMasterList();
    EXPECT_EQ(Store().FindText("master_list")->text, "");
    IFM_ShowMasterLevel(7);
    EXPECT_EQ(manager->shownMasterLevel, 7);
    EXPECT_EQ(Store().FindText("master_window_title")->text, "Showing Master Level 7");
}

TEST_F(TitleMasterCallsTest, JournalLinesNameTheirQuests) {
    QuestJournalLine lines[3];
    lines[0].name = "Visit the smith.";
    lines[1].name = "The Lost Ring";
    lines[1].description = "Find the ring.";
    lines[2].name = "Wolves";
    lines[2].description = "Hunt them.";
    IFM_SetQuestList(lines, 3, false);
    // Rows: "Tasks", the task, then each quest's title and its text.
    const int expected[] = {-1, -1, 11, 11, 22, 22, -1};
    for (int line = 0; line < 7; ++line) EXPECT_EQ(IFM_GetJournalLineQuest(line), expected[line]) << line;
    // 800 is treated as outside while 799 is still a row, one that no line has filled; both answer
    // -1.
    for (int outside : {-1, 800, 5000}) EXPECT_EQ(IFM_GetJournalLineQuest(outside), -1) << outside;
    EXPECT_EQ(IFM_GetJournalLineQuest(799), -1);
    EXPECT_EQ(IFM_GetSelectedJournalQuest(), -1) << "nothing is selected";

    auto* journal = dynamic_cast<QuestJournalWindow*>(manager->GetTemplateWindow(kWindowNewQuestJournal));
    ASSERT_NE(journal, nullptr);
    // Only the source row is set, and the handler is called directly in place of a click. Row 5
    // belongs to the second quest and row 2 to the first, and quests count from 1 here.
    TreeEntry chosen;
    chosen.sourceRow = 5;  // the second quest's text
    journal->OnJournalEntryChosen(&chosen);
    EXPECT_EQ(IFM_GetSelectedJournalQuest(), 2);
    chosen.sourceRow = 2;
    journal->OnJournalEntryChosen(&chosen);
    EXPECT_EQ(IFM_GetSelectedJournalQuest(), 1);
}

TEST(TitleMasterCallsWithoutAnInterface, DoNothing) {
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    IFM_AddTitle(TitleRecord(1, "x", 0).bytes);
    IFM_ClearTitles();
    IFM_AddTitleStatsText("x", true);
    IFM_ClearTitleStats();
    IFM_SendSelectedTitle();
    IFM_SetMasterProgress(1, 2);
    IFM_ClearMasterList();
    IFM_AddMasterListText("x");
    IFM_ShowMasterLevel(3);
    EXPECT_EQ(IFM_GetJournalLineQuest(0), -1);
    EXPECT_EQ(IFM_GetSelectedJournalQuest(), -1);
}

}  // namespace
