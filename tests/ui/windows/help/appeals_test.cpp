/*
 * Follows a keyword clicked in a text menu to its result: a whisper to the speaker, an appeal
 * question, a further menu or a chat entry. It then answers stored questions with the accept,
 * decline and close buttons and checks what is sent. Speaker, menu text and pending question are
 * global state shared by these calls, so a menu or question must be set up before each click or
 * answer. Nothing real is shown or sent: the effects land in Recorded() or in HiddenWindows().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../dispatch/window_action_recorder.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/dialogs/dialog_hooks.h"
#include "game/play/dialogs/text_menu_speaker.h"
#include "game/play/dialogs/text_menus.h"
#include "game/play/input/interface_hooks.h"
#include "ui/windows/help/appeals.h"

namespace {

// Holds each call to the showWindow hook as window kind and show flag, so shows are listed here as
// well as hides. It is static because the hook and the tests both have to reach it.
std::vector<std::pair<int, bool>>& HiddenWindows() {
    static std::vector<std::pair<int, bool>> calls;
    return calls;
}

class AppealsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copies are taken before the hooks are replaced; the other way round, TearDown would
        // put the test's own lambdas back.
        m_savedInterface = Interface();
        m_savedDialogs = Dialogs();
        HiddenWindows().clear();
        Interface().showWindow = [](int kind, bool show) { HiddenWindows().emplace_back(kind, show); };
        Dialogs().showHelpText = [](const char* text, int) { Recorded().questions.emplace_back(text); };
        // Speaker and pending question outlive a test, so both are reset. The list is cleared once
        // more afterwards to drop window calls that the resets may have made through the new hook.
        SetTextMenuSpeaker(0);
        ClearConfirmation();
        HiddenWindows().clear();
    }
    void TearDown() override {
        Interface() = m_savedInterface;
        Dialogs() = m_savedDialogs;
        SetTextMenuSpeaker(0);
    }

    // Opens the appeal menus with the player's text and clicks a keyword.
    static void ClickInMenus(const std::string& keyword, const char* appealText = "my horse fell through the floor") {
        // The menu has to be opened first: it stores the text and sets the speaker to -1, which
        // makes the click count as an answer to the client's own menu instead of a whisper. The
        // keyword list is then replaced, so that index 0 is the wanted word.
        ShowAppealMenu(appealText);
        Recorded().keywords = {keyword};
        InteractKeywordClicked(0);
    }

    // Declared first, so it exists before SetUp copies the hooks and is destroyed after TearDown
    // has restored them.
    WindowActionRecorder m_recorder;
    InterfaceHooks m_savedInterface;
    DialogHooks m_savedDialogs;
};

// Speaker 0 means that nobody is talking. Even a valid appeal keyword then has no effect, and the
// interact window is not cleared either.
TEST_F(AppealsTest, KeywordWithoutPartnerDoesNothing) {
    Recorded().keywords = {"STUCK"};
    InteractKeywordClicked(0);
    EXPECT_TRUE(Recorded().textCommands.empty());
    EXPECT_TRUE(Recorded().questions.empty());
    EXPECT_EQ(Recorded().interactClears, 0);
}

TEST_F(AppealsTest, KeywordIsWhisperedToTheSpeakerCutTo108Characters) {
    SetTextMenuSpeaker(4711);
    // Covers a normal keyword, one that is too long and an empty one. Clicks on the empty entry
    // and on index 7, past the end of the list, are ignored, which leaves two commands.
    Recorded().keywords = {"quest", std::string(120, 'k'), ""};
    InteractKeywordClicked(0);
    InteractKeywordClicked(1);
    InteractKeywordClicked(2);
    InteractKeywordClicked(7);
    ASSERT_EQ(Recorded().textCommands.size(), 2u);
    EXPECT_EQ(Recorded().textCommands[0], "&whis quest");
    // The limit applies to the whole command: "&whis " takes 6 characters, so 102 of the 120
    // remain.
    EXPECT_EQ(Recorded().textCommands[1], "&whis " + std::string(102, 'k'));
    EXPECT_EQ(Recorded().textCommands[1].size(), 108u);
}

TEST_F(AppealsTest, AppealKeywordsAskTheirQuestions) {
    struct Case {
        const char* keyword;
        int kind;
        const char* question;
    };
    // The kinds run from 53 to 60 in the order of this table. They are what the pending question
    // remembers until it is answered.
    const Case cases[] = {
        {"STUCK", 53,
         "Please try to use the /STUCK command before you appeal to a CSR.  Hit ACCEPT to register a Stuck Appeal "
         "with a CSR.  Hit DECLINE to cancel the appeal."},
        {"QUEST BUG", 54,
         "You are about to submit a Quest Bug Report. Hit ACCEPT to register the report with a CSR.  Hit DECLINE to "
         "cancel the report."},
        {"CHARACTER BUG", 55,
         "You are about to submit a Character Bug Report. Hit ACCEPT to register the report with a CSR.  Hit DECLINE "
         "to cancel the report."},
        {"OTHER BUG", 56,
         "You are about to submit a Bug Report. Hit ACCEPT to register the report to our database.  Hit DECLINE to "
         "cancel the report."},
        {"HARASSMENT REPORT", 57,
         "You are about to submit a Harassment Report on another player. Hit ACCEPT to register the report.  Hit "
         "DECLINE to cancel the report."},
        {"NAMING REPORT", 58,
         "You are about to submit a Naming Report on another player. Hit ACCEPT to register the report.  Hit DECLINE "
         "to cancel the report."},
        {"CONDUCT REPORT", 59,
         "You are about to submit a Conduct Report on another player. Hit ACCEPT to register the report.  Hit DECLINE "
         "to cancel the report."},
        {"EMERGENCY APPEAL", 60,
         "You are about to submit an Emergency Appeal to customer support. Hit ACCEPT to register the appeal.  Hit "
         "DECLINE to cancel the appeal."},
    };
    for (const Case& c : cases) {
        // Both lists grow across the loop, so they are emptied for each keyword; the size check
        // and the back() calls below depend on it.
        Recorded().questions.clear();
        HiddenWindows().clear();
        ClickInMenus(c.keyword);
        ASSERT_EQ(Recorded().questions.size(), 1u) << c.keyword;
        EXPECT_EQ(Recorded().questions[0], c.question);
        EXPECT_EQ(PendingConfirmationContext().requestKind, c.kind);
        // Showing and hiding the menu take different routes. The show comes through the replaced
        // Interface() hook, while the hide made by the click is found in the recorder's
        // windowCalls, so the last entry here is still the show.
        EXPECT_EQ(HiddenWindows().back(), std::make_pair(12, true)) << "the menu was shown before the click";
        EXPECT_EQ(Recorded().windowCalls.back(), std::make_pair(12, false)) << c.keyword;
    }
}

TEST_F(AppealsTest, AcceptingAnAppealSendsTheReportCommandWithTheText) {
    // The line is the command, a space and the text given to ShowAppealMenu. The text is not
    // passed along with the click or the answer; it has to survive in the pending menu text until
    // the question is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"STUCK", "/reportstuck my horse fell through the floor"},
        {"QUEST BUG", "/reportbug QUEST my horse fell through the floor"},
        {"CHARACTER BUG", "/reportbug CHARACTER my horse fell through the floor"},
        {"OTHER BUG", "/reportbug OTHER my horse fell through the floor"},
        {"HARASSMENT REPORT", "/reportharass my horse fell through the floor"},
        {"NAMING REPORT", "/reporttos NAME my horse fell through the floor"},
        {"CONDUCT REPORT", "/reporttos TOS my horse fell through the floor"},
        {"EMERGENCY APPEAL", "/appea my horse fell through the floor"},
    };
    for (const auto& [keyword, line] : cases) {
        Recorded().chatLines.clear();
        HiddenWindows().clear();
        ClickInMenus(keyword);
        // The call returns 1 for a handled button. Accepting also clears the pending question,
        // which the kind of 0 below shows, so the same answer cannot be sent twice.
        EXPECT_EQ(AnswerConfirmationButton(kConfirmAcceptButton), 1);
        ASSERT_EQ(Recorded().chatLines.size(), 1u) << keyword;
        EXPECT_EQ(Recorded().chatLines[0], line);
        EXPECT_EQ(PendingConfirmationContext().requestKind, 0);
        // The menu was shown; the answer hides both dialog windows.
        EXPECT_EQ(HiddenWindows(), (std::vector<std::pair<int, bool>>{{12, true}, {9, false}, {37, false}}));
    }
}

TEST_F(AppealsTest, MenuKeywordsAndAdvice) {
    // This keyword leads to another menu instead of a question: window 12 is shown again, the
    // speaker stays -1 and the text is kept for the report chosen there.
    ClickInMenus("BUG REPORT", "lost boots");
    EXPECT_EQ(TextMenuSpeaker(), -1);
    EXPECT_EQ(PendingMenuText(), "lost boots");
    EXPECT_EQ(HiddenWindows().back(), std::make_pair(12, true));

    ClickInMenus("ADVICE");
    // Advice is not sent as a report. The word is put in the chat entry and the entry is opened,
    // so the player can finish the line.
    EXPECT_EQ(Recorded().chatEntry, "advice");
    EXPECT_TRUE(Recorded().chatEntryEntered);

    // Keywords match exactly: another case or a trailing space is enough to miss. The click still
    // closes the menu, but nothing else follows. The entry is cleared first because the click
    // above left "advice" in it.
    for (const char* notAdvice : {"advice", "Advice", "ADVICE ", "UNKNOWN"}) {
        Recorded().chatEntry.clear();
        Recorded().questions.clear();
        ClickInMenus(notAdvice);
        EXPECT_TRUE(Recorded().chatEntry.empty()) << notAdvice;
        EXPECT_TRUE(Recorded().questions.empty()) << notAdvice;
        EXPECT_EQ(Recorded().windowCalls.back(), std::make_pair(12, false)) << "the window stays hidden";
    }
}

TEST_F(AppealsTest, ServerQuestionsAreAnsweredBothWays) {
    // The arguments are the question's kind and three values that are handed back unchanged. The
    // answer adds a fifth value, 1 for accept and 0 for decline, so the first request is 21, 1234,
    // 5, 6, 1.
    StoreConfirmationContext(21, 1234, 5, 6);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(100, 7, 8, 9);
    AnswerConfirmationButton(kConfirmDeclineButton);
    StoreConfirmationContext(3, 1, 2, 3);
    // Closing the box counts as declining: an answer with 0 is still sent, so the server is not
    // left waiting.
    AnswerConfirmationButton(kConfirmCloseButton);
    ASSERT_EQ(Recorded().requests.size(), 3u);
    const int expected[3][5] = {{21, 1234, 5, 6, 1}, {100, 7, 8, 9, 0}, {3, 1, 2, 3, 0}};
    for (int i = 0; i < 3; ++i) {
        const WindowRequestValues& v = Recorded().requests[static_cast<std::size_t>(i)].values;
        EXPECT_EQ(Recorded().requests[static_cast<std::size_t>(i)].request, kRequestAnswer);
        // Compared as whole vectors, so a failure prints all five values together.
        EXPECT_EQ((std::vector<int>{v.a, v.b, v.c, v.d, v.e}),
                  (std::vector<int>(std::begin(expected[i]), std::end(expected[i]))));
    }
}

TEST_F(AppealsTest, OtherButtonsLeaveTheBoxOpen) {
    StoreConfirmationContext(21, 1, 2, 3);
    // This id is none of the three answer buttons. The call still returns 1, but nothing is sent,
    // no window is hidden and the question stays pending for a later answer.
    EXPECT_EQ(AnswerConfirmationButton(1036), 1);
    EXPECT_TRUE(Recorded().requests.empty());
    EXPECT_TRUE(HiddenWindows().empty());
    EXPECT_EQ(PendingConfirmationContext().requestKind, 21);
}

TEST_F(AppealsTest, ClientQuestions) {
    // Declining a destroy question sends nothing and closes the box.
    StoreConfirmationContext(kDestroyItemQuestion, 22, 0, 0);
    AnswerConfirmationButton(kConfirmDeclineButton);
    EXPECT_TRUE(Recorded().requests.empty());
    EXPECT_EQ(HiddenWindows().size(), 2u);

    // The item left the drag: refused with a line.
    Recorded().draggedSlot = 23;
    StoreConfirmationContext(kDestroyItemQuestion, 22, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(kDropItemQuestion, 22, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    EXPECT_TRUE(Recorded().requests.empty());
    EXPECT_EQ(Recorded().systemLines, (std::vector<std::string>(2, "You no longer have the proper item selected!")));

    // Now the dragged slot matches the one stored in the questions, so both go through.
    Recorded().draggedSlot = 22;
    StoreConfirmationContext(kDestroyItemQuestion, 22, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(kDropItemQuestion, 22, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(kBuyUnusableItemQuestion, 9, 3, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(kConfirmDeleteQuest, 5, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(kConfirmServerQuestion, 0, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    StoreConfirmationContext(kConfirmNothing, 0, 0, 0);
    AnswerConfirmationButton(kConfirmAcceptButton);
    // Six questions are accepted here but five requests result, because kConfirmNothing sends
    // none. The requests keep the order of the answers, which the indexes below rely on.
    ASSERT_EQ(Recorded().requests.size(), 5u);
    EXPECT_EQ(Recorded().requests[0].request, kRequestDestroyItem);
    EXPECT_EQ(Recorded().requests[0].values.a, 22);
    // A drop is sent as a move: a is 1 and b is the slot, 22.
    EXPECT_EQ(Recorded().requests[1].request, kRequestMoveItem);
    EXPECT_EQ((std::vector<int>{Recorded().requests[1].values.a, Recorded().requests[1].values.b}),
              (std::vector<int>{1, 22}));
    EXPECT_EQ(Recorded().modalFlags, 1);
    // The two values stored with the purchase, 9 and 3, are passed on as they are.
    EXPECT_EQ(Recorded().requests[2].request, kRequestMerchantBuy);
    EXPECT_EQ((std::vector<int>{Recorded().requests[2].values.a, Recorded().requests[2].values.b}),
              (std::vector<int>{9, 3}));
    EXPECT_EQ(Recorded().drags, 1);
    // The quest was stored as 5 and is sent as 4, one less, with 1 in front of it.
    EXPECT_EQ(Recorded().requests[3].request, kRequestQuestDelete);
    EXPECT_EQ((std::vector<int>{Recorded().requests[3].values.a, Recorded().requests[3].values.b}),
              (std::vector<int>{1, 4}));
    EXPECT_EQ(Recorded().requests[4].request, kRequestServerAnswer);
}

}  // namespace
