/*
 * Checks how typed characters, input-method results and world key presses reach a text line.
 * Characters go through RouteTypedChar to the line that has the focus, which is the chat line
 * unless another line has borrowed it. Other tests work on a TextInputLine directly for capacity,
 * caret moves, double-byte deletion and clause marks. The chat line, input flags and code page are
 * shared state, so they are reset before and after each test.
 */
#include "game/play/input/chat_entry.h"
#include "game/play/input/ime_composition.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/key_states.h"
#include "game/play/input/keyboard_input.h"
#include "game/play/input/text_input_line.h"
#include "util/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Type(const std::string& text) {
    // Reading the bytes as unsigned keeps values above 127 positive: 0x93 arrives as 147, not as a
    // negative number where char is signed.
    for (unsigned char c : text) RouteTypedChar(c);
}

class ChatTyping : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        Interface() = InterfaceHooks{};
    }
    static void Reset() {
        ReleaseTextFocus();
        ChatEntryLine().SetText("");
        SetChatEntryMode(0);
        Input().chatEntryKind = Input().chatLineEntered = Input().swallowNextChar = Input().imeEchoCount = 0;
        // Tests that depend on a code page set 932 or 949 themselves; multibyte handling is off
        // unless a test turns it on.
        CodePage = 1;
        MultibyteEnabled = 0;
    }
};

TEST_F(ChatTyping, CapacityLimitsTypingAndSettingDifferently) {
    TextInputLine line(256);
    for (int i = 0; i < 300; ++i) line.InsertChar('x');
    // Typing stops one short of the capacity, at 255 of 256, while SetText fills all 256 and
    // leaves the caret behind the last character.
    EXPECT_EQ(line.Text().size(), 255u);
    line.SetText(std::string(300, 'y').c_str());
    EXPECT_EQ(line.Text().size(), 256u);
    EXPECT_EQ(line.Cursor(), 256);
}

TEST_F(ChatTyping, FirstCharactersThatOpenedChatAreDropped) {
    struct Case {
        int kind;
        std::string typed;
        std::string text;
    };
    // The character dropped depends on the kind: a slash for 1, a bracket for 2, a quote or
    // apostrophe for 0, so "/x" keeps its slash under kind 0. This applies to the first character
    // alone, as "a/b" and the closing quote of "hi" show. NUL and tab are dropped in mid-text as
    // well; the explicit length 3 keeps the NUL from ending the string early.
    const Case cases[] = {{1, "/say", "say"},    {1, "a/b", "a/b"},   {0, "\"hi\"", "hi\""},
                          {2, "]x", "x"},        {0, "/x", "/x"},     {0, "'", ""},
                          {0, std::string("a\0b", 3), "ab"}, {0, "a\tb", "ab"}};
    for (const Case& c : cases) {
        ChatEntryLine().SetText("");
        Input().chatEntryKind = c.kind;
        SetChatEntryMode(1);
        Type(c.typed);
        EXPECT_EQ(ChatEntryLine().Text(), c.text) << c.typed;
    }
}

TEST_F(ChatTyping, EscapeAndEnterOnTheChatLineAndOnABorrowedLine) {
    static int cleared = 0;
    cleared = 0;
    Interface().clearChatEntryText = [] { ++cleared; };
    SetChatEntryMode(1);
    RouteTypedChar(27);  // Escape on an empty chat line still leaves chat entry
    EXPECT_EQ(ChatEntryMode(), 0);
    EXPECT_EQ(cleared, 1);

    TextInputLine search(32);
    FocusTextLine(search);  // chat entry was off: giving the line back leaves it again
    EXPECT_EQ(ChatEntryMode(), 1);
    // Enter is noted on the line that has the focus, so the search line counts it and the chat
    // flag stays 0.
    Type("abc\r");
    EXPECT_EQ(search.entered, 1);
    EXPECT_EQ(Input().chatLineEntered, 0);
    RouteTypedChar(27);
    EXPECT_EQ(search.cancelled, 1);
    EXPECT_EQ(&FocusedLine(), &ChatEntryLine());
    EXPECT_EQ(ChatEntryMode(), 0);

    SetChatEntryMode(1);
    FocusTextLine(search);  // chat entry was on: it stays on
    RouteTypedChar(27);
    EXPECT_EQ(ChatEntryMode(), 1);
    // Escape gave the focus back to the chat line, so this time Enter sets the chat flag.
    Type("hi\r");
    EXPECT_EQ(Input().chatLineEntered, 1);
}

