/*
 * Drives the new quest window and the quest journal through their click and selection handlers,
 * and checks the events, callbacks and control states that result. The fixture catches posted
 * events in its own queue and replaces the quest links with lambdas that record their arguments.
 * Journal tests hand the window a list of records and then choose a TreeEntry whose sourceRow is
 * an index into that list. The queue and the links are global, so they are set before each fixture
 * test and cleared after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "tests/ui/framework/drained_events.h"
#include "tests/ui/windows/window_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/tree/tree_control.h"
#include "ui/windows/quests/new_quest_window.h"
#include "ui/windows/quests/quest_journal_window.h"
#include "ui/windows/quests/quest_links.h"

namespace {

// Button 1000 of the new quest window carries event 600 although the window must not post it, so
// the test can tell a swallowed click from a button without an event. In the journal, 1000 is the
// remove button, 1005 the label, 1006 the filter box and 1007 a plain button with no event.
constexpr const char* kQuestTemplates = R"(
  <ButtonTemplate><Name>plain</Name><Size><X>20</X><Y>20</Y></Size></ButtonTemplate>
  <CheckBoxTemplate><Name>box</Name><Size><X>12</X><Y>12</Y></Size></CheckBoxTemplate>
  <WindowTemplate><Name>new_quest</Name><Width>300</Width><Height>300</Height>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1000</Controlid><Onclickevent>600</Onclickevent></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1001</Controlid><Onclickevent>523</Onclickevent></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1009</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1010</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1013</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1025</Controlid></ButtonDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1026</Controlid></ButtonDef>
  </WindowTemplate>
  <WindowTemplate><Name>new_quest_journal</Name><Width>300</Width><Height>300</Height>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1000</Controlid><Onclickevent>520</Onclickevent></ButtonDef>
    <LabelDef><Controlid>1005</Controlid><Width>200</Width><Height>12</Height><Maxcharacters>64</Maxcharacters></LabelDef>
    <CheckBoxDef><Templatename>box</Templatename><Controlid>1006</Controlid></CheckBoxDef>
    <ButtonDef><Templatename>plain</Templatename><Controlid>1007</Controlid></ButtonDef>
  </WindowTemplate>)";

class QuestWindowsTest : public ::testing::Test {
protected:
    QuestWindowsTest() : fixture(kQuestTemplates)
    {
        SetUIEventQueue(&queue);
        QuestLinks kLinks;
        kLinks.sendJournalSeen = [](int iIndex, int iQuest) { Seen().push_back({iIndex, iQuest}); };
        kLinks.rebuildJournal = [](int iFilter) { Rebuilt().push_back(iFilter); };
        SetQuestLinks(kLinks);
        // The recorders are static and outlive each test, so earlier entries have to be dropped
        // here.
        Seen().clear();
        Rebuilt().clear();
    }
    ~QuestWindowsTest() override
    {
        // The queue is about to be destroyed with the fixture, so the global pointer must not keep
        // referring to it.
        SetUIEventQueue(nullptr);
        SetQuestLinks(QuestLinks{});
    }
    static std::vector<std::pair<int, int>>& Seen()
    {
        static std::vector<std::pair<int, int>> kSeen;
        return kSeen;
    }
    static std::vector<int>& Rebuilt()
    {
        static std::vector<int> kRebuilt;
        return kRebuilt;
    }
    std::vector<UIEvent> Events() { return DrainedEvents(queue); }

    WindowFixture fixture;
    UIEventQueue queue;
};

TEST_F(QuestWindowsTest, RewardRightClicksAskForTheirDescriptionAndTheTextSwallowsClicks)
{
    NewQuestWindow kWindow(fixture.Def("new_quest"), fixture.store);
    struct Case {
        int control;
        bool posts;
        int reward;
    };
    // The reward number is the control id minus 1010, so 1025 asks for reward 15. 1009 and 1026
    // lie just outside the range and must post nothing.
    for (const Case& c : {Case{1010, true, 0}, Case{1013, true, 3}, Case{1025, true, 15}, Case{1009, false, 0},
                          Case{1026, false, 0}}) {
        UIControl* pkControl = kWindow.FindControlById(c.control);
        ASSERT_NE(pkControl, nullptr) << c.control;
        kWindow.OnControlRightClick(pkControl);
        const std::vector<UIEvent> kEvents = Events();
        ASSERT_EQ(kEvents.size(), c.posts ? 1u : 0u) << c.control;
        if (c.posts) {
            EXPECT_EQ(kEvents[0].eventId, 289);
            EXPECT_EQ(kEvents[0].param1, 149);
            EXPECT_EQ(kEvents[0].param2, c.reward);
            EXPECT_EQ(kEvents[0].controlId, c.control);
        }
    }
    kWindow.OnControlClick(kWindow.FindControlById(1000));
    EXPECT_TRUE(Events().empty());
    kWindow.OnControlClick(kWindow.FindControlById(1001));
    const std::vector<UIEvent> kAccept = Events();
    ASSERT_EQ(kAccept.size(), 1u);
    EXPECT_EQ(kAccept[0].eventId, 523);
}

// One record to choose in the journal, followed by what the window should do with it.
struct JournalCase {
    const char* text;
    int journalIndex;
    bool isNew;
    bool seen;
    // Expected: selected, remove enabled, seen message sent.
    bool selected;
    bool removable;
    bool reported;
};

TEST_F(QuestWindowsTest, JournalSelectionGreysRemoveForTheTaskAndReportsNewEntriesOnce)
{
    // The exact prefix "[Task]" blocks removal, and "[Tas]" does not count as one. Only an entry
    // that is new and not yet seen is reported. An empty text or a journal index of -1 cannot be
    // selected at all, so the new flag has no effect there.
    const JournalCase akCases[] = {
        {"[Task] Kill ten rats", 0, false, false, true, false, false},
        {"[Task]", 0, false, false, true, false, false},
        {"[Tas] almost", 0, false, false, true, true, false},
        {"The lost ring", 4, false, false, true, true, false},
        {"The lost ring", 4, true, false, true, true, true},
        {"The lost ring", 4, true, true, true, true, false},
        {"", 4, true, false, false, false, false},
        {"No index", -1, true, false, false, false, false},
    };
    for (const JournalCase& c : akCases) {
        Seen().clear();
        QuestJournalWindow kWindow(fixture.Def("new_quest_journal"), fixture.store);
        JournalTreeRecord kRecord;
        kRecord.text = c.text;
        kRecord.journalIndex = c.journalIndex;
        kRecord.isNew = c.isNew;
        kRecord.seen = c.seen;
        kRecord.questId = 77;
        // The record sits behind an empty one, so a correct selection is row 1 and cannot be
        // confused with a default of 0.
        kWindow.SetJournalRecords({JournalTreeRecord{}, kRecord});
        TreeEntry kEntry;
        kEntry.sourceRow = 1;
        kWindow.OnJournalEntryChosen(&kEntry);
        auto* pkLabel = static_cast<Label*>(kWindow.FindControlById(1005));
        EXPECT_EQ(kWindow.GetSelectedEntry(), c.selected ? 1 : -1) << c.text;
        EXPECT_EQ(!kWindow.FindControlById(1000)->IsDisabled(), c.removable) << c.text;
        EXPECT_EQ(pkLabel->GetNarrowText(), c.selected ? c.text : "No quest selected.") << c.text;
        EXPECT_EQ(pkLabel->GetColor().r, c.selected ? 1.0f : 0.75f) << c.text;
        ASSERT_EQ(Seen().size(), c.reported ? 1u : 0u) << c.text;
        if (c.reported) {
            // The message carries the journal index and the quest id, and the same choice starts a
            // 5000 ms flash on the record.
            EXPECT_EQ(Seen()[0], std::make_pair(4, 77));
            EXPECT_EQ(kWindow.GetJournalRecords()[1].flashMs, 5000);
        }
    }
}

TEST_F(QuestWindowsTest, JournalClicksOutsideTheTreeResetAndTheBoxRebuildsTheList)
{
    QuestJournalWindow kWindow(fixture.Def("new_quest_journal"), fixture.store);
    JournalTreeRecord kRecord;
    kRecord.text = "The lost ring";
    kRecord.journalIndex = 2;
    kWindow.SetJournalRecords({kRecord});
    TreeEntry kEntry;
    kEntry.sourceRow = 0;
    kWindow.OnJournalEntryChosen(&kEntry);
    EXPECT_EQ(kWindow.GetSelectedEntry(), 0);

    // The remove button posts its event but keeps the selection, which is still needed to know
    // which quest is meant.
    kWindow.OnControlClick(kWindow.FindControlById(1000));
    const std::vector<UIEvent> kEvents = Events();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].eventId, 520);
    EXPECT_EQ(kWindow.GetSelectedEntry(), 0);

    kWindow.OnControlClick(kWindow.FindControlById(1007));
    EXPECT_EQ(kWindow.GetSelectedEntry(), -1);
    EXPECT_TRUE(kWindow.FindControlById(1000)->IsDisabled());

    // Selected again so that the reset caused by the check box can be seen; the box also asks for
    // one rebuild with the window's current filter.
    kWindow.OnJournalEntryChosen(&kEntry);
    UIControl* pkBox = kWindow.FindControlById(1006);
    kWindow.OnControlClick(pkBox);
    EXPECT_EQ(Rebuilt(), std::vector<int>{kWindow.GetFilter()});
    EXPECT_EQ(kWindow.GetSelectedEntry(), -1);

    // Entries out of the records' range and no entry reset the selection.
    for (int iRow : {-1, 1, 100}) {
        // Choosing the valid entry first gives each round a selection to lose. With a single
        // record only row 0 is in range, so 1 is already one too far.
        kWindow.OnJournalEntryChosen(&kEntry);
        TreeEntry kOutside;
        kOutside.sourceRow = iRow;
        kWindow.OnJournalEntryChosen(&kOutside);
        EXPECT_EQ(kWindow.GetSelectedEntry(), -1) << iRow;
    }
    kWindow.OnJournalEntryChosen(&kEntry);
    kWindow.OnJournalEntryChosen(nullptr);
    EXPECT_EQ(kWindow.GetSelectedEntry(), -1);
}

TEST(QuestJournalWindow, FindJournalQuestByIconNumber)
{
    WindowFixture kFixture(kQuestTemplates);
    QuestJournalWindow kWindow(kFixture.Def("new_quest_journal"), kFixture.store);
    std::vector<JournalTreeRecord> kRecords(3);
    // The expected icon is 12185 plus 100 times the first number plus the second: {0, 5} gives
    // 12190 and {2, 5} gives 12185 + 200 + 5 = 12390. An icon that matches no record gives -1, as
    // 12191 does, and so do numbers below 12185.
    kRecords[0] = {"a", 0, 0, 11};
    kRecords[1] = {"b", 0, 5, 12};
    kRecords[2] = {"c", 2, 5, 13};
    kWindow.SetJournalRecords(kRecords);
    const std::pair<int, int> akCases[] = {{12185, 11}, {12190, 12}, {12390, 13}, {12191, -1},
                                           {12085, -1}, {12180, -1}, {0, -1}};
    for (const auto& [iIcon, iQuest] : akCases)
        EXPECT_EQ(kWindow.FindJournalQuest(iIcon), iQuest) << iIcon;
}

}  // namespace
