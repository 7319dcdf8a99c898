/*
 * Quest, journal and search messages are built byte by byte here, dispatched through the protocol
 * fixture and checked by what reaches the window layer and the client's own records. The payload
 * builders write the wire layouts, and a test often changes one field or cuts the tail to reach an
 * edge case. Results come back through the recorded interface calls, the quest journal, the reward
 * item lists and the pending confirmation. These outlive a single dispatch, so the fixture resets
 * the recorded calls, journal and rewards before each test, and later steps within a test build on
 * what earlier messages left.
 */
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "client/handlers/quests/quest_messages.h"
#include "client/state/client_state.h"
#include "client/state/records/quest_journal.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/quest_rewards.h"
#include "game/state/records/game_records.h"
#include "tests/client/handlers/item_payloads.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_quests.h"

namespace {

constexpr int kQuestWindowCode = 129;
constexpr int kJournalCode = 131;
constexpr int kSearchCode = 134;

// Writes one length byte and then the characters, with no terminator. The length must stay at or
// below 255, because the cast keeps only the low eight bits.
void AppendShort(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Writes a count byte and that many items. The running number in the name shows which wire
// position ended up in which slot, so a skipped or shifted item is noticed.
void AppendItems(std::vector<std::uint8_t>& bytes, int count) {
    bytes.push_back(static_cast<std::uint8_t>(count));
    for (int i = 0; i < count; ++i) {
        WireItem item;
        item.name = "Reward" + std::to_string(i);
        const std::vector<std::uint8_t> wire = WireItemBytes(item);
        bytes.insert(bytes.end(), wire.begin(), wire.end());
    }
}

// The defaults deliberately overrun the limits: nine rewards where eight are shown, and a money
// level and percentage above the ones the expected payout is based on. The two characters
// backslash and n in the texts are sent literally, and the window is expected to show them as line
// breaks.
struct Offer {
    int kind = 33;
    int quest = 812;
    std::string summary = "Find the ring.\\nQuickly.";
    std::string story = "Long ago\\nthere was a ring.";
    int moneyLevel = 60;
    int percent = 150;
    int rewards = 9;
    int choose = 2;
    int optional = 3;
};

// Layout: a 12-byte head with big-endian words for kind and quest, title and summary with one-byte
// lengths, the story with a two-byte length, the goals, the money bytes, then both item lists. The
// reader has to walk it in order, since each variable part decides where the next one starts.
std::vector<std::uint8_t> OfferPayload(const Offer& o) {
    std::vector<std::uint8_t> bytes(12, 0);
    PutBig16(bytes, 0, static_cast<unsigned>(o.kind));
    PutBig16(bytes, 2, 5);
    PutBig16(bytes, 4, static_cast<unsigned>(o.quest));
    AppendShort(bytes, "The Lost Ring");
    AppendShort(bytes, o.summary);
    // The story length takes two bytes, high byte first, so unlike the summary it may exceed 255
    // characters.
    bytes.push_back(static_cast<std::uint8_t>(o.story.size() >> 8));
    bytes.push_back(static_cast<std::uint8_t>(o.story.size()));
    bytes.insert(bytes.end(), o.story.begin(), o.story.end());
    // The 2 matches the two goal texts that follow, so adding or removing a goal means changing it
    // too.
    bytes.insert(bytes.end(), {0, 20, 2});
    AppendShort(bytes, "Goal one");
    AppendShort(bytes, "Goal two");
    // The last of these three bytes, 6, is the experience value the offer test expects in the
    // view.
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(o.moneyLevel), static_cast<std::uint8_t>(o.percent), 6});
    AppendItems(bytes, o.rewards);
    bytes.push_back(static_cast<std::uint8_t>(o.choose));
    AppendItems(bytes, o.optional);
    return bytes;
}

// One goal of a journal entry. The first value feeds the entry's goal level, and the item flag
// decides whether item bytes follow the goal on the wire.
struct Goal {
    std::string text;
    int firstValue = 0;
    bool item = false;
    // The map place: x and y in the zone, the zone (values 7 to 9).
    int mapX = 0;
    int mapY = 0;
    int mapZone = 0;
};

