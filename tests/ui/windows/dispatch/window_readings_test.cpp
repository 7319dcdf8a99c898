/*
 * Runs the window actions' default hooks against a real demo interface and checks what they read
 * back. Each test first fills a window through the IFM calls or the data store, then asks through
 * the actions reference, so both the writing and the reading side are exercised. The quest test
 * goes one step further and follows a chosen journal line into the pending confirmation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/play/dialogs/confirmations.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/tree/tree_control.h"
#include "ui/manager/calls/ifm_dialogs.h"
#include "ui/manager/calls/ifm_feature_lists.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_quests.h"
#include "ui/manager/data/item_list_writers.h"
#include "ui/manager/data/store_access.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/dispatch/window_kinds.h"
#include "ui/windows/dispatch/window_readings.h"
#include "ui/windows/help/appeals.h"
#include "ui/windows/options/compass_window.h"
#include "ui/windows/quests/quest_journal_window.h"

namespace {

// The game windows' commands read the windows of the interface the game
// creates, through the window actions' own defaults.
class WindowReadings : public DemoInterfaceTest {
protected:
    // The pending confirmation outlives a single test, so it is cleared before the interface goes;
    // otherwise the requestKind 0 check in the quest test could see an old question.
    void TearDown() override {
        ClearConfirmation();
        DemoInterfaceTest::TearDown();
    }
    const WindowActionHooks& actions = WindowActions();
};

TEST_F(WindowReadings, ChoicesComeFromTheirWindows) {
    int emblem[4] = {};
    actions.emblemChoice(emblem);
    EXPECT_EQ(std::vector<int>(emblem, emblem + 4), (std::vector<int>{1, 1, 1, 1})) << "the picker starts at ones";

    // The stored number is one above the level that is read: 3 comes back as level 2.
    SetStoreNumber(*manager->GetDataStore(), "keep_upgrade_target", 3.0f);
    int level = -1;
    int type = -1;
    actions.keepUpgradeChoice(level, type);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(type, 1) << "melee without the drop-down";

    IFM_SetCompassMode(1);
    const auto* compass = dynamic_cast<const CompassWindow*>(manager->GetTemplateWindow(kWindowCompass));
    ASSERT_NE(compass, nullptr);
    EXPECT_EQ(compass->GetCompassMode(), 1);

    EXPECT_EQ(actions.championSelection(), -1) << "no ability chosen";
    EXPECT_EQ(actions.championSubclass(), 0);
    EXPECT_EQ(actions.selectedListRow("train_skills"), -1);
    EXPECT_EQ(actions.siegeAmmunition(), -1);
}

TEST_F(WindowReadings, NameListEntriesAreTheSearchResultsNames) {
    // The vector starts zeroed, so the six letters copied to offset 2 of a record are already
    // followed by a terminator.
    std::vector<std::uint8_t> records(2 * kGroupResultSize);
    std::memcpy(records.data() + 2, "Aldric", 6);
    std::memcpy(records.data() + kGroupResultSize + 2, "Brenna", 6);
    IFM_SetGroupResults(records.data(), 2);
    EXPECT_STREQ(actions.nameListEntry(1), "Brenna");
    // One row before the first record and one past the last both give an empty string.
    for (const int row : {-1, 2}) EXPECT_STREQ(actions.nameListEntry(row), "") << row;
}

TEST_F(WindowReadings, InteractKeywordsAreTheTextsLinks) {
    IFM_ShowWindow(kInteractWindowKind, 1);
    IFM_AppendInteractText("Speak to the [smith] about [the old sword].");
    // The keywords are read after an update pass. They count from 0, so 1 is the second bracketed
    // text and 2 is past the end.
    manager->Update(0.0f);
    EXPECT_STREQ(actions.interactKeyword(1), "the old sword");
    EXPECT_STREQ(actions.interactKeyword(2), "");
}

TEST_F(WindowReadings, DeletingAQuestAsksWithItsTitle) {
    actions.askDeleteQuest();
    EXPECT_EQ(PendingConfirmationContext().requestKind, 0) << "nothing chosen in the journal";

    const QuestJournalLine lines[] = {{"You have no current task.", nullptr, nullptr, 0, 0},
                                      {"The Lost Ring", "Find the ring.", nullptr, 5, 5}};
    IFM_SetQuestList(lines, 2, false);
    auto* journal = dynamic_cast<QuestJournalWindow*>(manager->GetTemplateWindow(kWindowNewQuestJournal));
    ASSERT_NE(journal, nullptr);
    const std::vector<JournalTreeRecord>& records = journal->GetJournalRecords();
    ASSERT_GE(records.size(), 2u);
    TreeEntry description;
    // Choosing a line below the title must still lead to the quest, as the question names The Lost
    // Ring and not the line's own text.
    description.sourceRow = static_cast<int>(records.size()) - 1;  // a line under the quest's title
    journal->OnJournalEntryChosen(&description);
    actions.askDeleteQuest();
    EXPECT_EQ(PendingConfirmationContext().requestKind, kConfirmDeleteQuest);
    // Matches the quest's place in lines, where entry 0 is the notice about having no task.
    EXPECT_EQ(PendingConfirmationContext().object, 1);
    EXPECT_EQ(std::string(RecordedInterfaceDialogCalls().lastHelpText),
              "Are you sure you want to delete\nthe following quest?\n\n\nThe Lost Ring");
}

}  // namespace
