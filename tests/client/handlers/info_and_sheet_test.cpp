/*
 * Checks how the client handles info pages, help tips, experience and the character sheet
 * messages. Payloads are built byte by byte and sent through Dispatch, and the results are read
 * from the global Sheet(), the player stats, the detached data store or the recorders of interface
 * calls. InfoPageFresh carries state from one info page to the next, so the order of dispatches
 * matters in the page tests. The experience bar is also tested directly, and the experience
 * message test relies on one of the same figures.
 */
#include <string>
#include <vector>

#include "client/handlers/info/character_sheet_messages.h"
#include "client/handlers/info/info_pages.h"
#include "client/state/client_state.h"
#include "game/state/player/player_records.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/ui/manager/support/detached_data_store.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "tests/ui/windows/support/recorded_window_calls.h"
#include "ui/manager/calls/unplaced_values.h"
#include "tests/support/python_runner.h"
#include "ui/manager/calls/ifm_help.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/calls/ifm_info.h"
#include "ui/windows/character/character_sheet.h"

namespace {

constexpr int kSheetValuesDirect = 30;
constexpr int kExperience = 145;
constexpr int kInfoPage = 196;
constexpr int kHelpTip = 247;
constexpr int kSheetHeader = 250;
constexpr int kAttributes = 251;

class InfoAndSheet : public ProtocolTest {
protected:
    // Sheet, InfoPageFresh and the recorders are globals that outlive a test. InfoPageFresh must
    // start at 0, because the first info page test expects its first page not to clear the window.
    void SetUp() override {
        ProtocolTest::SetUp();
        Client().run.gameState = kStateWorld;
        InfoPageFresh = 0;
        Sheet() = CharacterSheet{};
        RecordedInterfaceInfoCalls() = InterfaceInfoCalls{};
        RecordedInterfaceHelpCalls() = InterfaceHelpCalls{};
        RecordedCharacterWindowCalls() = CharacterWindowCalls{};
    }
    static void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    // Built with the fixture, before SetUp runs, so the direct sheet values have a store to land
    // in that the test can read back.
    DetachedDataStore store_;
};

TEST(ExperienceBar, StepsCountTheThresholdIndexModuloTen) {
    struct Case {
        std::uint32_t total;
        int step;
        int percent;
    };
    // The index counts the thresholds at or below the total. The step is that index modulo ten,
    // times ten, and the percentage is the whole-number share of the way to the next threshold. A
    // total of 13 has passed one threshold, giving step 10, and (13 - 1) / (25 - 1) is 50 percent.
    // From the last threshold on, both values stay at 100.
    const Case cases[] = {
        {0, 0, 0},
        {13, 10, 50},              // from t(0) = 1 to t(1) = 25
        {25, 20, 0},               // exactly t(1)
        {9625, 10, 0},             // exactly t(10): index 11
        {8208750, 0, 0},           // exactly t(99): index 100
        {279697163, 0, 99},        // just below the last threshold: index 120
        {279697164, 100, 100},     // the last threshold
        {0xFFFFFFFFu, 100, 100},
    };
    for (const Case& c : cases) {
        const ExperienceBar bar = ExperienceBarOf(c.total);
        EXPECT_EQ(bar.step, c.step) << c.total;
        EXPECT_EQ(bar.percent, c.percent) << c.total;
    }
    EXPECT_EQ(ExperienceThreshold(2), 125u);
    EXPECT_EQ(ExperienceThreshold(10), 9625u);
    EXPECT_EQ(ExperienceThreshold(100), 9111713u);
}

TEST_F(InfoAndSheet, InfoPageFillsTheWindowAndMarksTheNextPageFresh) {
    // After two header bytes and the title, lines follow as a column byte and a length-prefixed
    // text until a 0 byte ends the page. Column byte 3 is passed on as column 2.
    std::vector<std::uint8_t> page = {0, 0};
    AppendText(page, "Guild");
    page.push_back(100);
    AppendText(page, "plain");
    page.push_back(3);
    AppendText(page, "third column");
    page.push_back(0);
    Dispatch(kInfoPage, page);
    const InterfaceInfoCalls& calls = RecordedInterfaceInfoCalls();
    EXPECT_STREQ(calls.title, "Guild");
    EXPECT_EQ(calls.infoLines, 2);
    EXPECT_EQ(calls.lastColumn, 2);
    EXPECT_STREQ(calls.lastInfoLine, "third column");
    EXPECT_EQ(calls.infoClears, 0);
    EXPECT_EQ(InfoPageFresh, 1) << "a page without more parts leaves the next one fresh";

    // The first page left InfoPageFresh at 1, so the same page now clears the old lines before
    // adding its own.
    Dispatch(kInfoPage, page);
    EXPECT_EQ(calls.infoClears, 1);

    std::vector<std::uint8_t> cut = page;
    // Two bytes have to go: the first removal takes the closing 0, the second the last letter of
    // "third column". The line "plain" is still complete, so an unchanged line count shows that
    // the page is checked before anything is added.
    cut.pop_back();
    cut.pop_back();
    const int lines = calls.infoLines;
    Dispatch(kInfoPage, cut);
    EXPECT_EQ(calls.infoLines, lines) << "a page cut short is refused whole";
}

TEST_F(InfoAndSheet, TextPagesAddLinesAndListBlocks) {
    std::vector<std::uint8_t> page = {1, 1};
    AppendText(page, "heading");
    page.push_back(5);
    AppendText(page, "one");
    // Byte 200 opens a list block, here with two entries, each a value and a text. The
    // 80-character text must be passed over in full, or value 8 and the line "two" would be
    // misread. The later block {200, 0} adds no entries.
    page.insert(page.end(), {200, 1, 2, 7});
    AppendText(page, std::string(80, 'e'));
    page.push_back(8);
    AppendText(page, "x");
    page.push_back(5);
    AppendText(page, "two");
    page.insert(page.end(), {200, 0});
    page.push_back(0);
    Dispatch(kInfoPage, page);
    const InterfaceInfoCalls& calls = RecordedInterfaceInfoCalls();
    EXPECT_EQ(calls.textLines, 2);
    EXPECT_EQ(calls.lastMore, 1);
    EXPECT_STREQ(calls.lastTextLine, "two");
    EXPECT_EQ(calls.listEntries, 2);
    EXPECT_EQ(calls.lastListValue, 8);
}

// The stand-in's title page (tools/standin_service/chat_service.py), as the
// service answers the title window's "/settitle": each page replaces the
// last while no info page is in parts.
TEST_F(InfoAndSheet, TheStandinsTitlePageFillsTheTitleWindowAfresh) {
    // The page is printed as hex so that it passes through text output unchanged. The loop below
    // turns two digits at a time into a byte and stops at the line end.
    const CommandOutput output = RunPythonScript(R"(import sys
sys.path.insert(0, sys.argv[1])
import chat_service
print(chat_service.title_page(chat_service.TITLES, 7).hex())
)",
                                                 std::string(GAME_SOURCE_DIR) + "/tools/standin_service");
    ASSERT_TRUE(output.Succeeded());
    std::vector<std::uint8_t> page;
    for (std::size_t i = 0; i + 1 < output.m_kText.size() && output.m_kText[i] != '\n'; i += 2)
        page.push_back(static_cast<std::uint8_t>(std::stoi(output.m_kText.substr(i, 2), nullptr, 16)));
    // A fresh start makes the first page clear the window, and that page leaves the flag set for
    // the second. The totals therefore cover both pages: two text lines and three list entries per
    // page.
    InfoPageFresh = 1;
    Dispatch(kInfoPage, page);
    Dispatch(kInfoPage, page);
    const InterfaceInfoCalls& calls = RecordedInterfaceInfoCalls();
    EXPECT_EQ(calls.textClears, 2);
    EXPECT_EQ(calls.textLines, 4);
    EXPECT_STREQ(calls.lastTextLine, "Current title: Friend of the Mill");
    EXPECT_EQ(calls.listEntries, 6);
    EXPECT_EQ(calls.lastListValue, 12);
    EXPECT_STREQ(calls.lastListText, "Riverside Champion");
}

