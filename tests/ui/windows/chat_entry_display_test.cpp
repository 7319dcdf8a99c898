/*
 * Checks the text the chat entry shows while an input method composes, read back from the data
 * store as "chat_entry". The line, its caret and the composition are shared objects reached
 * through functions, and UpdateChatEntryDisplay or the redraw hook joins them into prefix, text,
 * composition and a "|" for the caret.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play/input/chat_entry.h"
#include "game/play/input/ime_composition.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/text_input_line.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/windows/chat/chat_entry_control.h"
#include "ui/windows/window_registry.h"

namespace {

constexpr int kNoPrefix = 0;
constexpr int kAllPrefix = 4;
constexpr int kSlashPrefix = 5;

// The entry line as the chat window shows it ("chat_entry"), with the input
// method's composition.
class ChatEntryDisplay : public DemoInstallationTest {
protected:
    // The windows are registered before the manager is constructed, and the redraw hook is set
    // last, when there is a data store to show the text in.
    void SetUp() override {
        DemoInstallationTest::SetUp();
        RegisterGameWindows();
        manager = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
        Interface().redrawChatEntry = RedrawChatEntryDisplay;
    }
    void TearDown() override {
        // The hook is emptied first, so clearing the shared composition and line below cannot
        // start a redraw.
        Interface().redrawChatEntry = [] {};
        ChatImeComposition().Clear();
        ChatEntryLine().candidatesShown = 0;
        ChatEntryLine().SetText("");
    }

    std::string Shown() { return manager->GetDataStore()->FindText("chat_entry")->text; }

    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(ChatEntryDisplay, TheCompositionShowsAtTheCaretWithItsClausesWhileCandidatesAreOpen) {
    TextInputLine& line = ChatEntryLine();
    line.SetText("hello world");
    // Six steps back from the end of the 11 characters put the caret at 5, right after "hello".
    for (int step = 0; step < 6; ++step) line.MoveCursor(0);
    ChatImeComposition().SetText("kana");
    UpdateChatEntryDisplay(kSlashPrefix);
    EXPECT_EQ(Shown(), "/hellokana| world");

    // The bounds split the four characters into "ka" and "na", and the second is selected. The
    // marked form shows once candidatesShown is 1.
    ChatImeComposition().SetClauses({0, 2, 4});
    ChatImeComposition().SetSelectedClause(1);
    line.candidatesShown = 1;
    UpdateChatEntryDisplay(kNoPrefix);
    EXPECT_EQ(Shown(), "hello" + line.FormatClauses() + "| world");
    EXPECT_NE(line.FormatClauses(), "kana") << "the clauses are marked";
}

TEST_F(ChatEntryDisplay, ARefreshShowsTheCompositionBehindTheLastPrefix) {
    UpdateChatEntryDisplay(kAllPrefix);
    // Takes the prefix from the display by dropping the caret, so the test does not depend on its
    // wording.
    const std::string prefix = Shown().substr(0, Shown().size() - 1);
    ChatImeComposition().SetText("ni");
    EXPECT_EQ(Shown(), prefix + "|") << "setting the text alone does not redraw";
    ChatImeComposition().Refresh();
    EXPECT_EQ(Shown(), prefix + "ni|");
    ChatImeComposition().Clear();
    // Refresh reuses the prefix of the last update; clearing also needs it to show.
    ChatImeComposition().Refresh();
    EXPECT_EQ(Shown(), prefix + "|");
}

}  // namespace
