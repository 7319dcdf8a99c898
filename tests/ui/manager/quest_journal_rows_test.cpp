#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/world/zones/zone_set.h"
#include "ui/manager/calls/ifm_quests.h"

namespace {

// A line holds 72 characters. Seventy and " b" fill it exactly; seventy and " bbbb" make 75 and go
// back to the blank; eighty characters without a blank or hyphen split into 72 and 8.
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
    const std::vector<QuestJournalRow> rows = BuildQuestJournalRows(lines, 4, false);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "Tasks");
    EXPECT_EQ(rows[0].style, kJournalHeading);
    EXPECT_EQ(rows[1].text, "Deliver the letter.");
    EXPECT_EQ(rows[1].style, kJournalLine);
    EXPECT_EQ(rows[1].journalIndex, -1) << "the task has no journal index";
    EXPECT_EQ(rows[2].text, "The Miller's Ring (Level 5)");
    EXPECT_EQ(rows[2].style, kJournalHeading);
    EXPECT_EQ(rows[2].journalIndex, 2 * kJournalIndexPerQuest);
    EXPECT_EQ(rows[3].text, "Find the ring by the river.");
    EXPECT_EQ(rows[3].style, kJournalLine);
    EXPECT_EQ(rows[3].quest, 2);

    lines[0].name = "You have no current task.";
    lines[2].name = nullptr;
    EXPECT_TRUE(BuildQuestJournalRows(lines, 4, false).empty()) << "no task and only the no-quests line";
}

// Rows as "style:text", steps with "@icon" when they show one.
std::vector<std::string> Shown(const std::vector<QuestJournalRow>& rows) {
    std::vector<std::string> shown;
    for (const QuestJournalRow& row : rows) {
        // The style is printed as its number: -1 for a heading, -2 for a line, and -3 and -4 for
        // quest names and their text when grouped by zone.
        std::string text = std::to_string(row.style) + ":" + row.text;
        if (row.icon >= 0) text.append("@").append(std::to_string(row.icon));
        shown.push_back(std::move(text));
    }
    return shown;
}

// Zones 10 and 20 named (one in lower case), zone 30 without a name.
class JournalZones : public ::testing::Test {
protected:
    void SetUp() override {
        Name(10, "Brindle Vale");
        Name(20, "amber fields");
        Name(30, "");
    }
    // The names live in a table shared beyond this fixture, and a name left in it could regroup
    // the quests of later tests.
    void TearDown() override {
        for (int zone : {10, 20, 30}) Name(zone, "");
    }
    static void Name(int zone, const char* name) {
        std::snprintf(Zones().names[static_cast<std::size_t>(zone)].data(), kZoneNameSize, "%s", name);
    }
};

TEST_F(JournalZones, QuestsListByLevelOrGroupedByZoneName) {
    QuestJournalLine lines[6];
    lines[0].name = "Deliver the letter.";
    const struct {
        const char* name;
        int zone;
        int level;
    } quests[] = {{"Mill", 10, 7}, {"Barrow", 20, 9}, {"Ford", 10, 3}, {nullptr, 10, 1}, {"Cairn", 30, 5}};
    for (int i = 0; i < 5; ++i) {
        lines[i + 1].name = quests[i].name;
        // goalLevel carries the zone the quest is grouped under; questLevel is the sorting key.
        // The quest without a name has the lowest level, so it would lead its zone if it were not
        // skipped.
        lines[i + 1].goalLevel = quests[i].zone;
        lines[i + 1].questLevel = quests[i].level;
    }
    const struct {
        bool byZone;
        std::vector<std::string> rows;
    } cases[] = {
        {false, {"-1:Tasks", "-2:Deliver the letter.", "-1:Ford", "-1:Cairn", "-1:Mill", "-1:Barrow"}},
        // Unnamed zones first, then by name with case ignored, then by level.
        {true,
         {"-1:Tasks", "-2:Deliver the letter.", "-1:Unknown location", "-3:Cairn", "-1:amber fields", "-3:Barrow",
          "-1:Brindle Vale", "-3:Ford", "-3:Mill"}},
    };
    for (const auto& c : cases) {
        const std::vector<QuestJournalRow> rows = BuildQuestJournalRows(lines, 6, c.byZone);
        EXPECT_EQ(Shown(rows), c.rows) << c.byZone;
        for (const QuestJournalRow& row : rows)
            if (row.text == "Ford") {
                EXPECT_EQ(row.journalIndex, 3 * kJournalIndexPerQuest) << "its place in the input";
            }
    }
}