// Builds a six-byte head, the name, the description and, only if there are goals, a goal title and
// the goals. The head holds the lengths, the goal count in byte 4 and the flag in byte 5, so a
// test can make a head that disagrees with the body by changing one byte.
std::vector<std::uint8_t> JournalPayload(int index, const std::string& name, const std::string& description,
                                         int flag, const std::vector<Goal>& goals = {}) {
    std::vector<std::uint8_t> bytes(6, 0);
    bytes[0] = static_cast<std::uint8_t>(index);
    // Entry 0 is the task and uses another head: its name has a 16-bit length, low byte first, and
    // no description length is sent. Callers therefore pass an empty description with index 0.
    // Other entries have a one-byte name length and a 16-bit description length, also low byte
    // first.
    if (index == 0) {
        bytes[1] = static_cast<std::uint8_t>(name.size());
        bytes[2] = static_cast<std::uint8_t>(name.size() >> 8);
    } else {
        bytes[1] = static_cast<std::uint8_t>(name.size());
        bytes[2] = static_cast<std::uint8_t>(description.size());
        bytes[3] = static_cast<std::uint8_t>(description.size() >> 8);
    }
    bytes[4] = static_cast<std::uint8_t>(goals.size());
    bytes[5] = static_cast<std::uint8_t>(flag);
    std::copy(name.begin(), name.end(), std::back_inserter(bytes));
    std::copy(description.begin(), description.end(), std::back_inserter(bytes));
    if (!goals.empty()) AppendShort(bytes, "Goals\\nbelow");
    for (const Goal& g : goals) {
        // Goal text lengths go high byte first, the reverse of the description length in the head.
        bytes.push_back(static_cast<std::uint8_t>(g.text.size() >> 8));
        bytes.push_back(static_cast<std::uint8_t>(g.text.size()));
        bytes.insert(bytes.end(), g.text.begin(), g.text.end());
        // Nine big-endian words follow each goal text. Only the first and the last three are
        // filled, and the map place starts at byte 12, the seventh word.
        std::vector<std::uint8_t> values(18, 0);
        PutBig16(values, 0, static_cast<unsigned>(g.firstValue));
        PutBig16(values, 12, static_cast<unsigned>(g.mapX));
        PutBig16(values, 14, static_cast<unsigned>(g.mapY));
        PutBig16(values, 16, static_cast<unsigned>(g.mapZone));
        bytes.insert(bytes.end(), values.begin(), values.end());
        bytes.push_back(g.item ? 1 : 0);
        if (g.item) {
            WireItem item;
            item.name = "Token";
            const std::vector<std::uint8_t> wire = WireItemBytes(item);
            bytes.insert(bytes.end(), wire.begin(), wire.end());
        }
    }
    return bytes;
}

// Puts the client in the world state with display mode 0, which the window switching test later
// changes. The journal and reward items are cleared on both sides of a test, so nothing is left
// behind for other fixtures either.
class QuestMessages : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        Client().run.serviceDisplayMode = 0;
        RecordedInterfaceQuestCalls() = InterfaceQuestCalls{};
        RecordedInterfaceHighlightCalls() = InterfaceHighlightCalls{};
        QuestJournal() = QuestJournalState{};
        ClearRewardItems();
    }
    void TearDown() override {
        QuestJournal() = QuestJournalState{};
        ClearRewardItems();
        ProtocolTest::TearDown();
    }
    // Returns a reference to the live record, so each call sees the result of the latest dispatch.
    static const QuestWindowView& View() { return RecordedInterfaceQuestCalls().quest; }
};

