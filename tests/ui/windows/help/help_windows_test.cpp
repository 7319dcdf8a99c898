/*
 * Checks how help text is wrapped, split into links and laid out, first through the free functions
 * and then through the topic window and the message dialog built for such text. Text goes in
 * through calls such as AddLines and SetText, and the results are read back as hot regions, drawn
 * texts, links and line places. A measuring function of fixed width stands in for real fonts, so
 * the expected break or position can be worked out by hand from a character count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/windows/help/help_text_layout.h"
#include "ui/windows/help/help_topic_window.h"
#include "ui/windows/help/message_dialog_window.h"

namespace {

// Six pixels a character in every font: 60 characters fill the help
// window's 360-pixel lines.
int SixPixels(int, const std::string& text) { return 6 * static_cast<int>(text.size()); }
// WrapToWidth measures without a font number. SixPixels ignores that number, so the 0 passed here
// has no effect.
int SixPixelsText(const std::string& text) { return SixPixels(0, text); }

// Keeps the panel's order and its repeats, so a link that owns two regions shows up here twice.
std::vector<int> RegionIds(const HotRegionPanel& panel, int type) {
    std::vector<int> ids;
    for (const HotRegion& region : panel.GetRegions())
        if (region.cellType == type) ids.push_back(region.cellId);
    return ids;
}

// 60 pixels hold ten characters. "aaaa bbbb " is exactly ten, so the blank stays at the end of the
// first line. A word of 16 letters has no blank to break at and is cut after the tenth.
TEST(HelpTextLayoutTest, WrapsAfterTheLastBlankThatFits) {
    const std::vector<std::string> lines = WrapToWidth("aaaa bbbb cccc", 60, SixPixelsText);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bbbb ", "cccc"}));
    EXPECT_EQ(WrapToWidth("abcdefghijklmnop", 60, SixPixelsText),
              (std::vector<std::string>{"abcdefghij", "klmnop"}));
    // Empty text gives no lines at all, not one empty line.
    EXPECT_EQ(WrapToWidth("", 60, SixPixelsText), std::vector<std::string>{});
    // A width too small for one character still advances.
    EXPECT_EQ(WrapToWidth("ab", 2, SixPixelsText), (std::vector<std::string>{"a", "b"}));
}

// The flag passed to SplitHelpLine carries an open bracket from one line to the next, so lines
// must be split in order with the same variable.
TEST(HelpTextLayoutTest, SplitsLinksWithTheirBrackets) {
    bool inside = false;
    std::vector<HelpSegment> segments = SplitHelpLine("see [Combat] and [Spell", inside);
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].text, "see ");
    EXPECT_FALSE(segments[0].link);
    EXPECT_EQ(segments[1].text, "[Combat]");
    EXPECT_TRUE(segments[1].link && segments[1].endsLink);
    EXPECT_EQ(segments[2].text, " and ");
    EXPECT_EQ(segments[3].text, "[Spell");
    EXPECT_TRUE(segments[3].link && !segments[3].endsLink);
    EXPECT_TRUE(inside);
    // The flag is still true from "[Spell", so "casting]" counts as link text although it has no
    // opening bracket of its own.
    segments = SplitHelpLine("casting] more", inside);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].text, "casting]");
    EXPECT_TRUE(segments[0].endsLink);
    EXPECT_FALSE(inside);
}

// The 50 letters and " [Combat " make 59 characters. "styles]" would bring that to 66, past the 60
// that fit, so the line breaks inside the link.
TEST(HelpTopicWindowTest, ALinkWrappedOverTwoLinesIsOneLink) {
    HelpTopicWindow window(nullptr, nullptr, SixPixels, 1, 30);
    window.AddLines({std::string(50, 'x') + " [Combat " + "styles] and [Spells]"});
    ASSERT_EQ(window.GetLinkCount(), 2);
    EXPECT_EQ(window.GetLinkText(0), "[Combat styles]");
    EXPECT_EQ(window.GetLinkText(1), "[Spells]");
    // Link 0 has a region on both lines, so a click on either half names the same link, while its
    // text is joined again across the break.
    const std::vector<int> links = RegionIds(window, HelpTopicWindow::kLinkRegionType);
    EXPECT_EQ(links, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(RegionIds(window, kCellTypeButton), (std::vector<int>{1036, 1037, 1008, 1026}));
}

TEST(HelpTopicWindowTest, DrawsFromTheTextTopInStylesAndScrollsByParagraph) {
    HelpTopicWindow window(nullptr, nullptr, SixPixels, 1, 30);
    window.SetTitle("Help");
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
    window.AddLines(lines);
    // 23 text lines fit on the page. With the title as the first drawn text that makes 24, and the
    // text lines lie 11 pixels apart from y 30.
    EXPECT_EQ(window.GetVisibleLines(), 23);
    const auto& drawn = window.GetDrawnTexts();
    ASSERT_EQ(drawn.size(), 24u);
    EXPECT_EQ(drawn[0].text, "Help");
    EXPECT_EQ(drawn[0].x, 12);
    EXPECT_EQ(drawn[0].y, 3);
    EXPECT_EQ(drawn[1].y, 30);
    EXPECT_EQ(drawn[2].y, 41);
    EXPECT_EQ(drawn.back().text, "line 23");

    // 30 lines less the 23 shown leaves 7, so seven steps bring the last line to the bottom of the
    // page.
    for (int i = 0; i < 7; ++i) window.ScrollDown();
    EXPECT_EQ(window.GetDrawnTexts().back().text, "line 30");
    EXPECT_EQ(window.GetDrawnTexts()[1].text, "line 8");
    // Scrolling does not stop at a full page: it goes on until the last paragraph, index 29, is
    // the first one shown. The surplus steps in both directions have no effect.
    for (int i = 0; i < 40; ++i) window.ScrollDown();
    EXPECT_EQ(window.GetFirstShownParagraph(), 29);
    for (int i = 0; i < 40; ++i) window.ScrollUp();
    EXPECT_EQ(window.GetFirstShownParagraph(), 0);

    window.AddLines({"[Link] text"});
    window.Clear();
    EXPECT_EQ(window.GetParagraphCount(), 0);
    EXPECT_EQ(window.GetLinkCount(), 0);
}

// Built with 0 as its fourth argument, the window uses font 5 and its tighter lines. No title is
// set, so the first drawn text is already a help line.
TEST(HelpTopicWindowTest, SecondFontShowsTwentyEightLinesTenPixelsApart) {
    HelpTopicWindow window(nullptr, nullptr, SixPixels, 0, 20);
    window.AddLines(std::vector<std::string>(40, "[a]"));
    EXPECT_EQ(window.GetFont(), 5);
    const auto& drawn = window.GetDrawnTexts();
    ASSERT_EQ(drawn.size(), 28u);
    EXPECT_EQ(drawn[1].y - drawn[0].y, 10);
    EXPECT_EQ(drawn[0].style, HelpTopicWindow::kLinkStyle);
    // Links are counted for the shown page: 28 of the 40 paragraphs.
    EXPECT_EQ(window.GetLinkCount(), 28);
}

TEST(HelpTopicWindowTest, LinksBeyondFiftyOnAPageAreNotRegistered) {
    HelpTopicWindow window(nullptr, nullptr, SixPixels, 0, 20);
    std::string line;
    // Thirty links are 90 characters, which wrap into 60 and 30. The cut falls after the twentieth
    // link, so none is split and a link has one region. Two such paragraphs offer 60 links on four
    // lines, well inside the page, so it is the limit of 50 that drops the last ten.
    for (int i = 0; i < 30; ++i) line += "[a]";
    window.AddLines({line});
    window.AddLines({line});
    EXPECT_EQ(window.GetLinkCount(), HelpTopicWindow::kMaxLinks);
    EXPECT_EQ(RegionIds(window, HelpTopicWindow::kLinkRegionType).size(), 50u);
}

TEST(MessageDialogTest, TextWithoutWrapKeepsTheFirstSevenLines) {
    MessageDialogWindow dialog(nullptr, nullptr, SixPixels);
    dialog.SetText(0, "1\n2\n3\n4\n5\n6\n7\n8\n9", false);
    EXPECT_EQ(dialog.GetLines()[0], "1");
    EXPECT_EQ(dialog.GetLines()[6], "7");
    // Without wrapping, a long line is cut to 249 characters and the rest is not carried on. The
    // second line is empty again, so nothing of the earlier text remains there.
    dialog.SetText(3, std::string(400, 'w'), false);
    EXPECT_EQ(dialog.GetLines()[0].size(), 249u);
    EXPECT_EQ(dialog.GetLines()[1], "");
}

TEST(MessageDialogTest, WrappedTextFillsLinesOf250Pixels) {
    MessageDialogWindow dialog(nullptr, nullptr, SixPixels);
    std::string text;
    for (int i = 0; i < 20; ++i) text += "word" + std::to_string(i) + " ";
    dialog.SetText(0, text, true);
    for (const std::string& line : dialog.GetLines()) EXPECT_LE(SixPixels(8, line), 250);
    // 250 pixels hold 41 characters. The six words with their blanks take 36; "word6" would just
    // fit at 41, but its blank would be the 42nd, so the break comes before it.
    EXPECT_EQ(dialog.GetLines()[0], "word0 word1 word2 word3 word4 word5 ");
}

TEST(MessageDialogTest, LinesAreCentredVertically) {
    struct Case {
        int id;
        std::string text;
        std::vector<int> xs;
        std::vector<int> ys;
    };
    // Id 0 centres a line on x 128: "abcd" is 24 pixels wide and starts at 128 - 12 = 116. Sixty
    // letters would start at -52 and are held at 4 instead. Id 7 puts its lines at x 5. Lines are
    // 12 pixels apart and the first moves up one step for every two lines, so two and three lines
    // both start at 28. The empty line between "ab" and "cdef" gets no place and takes no height.
    const Case cases[] = {
        {0, "abcd", {116}, {40}},
        {0, "ab\n\ncdef", {122, 116}, {28, 40}},
        {7, "ab\ncd\nef", {5, 5, 5}, {28, 40, 52}},
        {0, "", {}, {}},
        {0, std::string(60, 'z'), {4}, {40}},
    };
    for (const Case& c : cases) {
        MessageDialogWindow dialog(nullptr, nullptr, SixPixels);
        dialog.SetText(c.id, c.text, false);
        std::vector<int> xs;
        std::vector<int> ys;
        for (const DialogLinePlace& place : dialog.GetPlaces()) {
            xs.push_back(place.x);
            ys.push_back(place.y);
        }
        EXPECT_EQ(xs, c.xs) << c.text;
        EXPECT_EQ(ys, c.ys) << c.text;
    }
}

TEST(MessageDialogTest, ModesShowOneOrTwoButtons) {
    MessageDialogWindow dialog(nullptr, nullptr, SixPixels);
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {1036, 1037, 1008, 1026}}, {0, {1036, 1037, 1027}}, {5, {1036, 1037, 1027}}, {-1, {1036, 1037, 1027}}};
    for (const auto& [mode, regions] : cases) {
        // The same dialog goes through the modes, so the regions of the previous mode have to be
        // replaced, not added to. Modes other than 1 get the single button 1027.
        dialog.SetMode(mode);
        EXPECT_EQ(RegionIds(dialog, kCellTypeButton), regions) << mode;
    }
    // The loop ended in mode -1, which has one button, so the mode with two is set again first.
    dialog.SetMode(1);
    const auto buttons = dialog.ShownButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].x, 69);
    EXPECT_EQ(buttons[1].x, 129);
    EXPECT_EQ(buttons[0].y, 76);
}

}  // namespace