TEST_F(InfoAndSheet, HelpTipsByTopic) {
    // The payload is two 16-bit numbers, the topic and the lot.
    auto tip = [](unsigned topic, unsigned lot) {
        std::vector<std::uint8_t> payload(4, 0);
        PutBig16(payload, 0, topic);
        PutBig16(payload, 2, lot);
        return payload;
    };
    Dispatch(kHelpTip, tip(12, 0));
    EXPECT_EQ(RecordedInterfaceHelpCalls().lastTip, -1) << "tips show only while the help window lets them";
    // A lot number other than 0 is worked into the title, while lot 0 gets the general wording.
    // Topics are mapped one by one: 106 becomes 6, but 121 becomes 25.
    Dispatch(kHelpTip, tip(106, 44));
    EXPECT_EQ(RecordedInterfaceHelpCalls().lastHousingTopic, 6);
    EXPECT_STREQ(RecordedInterfaceHelpCalls().lastHousingTitle, "Rent Due on Lot 44");
    Dispatch(kHelpTip, tip(106, 0));
    EXPECT_STREQ(RecordedInterfaceHelpCalls().lastHousingTitle, "House Rent Due");
    Dispatch(kHelpTip, tip(121, 0));
    EXPECT_EQ(RecordedInterfaceHelpCalls().lastHousingTopic, 25);
    EXPECT_STREQ(RecordedInterfaceHelpCalls().lastHousingTitle, "Player Controlled Horses");
    Dispatch(kHelpTip, tip(103, 0));
    EXPECT_EQ(RecordedInterfaceHelpCalls().lastHousingTopic, 3);
    const int shown = RecordedInterfaceHelpCalls().housingTopics;
    Dispatch(kHelpTip, tip(124, 0));
    EXPECT_EQ(RecordedInterfaceHelpCalls().housingTopics, shown) << "topic 124 shows nothing";
}

