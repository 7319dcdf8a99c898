/*
 * Checks how character names are corrected while typed, how IME messages are answered with chat
 * entry on or off, and how the IME context is attached and detached. These functions work on
 * global state: the chat entry mode, the flag for a character to swallow, the code page and the
 * current composition. TearDown therefore sets the mode, flag and code page to fixed values after
 * each test, whatever the test left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/input/chat_entry.h"
#include "game/play/input/ime_composition.h"
#include "game/play/input/input_state.h"
#include "util/text/code_page.h"
#include "platform/window/window_messages.h"
#include "ui/framework/ime/ime_support.h"

namespace {

struct ImeFixture : ::testing::Test {
    void SetUp() override { SetForceIme(nullptr, 0); }
    void TearDown() override
    {
        ReleaseImeContext();
        SetChatEntryMode(0);
        Input().swallowNextChar = 0;
        CodePage = 1;
    }
};

TEST_F(ImeFixture, NameRuleCorrectsFromTheEndAndTypesTheCorrections)
{
    struct Case {
        std::string name;
        std::string kept;
        std::vector<int> typed;
    };
    // An 8 is typed for each character cut off, followed by its other case if it has one; "[" and
    // "{" pair up like cases. Checking stops at the first correct character from the end: "ab"
    // stays because "b" is right, while in "aB" both are wrong, giving 8, b, 8, A.
    const Case akCases[] = {
        {"x", "", {8, 'X'}},
        {"AB", "A", {8, 'b'}},
        {"A1", "A", {8}},
        {"A ", "A", {8}},
        {"Abc", "Abc", {}},
        {"A\x80", "A\x80", {}},
        {"\x80", "\x80", {}},
        {"{", "", {8, 0x5B}},
        {"A]", "A", {8, 0x7D}},
        {"ab", "ab", {}},
        {"aB", "", {8, 'b', 8, 'A'}},
    };
    for (const Case& c : akCases) {
        std::vector<char> kText(c.name.begin(), c.name.end());
        // The name is shortened in place, so it needs a writable buffer with its terminator.
        kText.push_back('\0');
        std::vector<int> kTyped;
        CorrectCharacterName(kText.data(), kTyped);
        EXPECT_EQ(std::string(kText.data()), c.kept) << c.name;
        EXPECT_EQ(kTyped, c.typed) << c.name;
    }
}

TEST_F(ImeFixture, NameRuleUnderCodePage932CorrectsInPlace)
{
    CodePage = 932;
    // Here letters change case where they stand, the digit stays and nothing is typed.
    char acName[] = "aBC1";
    std::vector<int> kTyped;
    CorrectCharacterName(acName, kTyped);
    EXPECT_STREQ(acName, "Abc1");
    EXPECT_TRUE(kTyped.empty());
}

TEST_F(ImeFixture, LongNamesSwitchEntryOff)
{
    // Eighteen letters, then seventeen below. Both names are well formed, so length alone decides.
    char acLong[] = "Abcdefghijklmnopqr";
    ApplyCharacterNameRule(acLong);
    EXPECT_EQ(ChatEntryMode(), 0);
    char acShort[] = "Abcdefghijklmnopq";
    ApplyCharacterNameRule(acShort);
    EXPECT_EQ(ChatEntryMode(), 1);
}

TEST_F(ImeFixture, MessagesWithoutChatEntryCancelTheComposition)
{
    ChatImeComposition().SetText("kana");
    EXPECT_EQ(HandleImeMessage(WM_IME_COMPOSITION, 0, GCS_COMPSTR), 1);
    EXPECT_TRUE(ChatImeComposition().GetText().empty());
}

TEST_F(ImeFixture, ResultIsDroppedOnceWhenAsked)
{
    SetChatEntryMode(1);
    Input().swallowNextChar = 1;
    // The result message uses the flag up, so it is dropped only once.
    EXPECT_EQ(HandleImeMessage(WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 1);
    EXPECT_EQ(Input().swallowNextChar, 0);
    EXPECT_EQ(HandleImeMessage(WM_IME_STARTCOMPOSITION, 0, 0), 1);
    EXPECT_EQ(HandleImeMessage(WM_CHAR, 0, 0), 0);
    // Attributes without a converted clause select none.
    ChatImeComposition().SetSelectedClause(3);
    // The clause was set to 3 beforehand, so -1 can only come from this message.
    HandleImeMessage(WM_IME_COMPOSITION, 0, 0x10);
    EXPECT_EQ(ChatImeComposition().GetSelectedClause(), -1);
}

TEST_F(ImeFixture, ContextStartsDetachedAndAttachesOnce)
{
    EXPECT_FALSE(IsImeAttached());
    EnableIme();
    EXPECT_TRUE(IsImeAttached());
    DisableIme();
    // A second call in a row must leave the context detached.
    DisableIme();
    EXPECT_FALSE(IsImeAttached());
}

}  // namespace