TEST_F(ChatTyping, CaretEditing) {
    TextInputLine line(16);
    line.SetText("abc");
    // The argument picks the move: 2 goes to the start, 1 one place right, 0 one place left. At
    // the start a move left has no effect, which the last check covers.
    line.MoveCursor(2);
    EXPECT_EQ(line.TextWithCaret(), "|abc");
    line.MoveCursor(1);
    EXPECT_EQ(line.TextWithCaret(), "a|bc");
    line.Backspace();
    EXPECT_EQ(line.TextWithCaret(), "|bc");
    line.changed = 0;
    line.Backspace();
    EXPECT_EQ(line.changed, 0);  // nothing before the caret: no change
    line.MoveCursor(0);
    EXPECT_EQ(line.Cursor(), 0);
}

// The byte before the caret does not tell enough: 0x5c may be a backslash or the second half of a
// kanji, and 0xb1 begins a pair under 949 but stands alone under 932. The expected texts therefore
// depend on the code page and on where characters begin.
TEST_F(ChatTyping, BackspaceDeletesTheWholeDoubleByteCharacterBeforeTheCaret) {
    MultibyteEnabled = 1;
    struct Case {
        int codePage;
        std::string text;
        int cursor;
        std::string after;
    };
    // "a", a kanji whose trail byte is a backslash, "b"; and two hangul syllables.
    const std::string japanese = std::string("a") + "\x95\x5c" + "b";
    const std::string korean = "\xc7\xd1\xb1\xb9";
    const Case cases[] = {
        {932, japanese, 3, "ab"},                     // caret after the kanji, inside the line
        {932, japanese, 4, std::string("a\x95\x5c")},  // caret at the end: only "b"
        {932, "\xb1\xb2", 2, "\xb1"},                 // half-width kana are single bytes
        {949, korean, 2, "\xb1\xb9"},
        {949, korean, 4, "\xc7\xd1"},
    };
    for (const Case& c : cases) {
        CodePage = c.codePage;
        TextInputLine line(64);
        line.SetText(c.text.c_str());
        // SetText leaves the caret at the end, and each move left passes one byte, so a caret at 2
        // in a four-byte text takes two moves.
        for (int i = static_cast<int>(c.text.size()); i > c.cursor; --i) line.MoveCursor(0);
        line.Backspace();
        EXPECT_EQ(line.Text(), c.after) << c.codePage << " at " << c.cursor;
        // The caret moves back by the number of bytes removed: in the first case four bytes become
        // two, so it goes from 3 to 1.
        EXPECT_EQ(line.Cursor(), c.cursor - static_cast<int>(c.text.size() - c.after.size()));
    }
}

TEST_F(ChatTyping, JapaneseInputResultsDropTheirEchoesDuringCharacterCreation) {
    CodePage = 932;
    Interface().inCharacterCreation = [] { return true; };
    SetChatEntryMode(1);
    // The result enters the line at once and its two bytes are then expected again as typed
    // characters. Those two are discarded and the third, x, is accepted.
    RouteImeResult("\x93\xfa");
    Type("\x93\xfa");  // the two duplicate character messages
    EXPECT_EQ(ChatEntryLine().Text(), "\x93\xfa");
    RouteTypedChar('x');
    EXPECT_EQ(ChatEntryLine().Text(), "\x93\xfax");
    // With this flag set, the whole result "zz" is discarded, not just its first character.
    Input().swallowNextChar = 1;
    RouteImeResult("zz");
    EXPECT_EQ(ChatEntryLine().Text(), "\x93\xfax");
}

