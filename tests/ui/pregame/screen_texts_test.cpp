/*
 * Checks the text and number helpers behind the realm and loading screens against strings built in
 * the tests. The parsers report success through their return value and fill an object the caller
 * owns, so the tests look at both. The tip splitter returns its count of lines, and the bar helper
 * turns a percentage into pixel columns.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/pregame/frame/screen_picture.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/pregame/screens/realm_selection_screen.h"

namespace {

TEST(RealmDescriptions, SectionsAcrossLineEndsAndCase) {
    const std::string text = "[ruroro]\r\nFirst line.\r\nSecond line.\r\n[ZAZIRED]\nNorth.\n[DIZAZAZE]\nGreen";
    struct Case {
        const char* section;
        const char* expected;
    };
    // Lines of a section are joined with nothing between them, and the last section may end
    // without a line end.
    for (const Case c : {Case{"RURORO", "First line.Second line."}, Case{"ZAZIRED", "North."},
                         Case{"DIZAZAZE", "Green"}}) {
        std::string holder = "old";
        EXPECT_TRUE(ReadSectionFromText(holder, text, c.section)) << c.section;
        EXPECT_EQ(holder, c.expected);
    }
    std::string holder = "kept";
    EXPECT_FALSE(ReadSectionFromText(holder, text, "OTHER"));
    EXPECT_EQ(holder, "kept");
    // Sixty lines of 100 characters would give 6000, so the result is cut at 4999.
    std::string longText = "[RURORO]\n";
    for (int i = 0; i < 60; ++i) longText += std::string(100, 'x') + "\n";
    ASSERT_TRUE(ReadSectionFromText(holder, longText, "RURORO"));
    EXPECT_EQ(holder.size(), 4999u);
}

TEST(LoadingScreenTexts, TipsSplitAtBlanks) {
    std::string lines[2];
    EXPECT_EQ(SplitTip("", lines), 0);
    const std::string shortTip(60, 'a');
    ASSERT_EQ(SplitTip(shortTip, lines), 1);
    EXPECT_EQ(lines[0], shortTip);
    // Thirty times "word " is exactly 150 characters, so the text ends in a blank. Only the blank
    // at the break is dropped.
    std::string longTip;
    while (longTip.size() < 150) longTip += "word ";
    longTip.resize(150);
    ASSERT_EQ(SplitTip(longTip, lines), 2);
    EXPECT_LE(lines[0].size(), 80u);
    EXPECT_NE(lines[0].back(), ' ');
    EXPECT_EQ(lines[0] + " " + lines[1], longTip);
    // With no blank to break at, 160 of the 300 characters are kept and the rest is lost.
    ASSERT_EQ(SplitTip(std::string(300, 'b'), lines), 2);
    EXPECT_EQ(lines[0].size() + lines[1].size(), 160u);
}

TEST(LoadingScreenTexts, RegionSections) {
    const std::string dat =
        "[region001]\nscreens=2\nscreen01=data/a\nscreen02=data/b\nname=Vale\n"
        "[region027]\nscreens=3\nscreen01=t1\nscreen02=t2\nscreen03=t3\nname=Tutorial\ninstance=1\n";
    LoadingRegion region;
    ASSERT_TRUE(ReadLoadingRegion(dat, 1, region));
    EXPECT_EQ(region.screens, 2);
    // Pictures are indexed by their screen number, so screen02 is at 2.
    EXPECT_EQ(region.pictures[2], "data/b");
    EXPECT_EQ(region.name, "Vale");
    EXPECT_EQ(region.instance, 0);
    ASSERT_TRUE(ReadLoadingRegion(dat, 27, region));
    EXPECT_EQ(region.instance, 1);
    EXPECT_FALSE(ReadLoadingRegion(dat, 2, region));
    EXPECT_FALSE(ReadLoadingRegion("", 1, region));
}

TEST(LoadingBarFill, ColumnsFollowThePercent) {
    struct Case {
        int percent;
        int columns;
    };
    // The result is rounded down: 33 percent of 512 is 168.96 and gives 168. Percentages outside 0
    // to 100 are clamped.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{50, 256}, Case{33, 168}, Case{100, 512}, Case{150, 512}}) {
        EXPECT_EQ(LoadingBar::FilledColumns(c.percent, 512), c.columns) << c.percent;
    }
}

}  // namespace
