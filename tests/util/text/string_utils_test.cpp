/*
 * Pins down the C string helpers through small tables and direct calls: trimming in place,
 * comparing with and without letter case, and splitting a settings line into key and value. The
 * trimming functions change the buffer they are given, so those tests pass writable arrays instead
 * of literals.
 */
#include "util/text/string_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(TrimTest, TrimBlanksRemovesSpacesAndTabsOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"\tx ", "x"}, {"", ""}, {" \t  ", ""}, {"a b", "a b"}, {"\r\nx\r\n", "\r\nx\r\n"},
    };
    for (const Case& c : cases) {
        char text[32];
        // The copy is needed because TrimBlanks edits its argument; each case must fit in 32 bytes
        // with its terminator.
        std::strcpy(text, c.in);
        TrimBlanks(text);
        EXPECT_STREQ(c.out, text) << "input [" << c.in << "]";
    }
}

TEST(TrimTest, TrimWhitespaceReturnsNewLength) {
    char text[] = "\r\nx\r\n";
    EXPECT_EQ(1u, TrimWhitespace(text));
    EXPECT_STREQ("x", text);
    char blanks[] = " \t\v\f\r\n";
    EXPECT_EQ(0u, TrimWhitespace(blanks));
    EXPECT_STREQ("", blanks);
    EXPECT_EQ(0u, TrimWhitespace(nullptr));
}

// A newline in first position survives, so "\n" stays as it is, and a carriage return stops the
// stripping: "a\r\n" becomes "a\r".
TEST(TrimTest, StripTrailingNewlinesKeepsFirstCharacter) {
    char text[] = "a\n\n";
    StripTrailingNewlines(text);
    EXPECT_STREQ("a", text);
    char single[] = "\n";
    StripTrailingNewlines(single);
    EXPECT_STREQ("\n", single);
    char crlf[] = "a\r\n";
    StripTrailingNewlines(crlf);
    EXPECT_STREQ("a\r", crlf);
}

TEST(CompareTest, EqualityAndPrefixes) {
    EXPECT_TRUE(StringsEqual("abc", "abc"));
    EXPECT_FALSE(StringsEqual("abc", "ABC"));
    EXPECT_TRUE(StringsEqualNoCase("abc", "ABC"));
    EXPECT_FALSE(StringsEqualNoCase("abc", "abcd"));
    EXPECT_FALSE(StartsWith("abc", ""));
    EXPECT_TRUE(StartsWith("abc", "ab"));
    EXPECT_FALSE(StartsWith("abc", "AB"));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_TRUE(StartsWithNoCase("ARCHIVE://x", "archive://"));
    EXPECT_FALSE(StartsWithNoCase("x", ""));
}

TEST(CompareTest, IgnoredPointerChecksGiveFalse) {
    // Without a display the assert dialog answers "ignore once".
    EXPECT_FALSE(StartsWith(nullptr, "a"));
    EXPECT_FALSE(StartsWithNoCase("a", nullptr));
    // There is no result to compare; returning from the call is the check.
    StripTrailingNewlines(nullptr);
}

TEST(KeyValueTest, SplitsAtEqualsAndComment) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {
        {"key = 5 ; note", "key", "5"},
        {"name=a=b", "name", "a=b"},
        {"flag", "flag", ""},
        {"\tx\t=\t y ;", "x", "y"},
        {"=v", "", "v"},
    };
    for (const Case& c : cases) {
        // The maximum of 64 leaves out the terminator, hence 65 bytes.
        char key[65];
        char value[65];
        GetKeyText(c.line, key, 64);
        GetValueText(c.line, value, 64);
        EXPECT_STREQ(c.key, key) << c.line;
        EXPECT_STREQ(c.value, value) << c.line;
    }
}

TEST(KeyValueTest, CopiesAreBoundedByTheMaximum) {
    char key[5];
    GetKeyText("abcdefgh=1", key, 4);
    EXPECT_STREQ("abcd", key);
    char value[4];
    // The limit applies before trimming: the two spaces use up two of the three places, leaving
    // room for just one digit.
    GetValueText("k=  123456", value, 3);
    EXPECT_STREQ("1", value);  // "  1" trimmed
}

}  // namespace
