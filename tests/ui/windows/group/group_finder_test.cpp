/*
 * Exercises the group finder's choices without a window: which classes are listed, what the
 * presets check, how levels are limited, which event a submission yields and which bytes go into
 * the search message. The tests set fields of GroupFinderChoices directly, as the controls would,
 * and then call its methods. Classes have to be loaded first, because checks are kept by list
 * position while the message is indexed by class id.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/manager/data/group_finder_texts.h"
#include "ui/windows/group/group_finder_choices.h"

namespace {

// Returns a std::string so that comparisons go by content and not by pointer. Entry 47 may be read
// after a full load: the array reaches past the last class and the name there is empty.
std::string Name(const ClassLists& lists, int entry) { return lists.entries[entry].name; }

TEST(GroupFinderClasses, OneRealmOrAll) {
    ClassLists lists;
    LoadAllClassLists(lists);
    EXPECT_EQ(lists.count, 47);
    // The realms follow each other with 16, 15 and 16 classes, so they start at 0, 16 and 31 and
    // end at 47.
    EXPECT_EQ(lists.realmStart[0], 0);
    EXPECT_EQ(lists.realmStart[1], 16);
    EXPECT_EQ(lists.realmStart[2], 31);
    EXPECT_EQ(Name(lists, 0), "Armsman");
    EXPECT_EQ(Name(lists, 15), "Rur Mauler");
    EXPECT_EQ(Name(lists, 16), "Berserker");
    EXPECT_EQ(Name(lists, 31), "Bard");
    EXPECT_EQ(Name(lists, 46), "Diz Mauler");
    EXPECT_EQ(Name(lists, 47), "");
    // Realms other than 1 and 2, here 0 and 9, get the list of realm 3. One list object is reused,
    // so each load has to reset the count as well as the entries.
    const struct {
        int realm;
        int count;
        const char* first;
        int firstId;
    } cases[] = {{1, 16, "Armsman", 2}, {2, 15, "Berserker", 31}, {3, 16, "Bard", 48}, {0, 16, "Bard", 48}, {9, 16, "Bard", 48}};
    for (const auto& c : cases) {
        LoadClassList(c.realm, lists);
        EXPECT_EQ(lists.count, c.count) << c.realm;
        EXPECT_EQ(Name(lists, 0), c.first) << c.realm;
        EXPECT_EQ(lists.entries[0].classId, c.firstId);
    }
}

TEST(GroupFinderClasses, RuleTypesOneAndThreeListEveryRealm) {
    // The realm is 2 throughout, so 15 means the player's own realm and 47 means all three.
    for (const auto& [rule, count] : {std::pair{0, 15}, std::pair{1, 47}, std::pair{2, 15}, std::pair{3, 47}, std::pair{5, 15}}) {
        GroupFinderChoices choices;
        choices.LoadClasses(rule, 2);
        EXPECT_EQ(choices.classes.count, count) << rule;
    }
}

TEST(GroupFinderClasses, PresetsCheckWithoutUnchecking) {
    GroupFinderChoices choices;
    choices.LoadClasses(0, 2);
    // Entry 5 is outside preset 3, which marks entries 7 and 8. A preset that cleared the list
    // first would leave two checks instead of three.
    choices.classChecks[5] = true;  // Healer
    MarkPresetClasses(choices.classes, 3, choices.classChecks);
    int checked = 0;
    for (bool check : choices.classChecks) checked += check ? 1 : 0;
    EXPECT_EQ(checked, 3) << "Hunter and Shadwbld, and Healer stays";
    EXPECT_TRUE(choices.classChecks[7]);
    EXPECT_TRUE(choices.classChecks[8]);
    GroupFinderChoices all;
    all.LoadClasses(1, 1);
    MarkPresetClasses(all.classes, 4, all.classChecks);
    int healers = 0;
    for (bool check : all.classChecks) healers += check ? 1 : 0;
    // With all realms loaded the preset has to mark 11 classes, not just those of realm 1.
    EXPECT_EQ(healers, 5 + 3 + 3);
    MarkPresetClasses(all.classes, 5, all.classChecks);
    MarkPresetClasses(all.classes, 0, all.classChecks);
}

TEST(GroupFinderLevels, RangeTableAndSteps) {
    // The level is first held to 1 to 50, then widened by a spread that grows with it: 2 at level
    // 11 gives 9 to 13, 4 at level 35 gives 31 to 39. At 46 the spread is 5, and the upper end,
    // 51, is cut to 50.
    const struct {
        int level, minimum, maximum;
    } cases[] = {{1, 1, 2}, {0, 1, 2}, {-7, 1, 2}, {2, 1, 3}, {11, 9, 13}, {35, 31, 39}, {46, 41, 50}, {50, 45, 50}, {60, 45, 50}};
    for (const auto& c : cases) {
        const LevelRange range = GroupLevelRange(c.level);
        EXPECT_EQ(range.minimum, c.minimum) << c.level;
        EXPECT_EQ(range.maximum, c.maximum) << c.level;
    }
    GroupFinderChoices choices;
    choices.minimumLevel = 48;
    // 48 + 5 = 53 is held to 50, and the step of -60 below stops at 1. Each limit is clamped by
    // itself, without looking at the other.
    choices.StepMinimum(5);
    EXPECT_EQ(choices.minimumLevel, 50) << "shift-click up at 48";
    choices.StepMaximum(-60);
    EXPECT_EQ(choices.maximumLevel, 1);
    EXPECT_GT(choices.minimumLevel, choices.maximumLevel) << "the minimum may pass the maximum";
}

TEST(GroupFinderSubmit, DefaultsAndEvents) {
    GroupFinderChoices choices;
    choices.LoadClasses(0, 1);
    choices.groupMode = 0;
    // No class is checked yet, so Submit fills in a default choice and reports it. The choice
    // stays in the object, which is why the next call reports nothing.
    GroupFinderChoices::Submission first = choices.Submit();
    EXPECT_TRUE(first.defaultedClasses);
    EXPECT_FALSE(first.defaultedSteps);
    EXPECT_EQ(first.event, kGroupSearchPlain);
    EXPECT_FALSE(choices.Submit().defaultedClasses) << "the message comes once";
    // Purpose 7 has master-level steps and none is checked, so this time the steps are defaulted.
    // Mode 2 with the flag set selects the flagged event of the second kind.
    choices.purpose = 7;
    choices.purposeFlag = 1;
    choices.groupMode = 2;
    const GroupFinderChoices::Submission second = choices.Submit();
    EXPECT_TRUE(second.defaultedSteps);
    EXPECT_EQ(second.event, kGroupSearchSecondFlagged);
    // Mode 1 has no search event of its own; ModeEvent covers switching instead, giving off for
    // mode 1 and on for mode 0.
    choices.groupMode = 1;
    EXPECT_EQ(choices.Submit().event, kGroupFinderNoEvent);
    EXPECT_EQ(choices.ModeEvent(), kGroupModeOff);
    choices.groupMode = 0;
    EXPECT_EQ(choices.ModeEvent(), kGroupModeOn);
}

TEST(GroupFinderSubmit, MessageBytes) {
    GroupFinderChoices choices;
    choices.LoadClasses(0, 1);
    choices.classChecks[0] = true;   // Armsman, id 2
    choices.classChecks[15] = true;  // Rur Mauler, id 60
    choices.time = 3;
    choices.purpose = 6;
    choices.stepChecks[0] = true;
    choices.stepChecks[10] = true;
    choices.option = true;
    choices.minimumLevel = 20;
    choices.maximumLevel = 30;
    std::uint8_t message[kGroupSearchMessageSize];
    // Filled with a value that is neither 0 nor 1, so the zeros expected at bytes 0 and 105 prove
    // that the writers set unchecked entries too.
    std::memset(message, 0xEE, sizeof message);
    choices.WriteClassFilter(message);
    choices.WriteSearchFilter(message);
    EXPECT_EQ(message[0], 0);
    // Class flags sit at 1 + class id, not at the list position: Rur Mauler is entry 15 but lands
    // on byte 61.
    EXPECT_EQ(message[1 + 2], 1);
    EXPECT_EQ(message[1 + 60], 1);
    EXPECT_EQ(message[101], 3);
    EXPECT_EQ(message[102], 6);
    // Steps start at byte 104, so step index 10 lands on 114.
    EXPECT_EQ(message[104], 1);
    EXPECT_EQ(message[105], 0);
    EXPECT_EQ(message[114], 1);
    EXPECT_EQ(message[118], 1);
    EXPECT_EQ(message[119], 20);
    EXPECT_EQ(message[120], 30);
    // stepChecks[0] is still set. The purpose alone must turn byte 104 back to 0, and
    // WriteClassFilter is the call that does it.
    choices.purpose = 4;
    choices.WriteClassFilter(message);
    EXPECT_EQ(message[104], 0) << "no steps below the master-level purposes";
}

TEST(GroupFinderSteps, Labels) {
    // The master level is the purpose less 4: 7 gives 3 and 13 gives 9. Purposes 4 and 14, just
    // outside that range, give 0.
    EXPECT_EQ(GroupFinderChoices::MasterLevelOfPurpose(7), 3);
    EXPECT_EQ(GroupFinderChoices::MasterLevelOfPurpose(4), 0);
    EXPECT_EQ(GroupFinderChoices::MasterLevelOfPurpose(13), 9);
    EXPECT_EQ(GroupFinderChoices::MasterLevelOfPurpose(14), 0);
    char label[16];
    MasterLevelStepLabel(3, 10, label);
    EXPECT_STREQ(label, "ML3.10");
    EXPECT_STREQ(GroupFinderPurposeText(4), "Epic Raid");
    EXPECT_STREQ(GroupFinderPurposeText(99), "Unspecified");
    EXPECT_STREQ(GroupFinderTimeText(5), "5 Hours+");
}

}  // namespace
