/*
 * Lays out single text lines on a font of 8-pixel characters and checks how bracketed links become
 * buttons, colours and reports to the owning area. A link's state is carried from line to line
 * through a flag the caller holds, so lines must be set in reading order. The recorder stands in
 * for the area and keeps the link texts and click indices it receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/framework/support/fixed_font.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/text_area_line.h"

namespace {

// Records the links and clicks a line reports.
class LinkRecorder : public TextLinkArea {
public:
    // Marks a continued piece with a leading "+", so one list shows both the text and whether it
    // began on an earlier line.
    void AddLinkText(const std::u16string& kText, bool bContinuation, bool) override
    {
        links.push_back((bContinuation ? u"+" : u"") + kText);
    }
    void OnLinkClicked(int iLinkIndex) override { clicks.push_back(iLinkIndex); }

    std::vector<std::u16string> links;
    std::vector<int> clicks;
};

// The normal and active colours differ in blue alone, so the tests read that one channel: 1 is
// plain text, 0 is a link.
struct LineFixture : ::testing::Test {
    LineFixture()
    {
        kTemplate.colorNormal = {1.0f, 1.0f, 1.0f, 1.0f};
        kTemplate.colorActive = {1.0f, 1.0f, 0.0f, 1.0f};
    }

    // The colour of a glyph's first vertex.
    static NiRGBA GlyphColor(const TextAreaLine& kLine, int iGlyph)
    {
        // Each glyph is a quad of four vertices, so glyph 3 begins at colour 12.
        return kLine.GetTextBlock()->GetQuads()->GetColors()[4 * iGlyph];
    }

    FixedFont kFont{8, 10};
    TextAreaTemplate kTemplate;
    LinkRecorder kArea;
};

TEST_F(LineFixture, BracketedLinkGetsAButtonAndTheActiveColour)
{
    TextAreaLine kLine({0, 0}, &kFont, 0, 400, 12, kTemplate, &kArea, true, u'[', u']');
    const std::u16string kText = u"see [the map] and ] now";
    bool bInLink = false;
    // The 3 is the index given to the line's first link; it comes back as the button's id and as
    // the reported click.
    kLine.SetLine(kText.c_str(), static_cast<int>(kText.size()), 3, bInLink, false);
    EXPECT_FALSE(bInLink);
    EXPECT_EQ(kArea.links, (std::vector<std::u16string>{u"the map"}));
    ASSERT_EQ(kLine.GetLinkButtons().size(), 1u);
    const InvisibleButton& kButton = *kLine.GetLinkButtons()[0];
    // "[the map]" starts at character 4 (x 32) and the close bracket at 12.
    EXPECT_EQ(kButton.GetPosition(), (UIPoint{32, 0}));
    // The close bracket starts at 12 x 8 = 96 and is 8 wide; less the start at 32 and plus one,
    // the button is 73 wide.
    EXPECT_EQ(kButton.GetWidth(), 8 + 96 - 32 + 1);
    EXPECT_EQ(kButton.GetControlId(), 3);
    EXPECT_FLOAT_EQ(GlyphColor(kLine, 3).b, 1.0f);
    EXPECT_FLOAT_EQ(GlyphColor(kLine, 4).b, 0.0f);
    EXPECT_FLOAT_EQ(GlyphColor(kLine, 12).b, 0.0f);
    EXPECT_FLOAT_EQ(GlyphColor(kLine, 13).b, 1.0f);
    EXPECT_FLOAT_EQ(GlyphColor(kLine, 18).b, 1.0f) << "a lone close bracket is plain text";

    EXPECT_TRUE(kLine.OnLeftButtonDown({40, 5}));
    EXPECT_FALSE(kLine.OnLeftButtonDown({10, 5}));
    EXPECT_EQ(kArea.clicks, std::vector<int>{3});
}

TEST_F(LineFixture, LinkBrokenOverTwoLinesSharesItsIndex)
{
    TextAreaLine kFirst({0, 0}, &kFont, 0, 400, 12, kTemplate, &kArea, true, u'{', u'}');
    TextAreaLine kSecond({0, 12}, &kFont, 1, 400, 12, kTemplate, &kArea, true, u'{', u'}');
    bool bInLink = false;
    const std::u16string kOne = u"go to {the old";
    const std::u16string kTwo = u"mill} or {inn}";
    kFirst.SetLine(kOne.c_str(), static_cast<int>(kOne.size()), 0, bInLink, false);
    EXPECT_TRUE(bInLink);
    // An unclosed link is not counted, so the next line starts at index 0 again and its first
    // piece shares the id. Once closed there, the following link gets 1.
    EXPECT_EQ(kFirst.GetLinkCount(), 0);
    kSecond.SetLine(kTwo.c_str(), static_cast<int>(kTwo.size()), 0, bInLink, true);
    EXPECT_FALSE(bInLink);
    EXPECT_EQ(kArea.links, (std::vector<std::u16string>{u"the old", u"+mill", u"inn"}));
    ASSERT_EQ(kFirst.GetLinkButtons().size(), 1u);
    ASSERT_EQ(kSecond.GetLinkButtons().size(), 2u);
    EXPECT_EQ(kFirst.GetLinkButtons()[0]->GetControlId(), 0);
    EXPECT_EQ(kSecond.GetLinkButtons()[0]->GetControlId(), 0);
    EXPECT_EQ(kSecond.GetLinkButtons()[1]->GetControlId(), 1);
    // The open piece runs to the end of the text.
    EXPECT_EQ(kFirst.GetLinkButtons()[0]->GetPosition().x, 48);
    // The line has 14 characters, so it ends at 112 and the button is 64 wide, without the extra
    // pixel of a closed link.
    EXPECT_EQ(kFirst.GetLinkButtons()[0]->GetWidth(), 14 * 8 - 48);
}

TEST_F(LineFixture, WithoutLinksTheLineIsPlain)
{
    TextAreaLine kLine({0, 0}, &kFont, 0, 400, 12, kTemplate, &kArea, false, u'<', u'>');
    const std::u16string kText = u"a <b> c";
    bool bInLink = false;
    // The passed length 5 cuts the text after the close bracket, whatever follows in the string.
    // With links off the brackets stay as ordinary characters.
    kLine.SetLine(kText.c_str(), 5, 0, bInLink, false);
    EXPECT_EQ(kLine.GetText(), u"a <b>");
    EXPECT_TRUE(kLine.GetLinkButtons().empty());
    EXPECT_TRUE(kArea.links.empty());
    EXPECT_FLOAT_EQ(GlyphColor(kLine, 3).b, 1.0f);
    // x 20 falls on the open bracket (16 to 24), which would be part of a button if links were on.
    EXPECT_FALSE(kLine.OnLeftButtonDown({20, 5}));
}

}  // namespace