TEST_F(QuestMessages, AnOfferShowsStorySummaryMoneyAndAtMostEightItemsOfEachList) {
    Dispatch(kQuestWindowCode, OfferPayload({}));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 59);
    EXPECT_STREQ(View().title, "The Lost Ring");
    EXPECT_STREQ(View().text, "Story\nLong ago\nthere was a ring.\nSummary\nFind the ring.\nQuickly.");
    // Level 49 at 100 percent: 11,018,817 x 100 x 0.01 in single precision
    // is just below 11,018,817, so 11,018,816 copper.
    const std::int32_t money[] = {1, 101, 88, 16};
    // The four places are the amount split by 100, 100 and 1000: 11,018,816 leaves 16, then 88,
    // then 101, and 1 remains.
    EXPECT_EQ(0, std::memcmp(View().money, money, sizeof money));
    // Slot 7 is the eighth and last one shown. The ninth item must still be consumed, otherwise
    // its bytes would be taken for the choice count and the optional list.
    EXPECT_STREQ(View().rewards[7].name, "Reward7") << "a ninth reward item is read past but not used";
    EXPECT_EQ(IFM_GetQuestOfferValues().offered, 3);
    EXPECT_EQ(IFM_GetQuestOfferValues().allowed, 2);
    EXPECT_STREQ(View().optional[2].name, "Reward2") << "the optional list follows the ninth reward";
    EXPECT_STREQ(View().chooseLine, "Choose 2");
    EXPECT_EQ(View().experience, 6);
    ASSERT_NE(GetRewardItem(kFixedRewardList, 7), nullptr);
    EXPECT_STREQ(GetRewardItem(kRewardChoiceList, 0)->name, "Reward0");
    EXPECT_STREQ(GetRewardItem(kRewardChoiceList, 3)->name, "") << "places past the list hold no item";
    EXPECT_EQ(GetQuestWindowContext().quest, 812);

    // Kind 34 opens another window and words the choice line differently. With no fixed rewards it
    // also shows that slots filled by the first offer do not survive into the second.
    Offer reward;
    reward.kind = 34;
    reward.moneyLevel = 3;
    reward.percent = 50;
    reward.rewards = 0;
    Dispatch(kQuestWindowCode, OfferPayload(reward));
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 58);
    EXPECT_STREQ(View().chooseLine, "Choice of 2");
    EXPECT_STREQ(View().rewards[0].name, "") << "the earlier window's rewards are cleared";
    // 314 copper splits into 3 and 14, so the last place is 14.
    EXPECT_EQ(View().money[3], 14) << "630 copper at half, just below 315";
    EXPECT_STREQ(GetRewardItem(kFixedRewardList, 0)->name, "") << "a new window replaces the kept rewards";
    reward.choose = 0;
    Dispatch(kQuestWindowCode, OfferPayload(reward));
    EXPECT_STREQ(View().chooseLine, "None");
}

TEST_F(QuestMessages, CutOffersAreRefused) {
    std::vector<std::uint8_t> full = OfferPayload({});
    const int windows = RecordedInterfaceHighlightCalls().windowCalls;
    // Byte 13 ends right after the title's length, byte 40 falls inside the summary, and the last
    // cut takes one byte off the final optional item. Even that late failure must leave the window
    // untouched, so nothing may be shown until the whole offer has been read.
    for (std::size_t cut : {std::size_t{13}, std::size_t{40}, full.size() - 1}) {
        Dispatch(kQuestWindowCode, std::vector<std::uint8_t>(full.begin(), full.begin() + cut));
        EXPECT_EQ(RecordedInterfaceHighlightCalls().windowCalls, windows) << cut;
        EXPECT_STREQ(View().title, "") << cut;
    }
}

TEST_F(QuestMessages, SwitchWindowsAndQuestions) {
    std::vector<std::uint8_t> bytes(12, 0);
    PutBig16(bytes, 0, 49);
    Dispatch(kQuestWindowCode, bytes);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 49);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().windowCalls, 4) << "48, 49 and 50 close, then the kind opens";
    // In this display mode the switch message is ignored, so the count stays at the four calls
    // made above.
    Client().run.serviceDisplayMode = 3;
    PutBig16(bytes, 0, 50);
    Dispatch(kQuestWindowCode, bytes);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().windowCalls, 4);

    // A question carries its value at byte 4, the request kind at byte 10 and its text straight
    // after the 12-byte head, without a length or terminator. It is still taken while the display
    // mode is 3.
    std::vector<std::uint8_t> question(12, 0);
    PutBig16(question, 0, 7);
    PutBig16(question, 4, 1234);
    question[10] = 21;
    question[11] = 3;
    const std::string text = "Accept the duel?";
    question.insert(question.end(), text.begin(), text.end());
    Dispatch(kQuestWindowCode, question);
    EXPECT_EQ(PendingConfirmationContext().requestKind, 21);
    EXPECT_EQ(PendingConfirmationContext().value1, 1234);
}

TEST_F(QuestMessages, JournalQuestLevelsComeFromTheNameOnlyWithoutAFlag) {
    struct Case {
        const char* name;
        int flag;
        int level;
    };
    // At most two digits are read, so "(Level 123)" gives 12. A nonzero flag wins over the name,
    // as 7 does over 12, and a name without a readable number gives 0.
    const Case cases[] = {
        {"Wolves (Level 12)", 0, 12}, {"Toads (Level 5)", 0, 5}, {"Boars (Level 123)", 0, 12},
        {"Boars (Level 12)", 7, 7},   {"No level", 0, 0},       {"(Level x)", 0, 0},
    };
    for (const Case& c : cases) {
        Dispatch(kJournalCode, JournalPayload(3, c.name, "Hunt them.", c.flag));
        EXPECT_EQ(QuestJournal().entries[3].questLevel, c.level) << c.name;
        // An entry without goals gets 501 as its goal level, whatever its quest level is.
        EXPECT_EQ(QuestJournal().entries[3].goalLevel, 501);
        EXPECT_EQ(*QuestJournal().entries[3].description, "Hunt them.");
    }
}

