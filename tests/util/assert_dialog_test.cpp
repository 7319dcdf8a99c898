/*
 * Checks the assert dialog from the inside out: first the key and button rules on
 * AssertDialogInput alone, then the clipboard text, then the whole dialog and the assert macros in
 * child processes. The children take their answer from GAME_ASSERT_ANSWER, so no one has to press
 * a key, and the parent judges them by exit code and error output. The previous choice runs
 * through all of it, because closing the dialog without an answer returns that choice.
 */
#include "util/assert_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// One row: the state the dialog starts in, the keys, and the result and choice expected after the
// last key.
struct InputCase {
    bool debugger;
    int previous;
    const char* keys; // characters fed in turn
    AssertDialogInput::Result lastResult;
    int choice;
};

TEST(AssertDialogInput, KeysFollowTheDialogRules)
{
    const InputCase cases[] = {
        {false, kAssertExit, "d", AssertDialogInput::kKeepOpen, kAssertExit},
        {false, kAssertExit, "D", AssertDialogInput::kKeepOpen, kAssertExit},
        {true, kAssertExit, "D", AssertDialogInput::kClose, kAssertDebug},
        {false, kAssertExit, "i", AssertDialogInput::kClose, kAssertIgnoreOnce},
        {false, kAssertExit, "I", AssertDialogInput::kClose, kAssertIgnoreOnce},
        {false, kAssertExit, "a", AssertDialogInput::kClose, kAssertIgnoreAlways},
        {false, kAssertIgnoreOnce, "X", AssertDialogInput::kClose, kAssertExit},
        {false, kAssertExit, "c", AssertDialogInput::kCopyToClipboard, kAssertExit},
        {false, kAssertIgnoreOnce, "q", AssertDialogInput::kKeepOpen, kAssertIgnoreOnce},
        {false, kAssertExit, "zd", AssertDialogInput::kKeepOpen, kAssertExit},
    };
    // In the rows that close the dialog, the previous choice differs from the expected one, so a
    // key that closes without setting the choice fails. In the other rows the choice must stay as
    // it was.
    for (const InputCase& c : cases) {
        AssertDialogInput input(c.debugger, c.previous);
        AssertDialogInput::Result result = AssertDialogInput::kKeepOpen;
        // Only the last key's result is kept. In "zd" neither key closes the dialog, so the choice
        // is still Exit.
        for (const char* k = c.keys; *k != '\0'; ++k)
            result = input.OnChar(*k);
        EXPECT_EQ(result, c.lastResult) << c.keys;
        EXPECT_EQ(input.Choice(), c.choice) << c.keys;
    }
}

TEST(AssertDialogInput, ButtonsAndCloseBox)
{
    AssertDialogInput noDebugger(false, kAssertExit);
    EXPECT_FALSE(noDebugger.DebugEnabled());
    EXPECT_EQ(noDebugger.OnButton(kAssertDebug), AssertDialogInput::kKeepOpen);
    EXPECT_EQ(noDebugger.OnButton(AssertDialogInput::kCopyButton),
              AssertDialogInput::kCopyToClipboard);
    // Ids that belong to no button are ignored and leave the dialog open.
    EXPECT_EQ(noDebugger.OnButton(7), AssertDialogInput::kKeepOpen);
    EXPECT_EQ(noDebugger.OnButton(-1), AssertDialogInput::kKeepOpen);
    // The close box keeps the previous choice.
    EXPECT_EQ(noDebugger.OnClose(), AssertDialogInput::kClose);
    // The same object took every press above, so this also shows that the refused Debug, the copy
    // and the unknown ids left the choice alone.
    EXPECT_EQ(noDebugger.Choice(), kAssertExit);

    AssertDialogInput withDebugger(true, kAssertIgnoreOnce);
    EXPECT_TRUE(withDebugger.DebugEnabled());
    EXPECT_EQ(withDebugger.OnButton(kAssertDebug), AssertDialogInput::kClose);
    EXPECT_EQ(withDebugger.Choice(), kAssertDebug);
    // Relies on the choices from ignore once to Exit being consecutive numbers. Debug must lie
    // outside that range, because without a debugger its button does not close the dialog.
    for (int id = kAssertIgnoreOnce; id <= kAssertExit; ++id) {
        AssertDialogInput input(false, kAssertExit);
        EXPECT_EQ(input.OnButton(id), AssertDialogInput::kClose);
        EXPECT_EQ(input.Choice(), id);
    }
}