TEST_F(ChatTyping, CompositionClausesAreMarked) {
    TextInputLine line(256);
    line.SetComposition("abcde");
    EXPECT_EQ(line.FormatClauses(), "abcde");  // no clause information
    // These are boundaries, not lengths: 0, 2, 5 splits "abcde" into "ab" and "cde", so three
    // values describe two clauses.
    const std::int32_t two[] = {0, 2, 5};
    line.SetClauses(3, two);
    // The target is given by its start offset; the clause beginning at 2 gets asterisks in place
    // of brackets.
    line.targetClauseStart = 2;
    EXPECT_EQ(line.FormatClauses(), "[ab]*cde*");
    const std::int32_t one[] = {0, 5};
    line.SetClauses(2, one);
    line.targetClauseStart = 0;
    EXPECT_EQ(line.FormatClauses(), "*abcde*");
    // The boundary 90 lies past the five characters, so the second clause ends with the text. A
    // target start of -1 matches no clause and leaves both in brackets.
    const std::int32_t beyond[] = {0, 3, 90};
    line.SetClauses(3, beyond);
    line.targetClauseStart = -1;
    EXPECT_EQ(line.FormatClauses(), "[abc][de]");
    std::int32_t many[250] = {};
    // The return value is the number of boundaries kept, capped at kMaxClauses.
    EXPECT_EQ(line.SetClauses(250, many), kMaxClauses);

    static int shown = 0;
    // Counts shows minus hides for window kind 100 alone, so a second show without a hide would
    // make it 2.
    Interface().showWindow = [](int kind, bool show) { shown += kind == 100 ? (show ? 1 : -1) : 0; };
    EXPECT_TRUE(line.OnNotify(3));
    EXPECT_TRUE(line.OnNotify(5));  // already shown: no second show
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(line.OnNotify(4));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(line.OnNotify(9));
}

// The input-method handler's composition is the chat line's: the clause it
// selects by number is marked there, and its notifications open the
// candidate window through the line.
TEST_F(ChatTyping, TheHandlersCompositionFillsTheChatLine) {
    ImeComposition& composition = ChatImeComposition();
    composition.SetClauses({0, 2, 5});
    // The handler picks a clause by its index, unlike targetClauseStart on the line, which is an
    // offset: index 1 is the clause that starts at 2.
    composition.SetSelectedClause(1);
    composition.FormatClauses("abcde");
    EXPECT_EQ(composition.GetText(), "[ab]*cde*");
    EXPECT_EQ(ChatEntryLine().Composition(), "abcde");
    composition.SetSelectedClause(5);  // no such clause: none is converted
    composition.FormatClauses("abcde");
    EXPECT_EQ(composition.GetText(), "[ab][cde]");

    static bool shown = false;
    Interface().showWindow = [](int kind, bool show) { shown = kind == 100 && show; };
    EXPECT_EQ(composition.HandleNotify(3), 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(composition.HandleNotify(9), 0);
    // Clearing the handler also empties the chat line's composition, which is why the line is
    // checked next.
    composition.Clear();
    EXPECT_EQ(ChatEntryLine().Composition(), "");
    EXPECT_EQ(ChatEntryLine().FormatClauses(), "");
    EXPECT_EQ(composition.HandleNotify(4), 1);
}

TEST_F(ChatTyping, ChatKeysPressedInTheWorldOpenChatEntryOfTheirKind) {
    static int drags = 0;
    drags = 0;
    Interface().endDrag = [] { ++drags; };
    struct Case {
        int scanCode;
        int kind;
        int drags;
    };
    for (const Case c : {Case{40, 0, 0}, Case{28, 0, 0}, Case{53, 1, 1}, Case{27, 2, 1}}) {
        SetChatEntryMode(0);
        Input().swallowNextChar = 0;
        // Kind 0 is one of the expected results, so -1 makes sure that the key press itself wrote
        // it.
        Input().chatEntryKind = -1;
        OnKeyMessage(1000, c.scanCode);
        OnWorldKeyUp();
        EXPECT_EQ(ChatEntryMode(), 1) << c.scanCode;
        EXPECT_EQ(Input().chatEntryKind, c.kind) << c.scanCode;
        EXPECT_EQ(Input().swallowNextChar, 1) << c.scanCode;
        // The counter runs on through the loop, so the slash at scan code 53 raises it to 1 and
        // the last key leaves it there.
        EXPECT_EQ(drags, c.drags) << "only the slash ends a drag";
    }
    SetChatEntryMode(0);
    OnKeyMessage(1000, 30);  // A: no chat key
    OnWorldKeyUp();
    EXPECT_EQ(ChatEntryMode(), 0);
}

}  // namespace