TEST_F(QuestMessages, JournalGoalsAreKeptWithTheirItemsAndSetTheGoalLevel) {
    // The line break inside the first goal is two characters, and each becomes a space, hence the
    // two spaces expected in "Kill  ten". The backslash and n in the goal title instead become a
    // real line break.
    Dispatch(kJournalCode, JournalPayload(1, "Quest", "Text", 4, {{"Kill\r\nten", 17}, {"Return", 3, true}}));
    const QuestJournalEntry& entry = QuestJournal().entries[1];
    ASSERT_TRUE(entry.goals);
    EXPECT_STREQ(entry.goals->title, "Goals\nbelow");
    EXPECT_EQ(entry.goals->goalCount, 2);
    EXPECT_EQ(*entry.goals->goals[0].text, "Kill  ten");
    EXPECT_EQ(entry.goalLevel, 17);
    EXPECT_STREQ(entry.goals->goals[1].item.name, "Token");
    // A goal sent without an item is marked by kNoItemRow, so code reading goals can tell it from
    // one that has an item.
    EXPECT_EQ(entry.goals->goals[0].item.objectRow, kNoItemRow);
    EXPECT_STREQ(RecordedInterfaceQuestCalls().firstQuest, "Quest");

    // The same index is sent again without goals: the entry is replaced rather than merged, and
    // its goal level returns to 501.
    Dispatch(kJournalCode, JournalPayload(1, "Quest", "Text", 4));
    EXPECT_FALSE(QuestJournal().entries[1].goals) << "an entry without goals frees its block";
    EXPECT_EQ(QuestJournal().entries[1].goalLevel, 501);
}

// Kept outside the test because the callback captures nothing and so cannot reach local variables.
// Each call replaces the whole list, leaving the rows of the latest rebuild.
std::vector<QuestJournalRow> gJournalRows;

TEST_F(QuestMessages, TheJournalShowsGoalsAsStepsAndGroupsByZoneWithTheJournalFilter) {
    SetQuestJournalWindowCall([](const std::vector<QuestJournalRow>& rows) { gJournalRows = rows; });
    Dispatch(kJournalCode, JournalPayload(0, "Visit the smith.", "", 0));
    Dispatch(kJournalCode, JournalPayload(1, "Quest", "Text", 4, {{"Kill ten", 17, false, 30, 40, 5}, {"Return", 3, true}}));
    std::vector<std::string> shown;
    for (const QuestJournalRow& row : gJournalRows) shown.push_back(row.text);
    // The two-line goal title becomes two rows, which is why one task and one quest with two goals
    // make seven rows. The description "Text" does not appear.
    EXPECT_EQ(shown, (std::vector<std::string>{"Tasks", "Visit the smith.", "Quest", "Goals", "below", "Kill ten", "Return"}))
        << "the goal block's title and goals stand in for the description";
    ASSERT_EQ(gJournalRows.size(), 7u);
    EXPECT_EQ(gJournalRows[5].journalIndex, kJournalIndexPerQuest + 1);
    EXPECT_EQ(gJournalRows[5].icon, -1);
    EXPECT_EQ(gJournalRows[6].icon, QuestJournal().entries[1].goals->goals[1].item.model)
        << "the item's icon beside its goal";
    EXPECT_FALSE(RecordedInterfaceQuestCalls().journalByZone);

    RebuildJournalList(1);
    EXPECT_TRUE(RecordedInterfaceQuestCalls().journalByZone);
    ASSERT_GE(gJournalRows.size(), 3u);
    // Grouping pushes the quest down by one: rows 0 and 1 remain the task part, row 2 is the zone
    // heading and row 3 the quest.
    EXPECT_EQ(gJournalRows[2].style, kJournalHeading) << "a zone heading before the quest";
    EXPECT_EQ(gJournalRows[3].text, "Quest");
    EXPECT_EQ(gJournalRows[3].style, kJournalZoneQuest);
    // Switches the grouping back, after which the callback is removed. The fixture does not remove
    // it, so later journal messages would otherwise still reach this test's function.
    RebuildJournalList(0);
    EXPECT_FALSE(RecordedInterfaceQuestCalls().journalByZone);
    SetQuestJournalWindowCall(nullptr);
}