TEST(AssertDialog, ClipboardTextNamesDescriptionAndPlace)
{
    EXPECT_EQ(AssertClipboardText("util/x.cpp", 42, "bad size"),
              "Description: bad size\r\nFilename: util/x.cpp (line 42)\r\n");
    // Null texts print as empty ones, which leaves two spaces between "Filename:" and the bracket.
    EXPECT_EQ(AssertClipboardText(nullptr, 0, nullptr), "Description: \r\nFilename:  (line 0)\r\n");
}

// Each case runs in a child process so that the module's remembered choice
// starts at Exit. SDL's dummy video driver stands for a machine without a
// display.
class AssertDialogDeathTest : public testing::Test {
protected:
    void SetUp() override
    {
        // This style runs the test program afresh for each child, instead of going on from a copy
        // of the parent's memory, so no choice made earlier carries over.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The last argument replaces a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
};
struct AnswerCase {
    const char* answer; // nullptr: unset
    int choice;
};

TEST_F(AssertDialogDeathTest, HeadlessAnswersComeFromTheEnvironment)
{
    // An answer that is unset, unknown or not available falls back to ignore once, so the program
    // goes on. "close" differs: it returns the previous choice, which is Exit in a new process.
    const AnswerCase cases[] = {
        {nullptr, kAssertIgnoreOnce},      {"ignore-once", kAssertIgnoreOnce},
        {"ignore-always", kAssertIgnoreAlways}, {"exit", kAssertExit},
        {"close", kAssertExit}, // the first dialog's close box returns Exit
        {"debug", kAssertIgnoreOnce}, // no debugger: Debug is greyed
        {"nonsense", kAssertIgnoreOnce},
    };
    // The child hands the returned choice back as its exit code. Adding 10 keeps it apart from an
    // ordinary exit with 0 or 1. The text matched is what the child wrote to its error output.
    for (const AnswerCase& c : cases) {
        EXPECT_EXIT(
            {
                if (c.answer != nullptr)
                    setenv("GAME_ASSERT_ANSWER", c.answer, 1);
                else
                    unsetenv("GAME_ASSERT_ANSWER");
                std::exit(10 + AssertDialog("Assertion Failed", "f.cpp", 7, "broken", nullptr));
            },
            testing::ExitedWithCode(10 + c.choice), "Description: broken")
            << (c.answer ? c.answer : "(unset)");
    }
}

// Each child calls exit(0) after its checks, so code 0 means that the failed check let the program
// go on, and 255 that the check itself ended it.
TEST_F(AssertDialogDeathTest, ChecksActOnTheChoice)
{
    // Ignore always: the second failure at the same site opens no dialog.
    EXPECT_EXIT(
        {
            // The second pass would exit if the dialog opened again.
            for (const char* answer : {"ignore-always", "exit"}) {
                setenv("GAME_ASSERT_ANSWER", answer, 1);
                // Both passes must fail at this one place in the source, as the choice is
                // remembered per site. The pattern is anchored at both ends and holds one
                // description, so a second message would not match.
                UTIL_ASSERT(false, "once only");
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^Assertion Failed\nDescription: once only\r\n[^\n]*\n$");
    // Exit ends the process with code -1 (255 seen by the parent).
    EXPECT_EXIT(
        {
            setenv("GAME_ASSERT_ANSWER", "exit", 1);
            const char* p = nullptr;
            UTIL_ASSERT_POINTER(p, "null argument");
            std::exit(0);
        },
        testing::ExitedWithCode(255), "Invalid Pointer");
    // The close box of the first dialog keeps Exit.
    EXPECT_EXIT(
        {
            setenv("GAME_ASSERT_ANSWER", "close", 1);
            UTIL_ASSERT(1 + 1 == 3, "closed");
            std::exit(0);
        },
        testing::ExitedWithCode(255), "closed");
    // Ignore once: asked again at the next failure.
    EXPECT_EXIT(
        {
            setenv("GAME_ASSERT_ANSWER", "ignore-once", 1);
            for (int i = 0; i < 2; ++i)
                UTIL_ASSERT(false, "again");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "again(.|\n)*again");
}

TEST(AssertDialog, PointerTest)
{
    int x = 0;
    EXPECT_TRUE(IsValidPointer(&x));
    EXPECT_FALSE(IsValidPointer(nullptr));
}

} // namespace
