#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/manager/calls/ifm_quests.h"

namespace {

TEST(JournalLines, AreCutAtBreaksBlanksAndHyphens) {
    const std::string seventy(70, 'a');
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Find the ring.\nBring it back.", {"Find the ring.", "Bring it back."}},
        {seventy + " b", {seventy + " b"}},                                  // 72 characters fit
        {seventy + " bbbb", {seventy, "bbbb"}},                             // the blank is dropped
        {seventy + "-bbbb", {seventy + "-", "bbbb"}},                       // the hyphen stays
        {std::string(80, 'c'), {std::string(72, 'c'), std::string(8, 'c')}},  // no place to cut
        {"word   \n   next", {"word   ", "next"}},                          // blanks before a line go
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(CutJournalLines(c.text.c_str()), c.lines) << c.text;
    EXPECT_TRUE(CutJournalLines(nullptr).empty());
}

TEST(JournalRows, TaskThenQuestsWithTheirIndices) {
    QuestJournalLine lines[4];
    lines[0].name = "Deliver the letter.";
    lines[2].name = "The Miller's Ring (Level 5)";
    lines[2].description = "Find the ring by the river.";
    lines[3].name = "You have no pending quests.";
    const std::vector<QuestJournalRow> rows = BuildQuestJournalRows(lines, 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "Tasks");
    EXPECT_TRUE(rows[0].heading);
    EXPECT_EQ(rows[1].text, "Deliver the letter.");
    EXPECT_EQ(rows[1].journalIndex, -1) << "the task has no journal index";
    EXPECT_EQ(rows[2].text, "The Miller's Ring (Level 5)");
    EXPECT_TRUE(rows[2].heading);
    EXPECT_EQ(rows[2].journalIndex, 2 * kJournalIndexPerQuest);
    EXPECT_EQ(rows[3].text, "Find the ring by the river.");
    EXPECT_FALSE(rows[3].heading);
    EXPECT_EQ(rows[3].quest, 2);

    lines[0].name = "You have no current task.";
    lines[2].name = nullptr;
    EXPECT_TRUE(BuildQuestJournalRows(lines, 4).empty()) << "no task and only the no-quests line";
}

}  // namespace
