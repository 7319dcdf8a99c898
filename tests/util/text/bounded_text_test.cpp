/*
 * Checks text functions that stay within a buffer of given size, and number readers that accept
 * text of poor form. The buffer functions return false when the text did not fit, and the size
 * they are given includes the terminator. The number functions report no errors: they give the
 * nearest limit or 0.
 */
#include "util/text/bounded_text.h"
#include "util/text/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

namespace {

TEST(BoundedTextTest, FormatCutsAndTerminates) {
    char buffer[8];
    std::memset(buffer, '#', sizeof(buffer));
    EXPECT_TRUE(FormatBounded(buffer, 6, "%s-%d", "ab", 1));
    EXPECT_STREQ("ab-1", buffer);
    // "player-1.ini" needs 13 bytes. With 6 allowed, 5 characters and the terminator are written,
    // and byte 6 keeps its '#'.
    EXPECT_FALSE(FormatBounded(buffer, 6, "%s-%d.ini", "player", 1));
    EXPECT_STREQ("playe", buffer);
    EXPECT_EQ('#', buffer[6]);
    // With size 0 not even a terminator may be written, so the 'p' stays.
    EXPECT_FALSE(FormatBounded(buffer, 0, "x"));
    EXPECT_EQ('p', buffer[0]);
}

TEST(BoundedTextTest, CopyAndAppend) {
    char buffer[6];
    EXPECT_TRUE(CopyBounded(buffer, sizeof(buffer), "abc"));
    // "abcde" and its terminator fill the 6 bytes exactly, so the next append has no room.
    EXPECT_TRUE(AppendBounded(buffer, sizeof(buffer), "de"));
    EXPECT_STREQ("abcde", buffer);
    EXPECT_FALSE(AppendBounded(buffer, sizeof(buffer), "f"));
    EXPECT_STREQ("abcde", buffer);
    EXPECT_FALSE(CopyBounded(buffer, sizeof(buffer), "abcdefgh"));
    EXPECT_STREQ("abcde", buffer);
    EXPECT_TRUE(CopyBounded(buffer, sizeof(buffer), nullptr));
    EXPECT_STREQ("", buffer);
}

TEST(NumberTextTest, ReadsLikeTheCLibrary) {
    // Leading blanks and a sign are taken, and reading stops at the first character that is not a
    // digit. "- 1" gives 0 because a space follows the sign.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},      {"  -3", -3},   {"+7x", 7},         {"12abc", 12},
        {"abc", 0},      {"", 0},        {"3.9", 3},         {"- 1", 0},
        {"99999999999", INT_MAX},        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},         {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, ParseInt(c.text)) << c.text;
    EXPECT_EQ(0, ParseInt(nullptr));
    EXPECT_FLOAT_EQ(3.9f, ParseFloat("3.9"));
    EXPECT_FLOAT_EQ(-0.5f, ParseFloat(" -.5e0z"));
    EXPECT_FLOAT_EQ(0.0f, ParseFloat("x"));
}

// Fractions are cut towards zero. Converting a double outside the int range is undefined in C++,
// so the limits and NaN have to be handled before the conversion.
TEST(NumberTextTest, WholeNumbersAreHeldToTheIntRange) {
    const struct {
        double value;
        int whole;
    } cases[] = {
        {0.0, 0},           {2.9, 2},           {-2.9, -2},           {2147483647.0, INT_MAX}, {2147483648.0, INT_MAX},
        {1e30, INT_MAX},    {-2147483648.0, INT_MIN}, {-2147483649.0, INT_MIN}, {-1e30, INT_MIN},
        {HUGE_VAL, INT_MAX}, {-HUGE_VAL, INT_MIN}, {std::nan(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.whole, WholeNumber(c.value)) << c.value;
}

}  // namespace