TEST(JournalRows, DetailsReplaceTheDescriptionAndListTheSteps) {
    QuestJournalDetail detail;
    detail.text = "Seek the mill.";
    detail.stepCount = 2;
    detail.steps[0] = {"Talk to the miller", 55};
    detail.steps[1] = {"Return", -1};
    QuestJournalLine lines[3];
    lines[0].name = "You have no current task.";
    lines[1].name = "Mill";
    lines[1].description = "not shown";
    lines[1].detail = &detail;
    lines[2].name = "Ford";
    lines[2].description = "Cross the ford.";
    const struct {
        bool byZone;
        std::vector<std::string> rows;
    } cases[] = {
        {false, {"-1:Mill", "-2:Seek the mill.", "-2:Talk to the miller@55", "-2:Return", "-1:Ford", "-2:Cross the ford."}},
        {true,
         {"-1:Unknown location", "-3:Mill", "-4:Seek the mill.", "-4:Talk to the miller@55", "-4:Return", "-3:Ford",
          "-4:Cross the ford."}},
    };
    for (const auto& c : cases) {
        const std::vector<QuestJournalRow> rows = BuildQuestJournalRows(lines, 3, c.byZone);
        EXPECT_EQ(Shown(rows), c.rows) << c.byZone;
        std::vector<int> indices;
        for (const QuestJournalRow& row : rows) indices.push_back(row.journalIndex);
        // Heading and detail text share the quest's own index, 1 x 11, and the steps take 12 and
        // 13; quest 2 starts at 22. The zone heading belongs to no quest and reports -1.
        const std::vector<int> expected = c.byZone ? std::vector<int>{-1, 11, 11, 12, 13, 22, 22}
                                                   : std::vector<int>{11, 11, 12, 13, 22, 22};
        EXPECT_EQ(indices, expected) << "steps report quest x 11 + 1 + step";
    }
}

TEST(JournalMarkers, StepsWithAPlaceMarkTheMapByTheirJournalPlace) {
    QuestJournalDetail late;
    late.stepCount = 3;
    late.steps[0] = {"on the map", -1, 100, 200, 10, 0};
    late.steps[1] = {"kept off the map", -1, 100, 200, 10, 1};
    // A place of three zeros counts as none, while 5, 0, 0 in the next quest is a place. The last
    // number keeps a step off the map when it is not 0.
    late.steps[2] = {"nowhere", -1, 0, 0, 0, 0};
    QuestJournalDetail early;
    early.stepCount = 2;
    // Step 0 stays unset and gives no marker, but this step keeps its number 1, hence the + 1 in
    // the expected marker.
    early.steps[1] = {"at the zone's corner", -1, 5, 0, 0, 0};
    QuestJournalDetail none;
    none.stepCount = 1;
    // The no-quests line uses up place 1 although its step at 7, 7, 7 gives no marker.
    none.steps[0] = {"no quests", -1, 7, 7, 7, 0};
    QuestJournalLine lines[4];
    lines[0].name = "task";
    lines[1] = {"Late", nullptr, &late, 9, 10};
    lines[2] = {"Early", nullptr, &early, 1, 10};
    lines[3] = {"You have no pending quests.", nullptr, &none, 0, 0};
    // The quest of level 1 comes first (place 2 after the no-quests line of
    // level 0), the one of level 9 second.
    const std::vector<QuestMapMarker> expected = {{2 * kQuestMarkersPerPlace + 1, 0, 5, 0},
                                                  {3 * kQuestMarkersPerPlace + 0, 10, 100, 200}};
    EXPECT_EQ(BuildQuestMapMarkers(lines, 4, false), expected);
    EXPECT_TRUE(BuildQuestMapMarkers(lines, 1, false).empty());
}

}  // namespace