TEST_F(InfoAndSheet, ExperienceSetsStatsBarAndGain) {
    std::vector<std::uint8_t> payload(16, 0);
    // A total of 13 gives step 10 and 50 percent, as in the experience bar cases. The value 900 is
    // checked in two places, as player stat 2 and as sheet value 2.
    PutBig32(payload, 0, 13);
    PutBig16(payload, 4, 7);
    PutBig16(payload, 6, 70);
    PutBig32(payload, 8, 900);
    PutBig16(payload, 12, 80);
    PutBig16(payload, 14, 2000);
    Dispatch(kExperience, payload);
    const CharacterSheet& sheet = Sheet();
    EXPECT_EQ(GetPlayerStat(1), 7);
    EXPECT_EQ(GetPlayerStat(2), 900);
    EXPECT_EQ(sheet.experienceStep, 10);
    EXPECT_EQ(sheet.experiencePercent, 50);
    EXPECT_EQ(sheet.values[0], 70);
    EXPECT_EQ(sheet.values[1], 80);
    EXPECT_EQ(sheet.values[2], 900);
    EXPECT_EQ(sheet.firstExperience, 13u);
    EXPECT_EQ(RecordedInterfaceHelpCalls().lastHousingTopic, 27) << "champion value 2000 reaches level 2";
    EXPECT_EQ(RecordedCharacterWindowCalls().infoRefreshes, 1);

    // The first total of the session, 13, stays as the base. The gain is counted with both ends
    // included, so a total of 40 gives 40 - 13 + 1 = 28.
    PutBig32(payload, 0, 40);
    Dispatch(kExperience, payload);
    EXPECT_EQ(sheet.experienceGained, 1 - 13 + 40);
}

TEST_F(InfoAndSheet, SheetHeaderAndDirectValues) {
    std::vector<std::uint8_t> payload = {4, 5, 0, 0, 0, 0, 0, 0};
    PutBig16(payload, 2, 600);
    PutBig16(payload, 4, 700);
    PutBig16(payload, 6, 800);
    Dispatch(kSheetHeader, payload);
    const int header[] = {4, 5, 600, 700, 800};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Sheet().header[i], header[i]);
    // The same bytes under the other code go to the data store instead of the sheet header, so
    // both layouts must match: two single bytes, then three 16-bit values.
    Dispatch(kSheetValuesDirect, payload);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store_.Number(kSheetDirectValueKey, i), header[i]) << i;
}

TEST_F(InfoAndSheet, AttributesAndResists) {
    // Nine entries are laid out field by field, not entry by entry: 16-bit values from offsets 0,
    // 18 and 36, then single bytes from 54 and 63. Byte 72 decides how the block is read, and 74
    // holds one more 16-bit value.
    std::vector<std::uint8_t> payload(78, 0);
    for (int i = 0; i < 9; ++i) {
        PutBig16(payload, static_cast<std::size_t>(2 * i), 50);
        PutBig16(payload, 36 + static_cast<std::size_t>(2 * i), 20);
        payload[54 + static_cast<std::size_t>(i)] = 15;
        payload[63 + static_cast<std::size_t>(i)] = 2;
    }
    // The change is signed, so -5 travels as 0xFFFB and has to be sign-extended when read.
    PutBig16(payload, 18, static_cast<unsigned>(-5) & 0xFFFF);  // attribute 0 lowered by a buff
    PutBig16(payload, 22, 3);                                   // attribute 2 raised
    // The value 4 has bit 2 set, which matches attribute 2. The flag wins over the +3 above, so
    // the direction is 2, lowered, even though the attribute was raised.
    payload[72] = 4;
    payload[73] = 1;
    PutBig16(payload, 74, 0x1234);
    Dispatch(kAttributes, payload);
    const CharacterSheet& sheet = Sheet();
    EXPECT_EQ(sheet.attributes[0].total, 50 - 5 + 15 + 2 + 12);
    EXPECT_EQ(sheet.attributes[0].direction, 2);
    EXPECT_EQ(sheet.attributes[1].direction, 0);
    EXPECT_EQ(sheet.attributes[2].direction, 2) << "attribute 2 is lowered by the flag";
    EXPECT_EQ(sheet.attributes[3].extraBonus, 8);
    // Attribute 4 has no change and no extra bonus, so its total is 50 + 15 + 2 = 67.
    EXPECT_EQ(sheet.attributes[4].total, 50 + 15 + 2);
    EXPECT_EQ(sheet.attributeValue, 0x1234);
    EXPECT_EQ(sheet.attributeValueLow, 0x34);
    EXPECT_EQ(sheet.attributeValueHigh, 0x12);

    // With 255 in byte 72 the same block fills the resists. The bytes from offset 63 no longer
    // count, so resist 0 is 50 - 5 + 15 = 60.
    payload[72] = 255;
    Dispatch(kAttributes, payload);
    EXPECT_EQ(sheet.resists[0].total, 50 - 5 + 15);
    EXPECT_EQ(sheet.resists[8].total, 50 + 15);
}

}  // namespace
