/*
 * Checks that FormatMoneyText appends an amount to text already in the buffer, drops the final
 * character and stays within the given size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ui/framework/core/money_text.h"

namespace {

TEST(FormatMoneyText, AppendsEachUnitAndDropsTheLastCharacter) {
    struct Case {
        const char* before;
        int amount;
        const char* after;
    };
    // The dropped character is normally the trailing space. An amount of 0 adds nothing, so "abc"
    // loses its own last letter.
    const Case cases[] = {
        {"", 12345678, "1p 234g 56s 78c"},
        {"", 100, "1s"},
        {"Price: ", 10000, "Price: 1g"},
        {"abc", 0, "ab"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        char text[64];
        std::strcpy(text, c.before);
        FormatMoneyText(text, sizeof text, c.amount);
        EXPECT_STREQ(text, c.after) << c.before << " + " << c.amount;
    }
}

TEST(FormatMoneyText, StaysInsideASmallBuffer) {
    char text[6] = "ab";
    FormatMoneyText(text, sizeof text, 12345678);
    EXPECT_LT(std::strlen(text), sizeof text);
    EXPECT_EQ(std::strncmp(text, "ab1p", 4), 0);
}

}  // namespace
