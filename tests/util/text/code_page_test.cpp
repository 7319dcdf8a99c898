/*
 * Checks how main.dat sets the code page and multibyte support, and how text then passes between
 * that page and 16-bit units. CodePage and MultibyteEnabled are globals which the conversions read
 * at each call: without multibyte support bytes are copied one to one, with it the system's
 * conversion is used. Tests therefore set the globals first and hold a CodePageState that puts
 * them back.
 */
#include "util/text/code_page.h"

#include "tests/support/settings_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keep one as a local before changing the globals; its destructor also runs when a failed ASSERT
// leaves the test early.
struct CodePageState {
    CodePageState() {
        saved_ = CodePage;
        savedMb_ = MultibyteEnabled;
    }
    ~CodePageState() {
        CodePage = saved_;
        MultibyteEnabled = savedMb_;
        // This one is not saved but set to 1, whatever it was before.
        ImeSystemDisplay = 1;
    }
    int saved_;
    std::uint8_t savedMb_;
};

TEST(CodePageSettings, MainDatChoosesPageAndMultibyteSupport) {
    struct Case {
        const char* mainDat;
        int codePage;
        int multibyte;
        bool valid;
    };
    const Case cases[] = {
        {"", 1, 0, true},
        {"[international]\nmbcs=1\ncodepage=932\n", 932, 1, true},
        {"[international]\nmbcs=2\ncodepage=949\n", 949, 0, true},  // only 1 turns it on
        {"[international]\nmbcs=1\ncodepage=12345\n", 1, 1, false},  // unknown page becomes 1
        {"[international]\ncodepage=1252\n", 1252, 0, true},
    };
    CodePageState keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainDat);
        SettingsFolder folder;
        // Without a main.dat the settings fall back to page 1 with multibyte support off.
        if (*c.mainDat != '\0') folder.WriteInstallFile("main.dat", c.mainDat);
        // An unknown page makes the result false, yet the settings are still applied: mbcs=1 from
        // the same file takes effect.
        EXPECT_EQ(LoadCodePageSettings(), c.valid);
        EXPECT_EQ(CodePage, c.codePage);
        EXPECT_EQ(MultibyteEnabled, c.multibyte);
        EXPECT_EQ(folder.ReadUserFile("../main.dat"), c.mainDat);  // nothing written back
    }
}

TEST(CodePageText, ByteCopiesWithoutMultibyteSupport) {
    CodePageState keep;
    MultibyteEnabled = 0;
    char16_t wide[8];
    // The literal is split because "\xE9a" would be read as one longer hex number. Sign extension
    // would turn 0xE9 into 0xFFE9.
    EXPECT_EQ(CodePageToWide(wide, 8, "\xE9" "a", -1), 2);
    EXPECT_EQ(wide[0], 0x00E9);  // widened without sign
    EXPECT_EQ(wide[2], 0);
    char narrow[8] = "old";
    const char16_t chinese[] = {0x4E2D, 0};
    EXPECT_EQ(WideToCodePage(narrow, 8, chinese, -1), 1);
    EXPECT_EQ(narrow, std::string("\x2D"));  // the low byte, no question mark

    // Capacity 1: widening leaves an empty string, narrowing writes nothing.
    char16_t one[1] = {u'x'};
    EXPECT_EQ(CodePageToWide(one, 1, "abc", -1), 0);
    EXPECT_EQ(one[0], 0);
    char keepOld[4] = "old";
    EXPECT_EQ(WideToCodePage(keepOld, 1, u"abc", -1), 0);
    EXPECT_EQ(std::string(keepOld), "old");
    // Nothing is written here, not even a terminator, so the old text stays.
    EXPECT_EQ(WideToByteCopy(keepOld, 0, u"abc", 4), 0);
    EXPECT_EQ(std::string(keepOld), "old");
    // Cut at capacity - 1.
    char16_t three[3];
    // The 3 is the size of the target: two units and the terminator.
    EXPECT_EQ(ByteToWideCopy(three, -1, "abcdef", 3), 2);
    EXPECT_EQ(std::u16string(three), u"ab");
}

TEST(CodePageText, SystemConversionWithMultibyteSupport) {
    CodePageState keep;
    MultibyteEnabled = 1;
    CodePage = 932;
    const char japanese[] = "\x93\xfa\x96\x7b";  // two kanji
    char16_t wide[8];
    // In page 932 each of these kanji takes two bytes, so 4 bytes become 2 units, and 2 units
    // become 4 bytes on the way back.
    EXPECT_EQ(CodePageToWide(wide, 8, japanese, 4), 2);
    EXPECT_EQ(std::u16string(wide), u"\u65e5\u672c");
    char back[8];
    EXPECT_EQ(WideToCodePage(back, 8, wide, 2), 4);
    EXPECT_EQ(std::string(back), japanese);

    // A result that does not fit fails as a whole: empty string, count 0.
    char16_t small[2] = {u'x', u'y'};
    EXPECT_EQ(CodePageToWide(small, 2, "abc", 3), 0);
    EXPECT_EQ(small[0], 0);
    // A result that exactly fills the buffer loses its last unit to the terminator.
    char16_t exact[3];
    // The count is 3 although the string left is 2 long, so the count cannot be used as the length
    // of the result.
    EXPECT_EQ(CodePageToWide(exact, 3, "abc", 3), 3);
    EXPECT_EQ(std::u16string(exact), u"ab");
    char exactNarrow[4];
    // The terminator replaces the fourth byte, which leaves the second kanji with its first byte
    // only.
    EXPECT_EQ(WideToCodePage(exactNarrow, 4, u"\u65e5\u672c", 2), 4);
    EXPECT_EQ(std::string(exactNarrow), "\x93\xfa\x96");
    // A whole zero-terminated source counts its terminator.
    EXPECT_EQ(CodePageToWide(wide, 8, "ab", -1), 3);
    // Characters the page lacks narrow to a question mark.
    EXPECT_EQ(WideToCodePage(back, 8, u"\uac00", 1), 1);
    EXPECT_EQ(std::string(back), "?");
}

TEST(CodePageText, InputMethodMessagesPassOnlyUnderJapaneseMultibyte) {
    CodePageState keep;
    struct Case {
        int codePage;
        std::uint8_t multibyte;
        std::uint8_t display;
        std::uint8_t expected;
    };
    // Messages pass only if all three hold: page 932, multibyte support on and the display flag
    // set. The later cases each break one of them.
    const Case cases[] = {{932, 1, 1, 1}, {932, 1, 0, 0}, {932, 0, 1, 0}, {949, 1, 1, 0}, {1252, 1, 1, 0}};
    for (const Case& c : cases) {
        CodePage = c.codePage;
        MultibyteEnabled = c.multibyte;
        ImeSystemDisplay = c.display;
        EXPECT_EQ(ShouldPassImeToSystem(), c.expected) << c.codePage;
    }
    // Page 1, the value an unknown page falls back to, is the one that counts as the OEM page.
    CodePage = 1;
    EXPECT_TRUE(IsOemCodePage());
    CodePage = 932;
    EXPECT_FALSE(IsOemCodePage());
}

}  // namespace
