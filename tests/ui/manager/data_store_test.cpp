/*
 * Checks the store of named values behind the interface: which keys registration creates, with
 * what limits and start values, and how the writers fill them. Most tests start from a freshly
 * registered store, push a record, a number or a file through a writer and look the results up by
 * key. Others exercise the slot list, the chat line file and small formatting functions on their
 * own. Registration has to come first, because the helpers dereference what a lookup returns.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ui/framework/data/chat_line_buffer.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"
#include "ui/manager/data/interface_values.h"
#include "ui/manager/data/slot_list.h"
#include "ui/manager/data/store_writers.h"

namespace {

class RegisteredStore : public ::testing::Test {
protected:
    void SetUp() override { RegisterInterfaceValues(store); }

    float Number(const char* pcKey) { return store.FindNumber(pcKey)->value; }

    InterfaceDataStore store;
};

TEST_F(RegisteredStore, NumbersTakeTheirMaximumAndStartValue)
{
    const struct {
        const char* key;
        float maximum;
        float value;
    } kCases[] = {{"compass_heading", 360.0f, 0.0f},         {"stats_intelligence", 10000000.0f, 0.0f},
                  {"stats_strength", 1000000.0f, 0.0f},      {"lfg_max_level", 50.0f, 50.0f},
                  {"group_7icon29", 100000.0f, -1.0f},       {"new_quest_opt_reward7", 1048576.0f, -1.0f},
                  {"mini_pet_movement3", 100.0f, 0.0f},      {"quiver_icon3", 1000000.0f, -1.0f},
                  {"siege_moving", 1.0f, -1.0f},             {"window_alpha", 100.0f, 100.0f},
                  {"new_quest_exp_coarse", 1.0f, 0.5f},      {"realm_rank", 100.0f, 0.0f}};
    for (const auto& kCase : kCases) {
        const ProgressValue* pkValue = store.FindNumber(kCase.key);
        ASSERT_NE(pkValue, nullptr) << kCase.key;
        EXPECT_EQ(pkValue->maximum, kCase.maximum) << kCase.key;
        EXPECT_EQ(pkValue->value, kCase.value) << kCase.key;
    }
    // Each family ends at its own index: group 7 exists and group 8 does not, and mini_pet_combat
    // stops before 3 although mini_pet_movement reaches it.
    EXPECT_EQ(store.FindNumber("group_8icon0"), nullptr);
    EXPECT_EQ(store.FindNumber("mini_pet_combat3"), nullptr);
}

TEST_F(RegisteredStore, EveryFamilyHoldsItsKeys)
{
    // realm_rank is also a number in the test above. Numbers and texts are looked up separately,
    // so one key can name both.
    for (const char* pcKey : {"realm_rank", "mount_saddlebag_slot_4", "realmwar_claimed_alb6", "chat_tab4",
                              "new_quest_reward_desc7", "time_of_day", "game_time"})
        EXPECT_NE(store.FindText(pcKey), nullptr) << pcKey;
    EXPECT_EQ(store.FindText("mount_saddlebag_slot_0"), nullptr);
    for (const char* pcKey : {"chat63_color", "system63_color", "realm_bonus_color8", "realm_bonus_color21",
                              "stats_body_color"})
        EXPECT_NE(store.FindColor(pcKey), nullptr) << pcKey;
    EXPECT_EQ(store.FindColor("realm_bonus_color7"), nullptr);
    EXPECT_NE(store.FindChatBuffer("chat"), nullptr);
    EXPECT_NE(store.FindChatBuffer("system"), nullptr);
    // Timers are numbers to the controls.
    EXPECT_NE(store.FindNumber("siege_helper_timer"), nullptr);
}

TEST_F(RegisteredStore, ListsHaveTheirModelShapeAndWidths)
{
    auto* pkSlots = dynamic_cast<DataStoreSlotList*>(store.FindList("vault_page9"));
    ASSERT_NE(pkSlots, nullptr);
    EXPECT_EQ(pkSlots->GetCapacity(), 20);
    auto* pkGuild = dynamic_cast<ListTable*>(store.FindList("guild_members"));
    ASSERT_NE(pkGuild, nullptr);
    EXPECT_EQ(pkGuild->ColumnCount(), 7);
    EXPECT_TRUE(pkGuild->HasHeaders());
    EXPECT_EQ(pkGuild->GetColumnWidth(6), 195);
    EXPECT_EQ(store.FindList("group_results")->GetColumnWidth(3), 100);
    EXPECT_EQ(store.FindList("merchant_page5"), nullptr);
}

TEST_F(RegisteredStore, NumbersStopAtTheirMaximumButNotBelowZero)
{
    store.FindNumber("compass_heading")->Set(400.0f);
    EXPECT_EQ(Number("compass_heading"), 360.0f);
    // Only the upper end is limited. -1 has to pass, as it is the start value of numbers such as
    // the icons.
    store.FindNumber("compass_heading")->Set(-1.0f);
    EXPECT_EQ(Number("compass_heading"), -1.0f);
    store.ClearChangeMarks();
    EXPECT_FALSE(store.FindNumber("compass_heading")->changed);
}

ListCellData Cell(int iRow, int iColumn, int iValue, const char* pcText)
{
    ListCellData kCell;
    kCell.row = iRow;
    kCell.column = iColumn;
    kCell.iconId = -1;
    kCell.value = iValue;
    kCell.text = pcText;
    return kCell;
}

TEST(SlotList, RowsGrowToTheRowWrittenAndReadEmptyBelowIt)
{
    DataStoreSlotList kList(8, false);
    // Writing row 5 first makes the count 6 and leaves rows 0 to 4 as gaps that read as icon -1
    // and empty text. With capacity 8 the last row is 7, so row 8 is dropped, as is column 2 of a
    // list that has columns 0 and 1.
    kList.SetCell(Cell(5, 0, 77, nullptr));
    kList.SetCell(Cell(5, 1, 3, "five"));
    kList.SetCell(Cell(8, 1, 0, "past the capacity"));
    kList.SetCell(Cell(2, 2, 0, "third column"));
    EXPECT_EQ(kList.RowCount(), 6);
    ListCellData kRead;
    for (int iRow = 0; iRow < 5; ++iRow) {
        ASSERT_TRUE(kList.GetCell(kRead, iRow, 0));
        EXPECT_EQ(kRead.iconId, -1);
        ASSERT_TRUE(kList.GetCell(kRead, iRow, 1));
        EXPECT_STREQ(kRead.text, "");
    }
    ASSERT_TRUE(kList.GetCell(kRead, 5, 1));
    EXPECT_STREQ(kRead.text, "five");
    EXPECT_FALSE(kList.GetCell(kRead, 6, 0));
    EXPECT_FALSE(kList.GetCell(kRead, 0, 2));
    // Row 6 is within the capacity but past the last written row, so it cannot be selected. A
    // selection shows up in the cells read afterwards.
    kList.SelectRow(6);
    EXPECT_EQ(kList.GetSelectedRow(), -1);
    kList.SelectRow(5);
    ASSERT_TRUE(kList.GetCell(kRead, 5, 0));
    EXPECT_EQ(kRead.highlighted, 1);
}

TEST(SlotList, TextSortsAlternateStartingAscending)
{
    DataStoreSlotList kList(4, false);
    const char* apcTexts[] = {"b", "c", "a"};
    for (int i = 0; i < 3; ++i)
        kList.SetCell(Cell(i, 1, 0, apcTexts[i]));
    const std::vector<std::string> kAscending = {"a", "b", "c"};
    const std::vector<std::string> kDescending = {"c", "b", "a"};
    // Sorting by the same column again turns the order round, so the three passes must come one
    // after another on the same list.
    for (const auto& kExpected : {kAscending, kDescending, kAscending}) {
        kList.SortByColumn(1);
        std::vector<std::string> kOrder;
        ListCellData kRead;
        for (int i = 0; i < 3; ++i) {
            kList.GetCell(kRead, i, 1);
            kOrder.emplace_back(kRead.text);
        }
        EXPECT_EQ(kOrder, kExpected);
    }
    // Column 0 is not sorted by text: the order left by the third pass stays, with "a" still
    // first.
    kList.SortByColumn(0);
    ListCellData kRead;
    kList.GetCell(kRead, 0, 1);
    EXPECT_STREQ(kRead.text, "a");
}

TEST_F(RegisteredStore, ChatBuffersKeepTheirLinesThroughTheFile)
{
    store.FindChatBuffer("system")->AddLine("system one", 0.0f, 4);
    store.FindChatBuffer("system")->AddLine("with, a comma", 0.0f, 5);
    store.FindChatBuffer("chat")->AddLine("said, aloud", 30.0f, 2);
    std::FILE* pkFile = std::tmpfile();
    WriteChatBuffers(store, pkFile);
    // A stream open for both needs repositioning between writing and reading, and again before the
    // second read from the start.
    std::rewind(pkFile);
    char acText[256] = {};
    const size_t uiRead = std::fread(acText, 1, sizeof(acText) - 1, pkFile);
    // The system lines come first: their count, then category and text. The chat part starts with
    // its count and five more numbers, then category, time and text. The time is stored doubled,
    // 30 as 60. The text is last on its line, so commas in it survive.
    EXPECT_EQ(std::string(acText, uiRead), "2\n4,system one\n5,with, a comma\n1,0,0,0,0,0\n2,60,said, aloud\n");

    InterfaceDataStore kRead;
    RegisterInterfaceValues(kRead);
    std::rewind(pkFile);
    ReadChatBuffers(kRead, pkFile);
    std::fclose(pkFile);
    ChatBufferLine kLine;
    ChatLineBuffer* pkChat = kRead.FindChatBuffer("chat");
    ASSERT_TRUE(pkChat->ReadFrom(pkChat->FirstSequence(), kLine));
    EXPECT_EQ(kLine.text, "said, aloud");
    EXPECT_EQ(kLine.displayTime, 30.0f);
    EXPECT_EQ(kLine.category, 2);
    ChatLineBuffer* pkSystem = kRead.FindChatBuffer("system");
    ASSERT_EQ(pkSystem->GetLineCount(), 2);
    pkSystem->ReadFrom(pkSystem->FirstSequence(), kLine);
    pkSystem->ReadNext(kLine);
    EXPECT_EQ(kLine.text, "with, a comma");
}

TEST(ChatBuffersFile, EmptyLinesCountAndShortFilesStop)
{
    InterfaceDataStore kStore;
    RegisterInterfaceValues(kStore);
    std::FILE* pkFile = std::tmpfile();
    // The blank line uses up one of the three announced system lines but adds none, leaving two.
    // The chat part announces five and holds one, so reading ends with the file.
    std::fputs("3\n1,one\n\n2,three\n5,0,0,0,0,0\n1,10,x\n", pkFile);
    std::rewind(pkFile);
    ReadChatBuffers(kStore, pkFile);
    std::fclose(pkFile);
    EXPECT_EQ(kStore.FindChatBuffer("system")->GetLineCount(), 2);
    EXPECT_EQ(kStore.FindChatBuffer("chat")->GetLineCount(), 1);
}

TEST(GameTime, TwelveHourDial)
{
    // Hours 0 and 12 both print as 12, seconds are cut off rather than rounded, and a time past
    // 86400 wraps into the next day.
    const struct {
        int seconds;
        const char* text;
    } kCases[] = {{5 * 60, "12:05 AM"}, {12 * 3600 + 5 * 60, "12:05 PM"}, {3600, "1:00 AM"},
                  {23 * 3600 + 59 * 60 + 59, "11:59 PM"}, {11 * 3600 + 59 * 60, "11:59 AM"}, {86400 + 60, "12:01 AM"}};
    for (const auto& kCase : kCases)
        EXPECT_EQ(FormatGameTime(kCase.seconds), kCase.text) << kCase.seconds;
}

TEST(Relations, MapToTheColourKinds)
{
    const int aiRelations[] = {0, 1, 2, 3, 4, -1, -2, 5, -3};
    // Paired by position with the relations. From 0 to 3 the kind is 4 minus the relation; 4, -1
    // and -2 have their own kinds, and anything else gives 0.
    const int aiKinds[] = {4, 3, 2, 1, 7, 5, 6, 0, 0};
    for (size_t i = 0; i < std::size(aiRelations); ++i)
        EXPECT_EQ(MapRelation(aiRelations[i]), aiKinds[i]) << aiRelations[i];
}

// A player record with the fields the character sheet reads.
struct SheetRecord {
    // Starts all zero, so fields a test leaves alone read as 0 or as empty text. Text copies no
    // terminator and relies on these zeros.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kCharacterSheetSize, 0);

    void Int(int iOffset, std::int32_t iValue) { std::memcpy(&bytes[static_cast<size_t>(iOffset)], &iValue, 4); }
    void Text(int iOffset, const char* pcText) { std::memcpy(&bytes[static_cast<size_t>(iOffset)], pcText, std::strlen(pcText)); }
};

TEST_F(RegisteredStore, CharacterSheetFillsItsValues)
{
    SheetRecord kRecord;
    kRecord.Int(640, 4);
    // The hundreds digit 3 plus 0.001 becomes the coarse value, and the last two digits, 45, the
    // fine one.
    kRecord.Int(1544, 12345);
    kRecord.Int(1332, 7);
    kRecord.Int(1368, 1);
    kRecord.Int(1324, -3);
    kRecord.Int(1096, 55);
    kRecord.Int(1128, 2);
    kRecord.Int(1104, 40);
    kRecord.Int(1136, 9);
    kRecord.Int(788, 3);
    kRecord.Int(792, 7);
    kRecord.Int(1504, 2);
    // A name that fills its whole field, with no terminator before the race.
    kRecord.Text(0, std::string(64, 'N').c_str());
    kRecord.Text(320, "Race");
    WriteCharacterSheet(store, kRecord.bytes.data(), 5);
    EXPECT_EQ(store.FindText("stats_name")->text, std::string(64, 'N'));
    EXPECT_EQ(Number("stats_level"), 4.0f);
    EXPECT_FLOAT_EQ(Number("summary_champ_exp_coarse"), 3.001f);
    EXPECT_EQ(Number("summary_champ_exp_fine"), 45.0f);
    // The total is a number of the store, which stops at its maximum.
    EXPECT_EQ(Number("summary_champ_exp_total"), 10000.0f);
    // Positive values get an explicit plus sign, while negative ones bring their own minus.
    EXPECT_EQ(store.FindText("stats_thrust")->text, "+7%");
    EXPECT_EQ(store.FindColor("stats_thrust_color")->paletteIndex, 4);
    EXPECT_EQ(store.FindText("stats_crush")->text, "-3%");
    EXPECT_EQ(store.FindColor("stats_crush_color")->paletteIndex, 0);
    EXPECT_EQ(store.FindColor("stats_strength_color")->paletteIndex, 1);
    // A modifier class outside 0..2 takes the first entry.
    EXPECT_EQ(store.FindColor("stats_constitution_color")->paletteIndex, 0);
    EXPECT_EQ(store.FindText("realm_rank")->text, "R3L7");
    EXPECT_EQ(store.FindText("merchant_mithril")->text, "M:2");
}

TEST_F(RegisteredStore, LevelGainsUpToTheCapOpenTheAutoPlaceWindow)
{
    const struct {
        // A window opens for a rise from a known level up to the 5 passed in: 3 to 4 and 4 to 5
        // do, 3 to 6 goes past it, 4 to 4 is no rise. Level 0 is the start value, so 0 to 1 counts
        // as the first fill.
        float held;
        int level;
        bool opens;
    } kCases[] = {{3.0f, 4, true}, {3.0f, 6, false}, {4.0f, 4, false}, {0.0f, 1, false}, {4.0f, 5, true}};
    for (const auto& kCase : kCases) {
        // Set before the call, because the writer compares the new level with the stored one and
        // then replaces it.
        store.FindNumber("stats_level")->value = kCase.held;
        SheetRecord kRecord;
        kRecord.Int(640, kCase.level);
        EXPECT_EQ(WriteCharacterSheet(store, kRecord.bytes.data(), 5), kCase.opens)
            << kCase.held << " to " << kCase.level;
    }
}

TEST_F(RegisteredStore, ExperienceSplitsIntoCoarseAndFine)
{
    SetExperienceValues(store, 250);
    // 250 is 2 whole hundreds and 50 left over. The coarse part carries an extra 0.001, which a
    // float cannot hold exactly, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Number("summary_exp_coarse"), 2.001f);
    EXPECT_EQ(Number("summary_exp_fine"), 50.0f);
    EXPECT_EQ(Number("summary_exp_total"), 250.0f);
}

}  // namespace
