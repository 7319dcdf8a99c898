/*
 * Checks the functions that clear the client's record types: slot texts, quest goals, champion
 * lines, group data and the quest journal, along with the lookup rule of the window value map. The
 * clearing tests follow one pattern: fill fields with values that differ from the empty ones, call
 * the reset, then read the fields back. Group data and the journal are reached through shared
 * state, while the other records are local to their test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ui/manager/records/champion_lines.h"
#include "client/state/records/group_data.h"
#include "client/state/records/quest_journal.h"
#include "client/state/records/slot_text_record.h"
#include "client/state/records/window_value_map.h"
#include "game/state/relations/group_members.h"

namespace {

TEST(HandlerRecords, SlotTextRecordIsCleared) {
    SlotTextRecord record;
    // The text must be longer than five characters for the last check to mean anything: index 5 is
    // the space after "Sword", which a reset that only wrote a terminator at index 0 would leave
    // in place.
    std::strcpy(record.text, "Sword of Ash");
    std::strcpy(record.firstText, "first");
    std::strcpy(record.secondText, "second");
    record.id = 4;
    record.count = 3;
    record.firstId = 5;
    record.secondId = 6;
    ResetSlotTextRecord(record);
    EXPECT_STREQ(record.text, "");
    EXPECT_STREQ(record.firstText, "");
    EXPECT_STREQ(record.secondText, "");
    EXPECT_EQ(record.id, -1);
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.firstId, -1);
    EXPECT_EQ(record.secondId, -1);
    // No byte of a text survives, so a later partial copy cannot show it.
    EXPECT_EQ(record.text[5], '\0');
}

TEST(HandlerRecords, GoalBlockStartsEmpty) {
    auto block = std::make_unique<GoalBlock>();
    std::strcpy(block->title, "Find the well");
    block->goalCount = 2;
    // Every goal is filled, not just the two that goalCount names, so a reset that stopped at the
    // count would be caught by the loop below.
    for (QuestGoal& goal : block->goals) {
        goal.textLength = 4;
        goal.text = "kill";
        goal.values.fill(9);
        goal.flag = 1;
        goal.item.objectRow = 123;
        goal.item.values[4] = 8;
    }
    InitGoalBlock(*block);
    EXPECT_STREQ(block->title, "");
    EXPECT_EQ(block->goalCount, 0);
    for (const QuestGoal& goal : block->goals) {
        EXPECT_EQ(goal.textLength, 0);
        // The cleared text is an absent optional, which differs from a present but empty string.
        EXPECT_FALSE(goal.text.has_value());
        for (const std::int16_t value : goal.values) {
            EXPECT_EQ(value, 0);
        }
        EXPECT_EQ(goal.flag, 0);
        EXPECT_EQ(goal.item.objectRow, -1);
        EXPECT_EQ(goal.item.values[4], 0);
    }
}

TEST(HandlerRecords, WindowMapInsertsAbsentKeysAsZero) {
    WindowValueMap map;
    // Reading an absent key also stores it with 0, so the read has to come before the count of 1
    // is checked. A caller cannot use this getter to test whether a key exists.
    EXPECT_EQ(GetWindowMapValue(map, 1594), 0);
    EXPECT_EQ(map.count(1594), 1u);
    SetWindowMapValue(map, 1594, 77);
    SetWindowMapValue(map, -3, 5);
    EXPECT_EQ(GetWindowMapValue(map, 1594), 77);
    EXPECT_EQ(GetWindowMapValue(map, -3), 5);
}

TEST(HandlerRecords, ChampionLinesResetThroughTheSet) {
    ChampionLineSet set;
    EXPECT_EQ(set.groups[9].lines[9].id, -1);
    set.counters = {1, 2, 3, 4};
    ChampionLineGroup& group = set.groups[4];
    group.counters = {5, 6, 7};
    // group and line are references into the set, so the checks after Reset read the set's own
    // storage. Only the outer Reset is called, which shows that it reaches down through the groups
    // to their lines.
    ChampionLine& line = group.lines[7];
    line.numbers = {1, 2, 3};
    line.flag = 1;
    line.value = 8;
    line.amount = 9;
    line.extras.fill(2);
    line.extraCount = 3;
    line.name = "Blade of Dawn";
    line.text = "A line of the champion";
    line.id = 11;
    line.last = 12;

    set.Reset();
    for (const std::int32_t counter : set.counters) {
        EXPECT_EQ(counter, 0);
    }
    for (const std::int32_t counter : group.counters) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_EQ(line.numbers[2], 0);
    EXPECT_EQ(line.flag, 0);
    EXPECT_EQ(line.value, 0);
    EXPECT_EQ(line.amount, 0);
    EXPECT_EQ(line.extras[9], 0);
    EXPECT_EQ(line.extraCount, 0);
    EXPECT_TRUE(line.name.empty());
    EXPECT_TRUE(line.text.empty());
    EXPECT_EQ(line.id, -1);
    EXPECT_EQ(line.last, 0);
}

TEST(HandlerRecords, GroupDataIsCleared) {
    GroupServerIds[0] = 40;
    GroupServerIds[7] = 41;
    GroupMemberRecords()[0] = 3;
    // The first and the last word are set, so a clear that falls short of kGroupRecordWords is
    // noticed.
    GroupMemberRecords()[kGroupRecordWords - 1] = 4;
    ResetGroupData();
    for (const std::int32_t id : GroupServerIds) {
        EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(GroupMemberRecords()[0], 0);
    EXPECT_EQ(GroupMemberRecords()[kGroupRecordWords - 1], 0);
}

TEST(HandlerRecords, JournalTextsAreFreedAndTheGoalsKept) {
    QuestJournal().entries[0].name = "Your task";
    QuestJournal().entries[49].name = "The last quest";
    QuestJournal().entries[49].description = "Go north.";
    QuestJournal().entries[49].goals = std::make_unique<GoalBlock>();
    QuestJournal().entries[49].goalLevel = 12;
    FreeQuestJournalTexts();
    for (const QuestJournalEntry& entry : QuestJournal().entries) {
        EXPECT_FALSE(entry.name.has_value());
        EXPECT_FALSE(entry.description.has_value());
    }
    EXPECT_NE(QuestJournal().entries[49].goals, nullptr);
    EXPECT_EQ(QuestJournal().entries[49].goalLevel, 12);
    // Freeing the texts leaves the goal block owned by the shared journal, so the test releases it
    // here.
    QuestJournal().entries[49].goals.reset();
}

}  // namespace