TEST_F(QuestMessages, AnEmptyTaskAndNoQuestsShowTheirPlaceholders) {
    Dispatch(kJournalCode, JournalPayload(0, "", "", 0));
    // An empty task text is stored as no name at all, so readers of entry 0 must check the name
    // before using it.
    EXPECT_FALSE(QuestJournal().entries[0].name);
    EXPECT_STREQ(RecordedInterfaceQuestCalls().task, "You have no current task.");
    EXPECT_STREQ(RecordedInterfaceQuestCalls().firstQuest, "You have no pending quests.");
    // The server's own wording for having no task is recognised and replaced by the same
    // placeholder as an empty text.
    Dispatch(kJournalCode, JournalPayload(0, "You have no current personal task.", "", 0));
    EXPECT_STREQ(RecordedInterfaceQuestCalls().task, "You have no current task.");
    Dispatch(kJournalCode, JournalPayload(0, "Visit the smith.", "", 0));
    EXPECT_STREQ(RecordedInterfaceQuestCalls().task, "Visit the smith.");
}

TEST_F(QuestMessages, MalformedJournalEntriesChangeNothing) {
    // A valid entry goes in first, so a payload that is refused only after part of it was stored
    // would show up as a changed name.
    Dispatch(kJournalCode, JournalPayload(2, "Kept", "", 0));
    std::vector<std::uint8_t> cutText = JournalPayload(2, "Cut", "Short", 0);
    cutText.pop_back();
    std::vector<std::uint8_t> cutGoal = JournalPayload(2, "Cut", "", 0, {{"Goal", 1, true}});
    cutGoal.pop_back();
    std::vector<std::uint8_t> tooManyGoals = JournalPayload(2, "Many", "", 0);
    // Byte 4 now claims 11 goals although no goal bytes follow.
    tooManyGoals[4] = 11;
    const int calls = RecordedInterfaceQuestCalls().journalCalls;
    // The four cases are an index of 50, a description one byte short, a goal item one byte short
    // and the false goal count. None may change entry 2 or refresh the journal window.
    for (const auto& payload : {JournalPayload(50, "Index", "", 0), cutText, cutGoal, tooManyGoals}) {
        Dispatch(kJournalCode, payload);
        EXPECT_EQ(*QuestJournal().entries[2].name, "Kept");
    }
    EXPECT_EQ(RecordedInterfaceQuestCalls().journalCalls, calls);
}

// Writes one search entry: index, a further byte, the name with its length, then a fixed tail of
// 13 bytes. The tail starts with the four-letter code and holds one 16-bit value, low byte first,
// so 0x34, 0x12 reads as 0x1234.
std::vector<std::uint8_t> SearchEntry(int index, const std::string& name) {
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(index), 9, static_cast<std::uint8_t>(name.size())};
    std::copy(name.begin(), name.end(), std::back_inserter(bytes));
    bytes.insert(bytes.end(), {'A', 'B', 'C', 'D', 0, 1, 10, 20, 30, 0x34, 0x12, 1, 2});
    return bytes;
}

TEST_F(QuestMessages, SearchListKeepsEntriesBelowSixtyWithNamesCutToTheirFields) {
    std::vector<std::uint8_t> bytes = {3};
    // Index 60 is just past the range and sits in the middle on purpose. Its bytes must be read
    // past for entry 59 to be found, and the kept entries close up, so entry 59 becomes the second
    // result.
    for (const auto& entry : {SearchEntry(0, "Rowan"), SearchEntry(60, "Skipped"), SearchEntry(59, std::string(50, 'n'))}) {
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    Dispatch(kSearchCode, bytes);
    const InterfaceQuestCalls& calls = RecordedInterfaceQuestCalls();
    ASSERT_EQ(calls.searchCount, 2);
    EXPECT_STREQ(calls.search[0].name, "Rowan");
    EXPECT_STREQ(calls.search[0].code, "ABCD");
    EXPECT_EQ(calls.search[0].values[2], 30);
    EXPECT_EQ(calls.search[0].value, 0x1234);
    EXPECT_EQ(calls.search[0].flags[1], 2);
    // The 50-character name keeps 39 characters.
    EXPECT_EQ(std::strlen(calls.search[1].name), 39u);
    EXPECT_EQ(RecordedInterfaceHighlightCalls().lastWindow, 11);

    // The last byte of the only entry is missing. The earlier list of two must stay as it was,
    // which the reference taken above shows because it follows the live record.
    std::vector<std::uint8_t> cut = {1};
    const std::vector<std::uint8_t> entry = SearchEntry(0, "Cut");
    cut.insert(cut.end(), entry.begin(), entry.end() - 1);
    Dispatch(kSearchCode, cut);
    EXPECT_EQ(calls.searchCount, 2) << "a cut entry refuses the list";
}

}  // namespace
