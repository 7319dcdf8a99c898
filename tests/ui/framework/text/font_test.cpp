#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/font.h"
#include "ui/framework/text/text_measure.h"

namespace {

// A 32-bit font image drawn by hand: clear pixels, with column 0 and
// marker runs made opaque.
struct FontImage {
    FontImage(int iWidth, int iHeight) : pixels(new NiPixelData(iWidth, iHeight, NiPixelLayout::RGBA32, 1)) {}

    void Opaque(int x, int y) { pixels->PixelAt(x, y)[3] = 255; }
    void Run(int y, int iFrom, int iTo)
    {
        for (int x = iFrom; x < iTo; ++x)
            Opaque(x, y);
    }

    ObjectRef<NiPixelData> pixels;
};

TEST(Font, ScansLinesAndGlyphRunsFromTheMarkers)
{
    FontImage kImage(64, 40);
    // Line 1 at y 0: height 12, marker row 12 with runs 2-5, 7-8, 10-14 and
    // one touching the right edge.
    kImage.Opaque(0, 12);
    kImage.Run(12, 2, 5);
    kImage.Run(12, 7, 8);
    kImage.Run(12, 10, 14);
    kImage.Run(12, 60, 64);
    // Line 2 at y 13: height 16, marker row 29 with one run 2-9.
    kImage.Opaque(0, 29);
    kImage.Run(29, 2, 9);
    Font kFont;
    ASSERT_TRUE(kFont.LoadFromPixels(kImage.pixels));
    EXPECT_EQ(kFont.GetHeight(), 16);
    struct Case {
        char16_t ch;
        int width;
        int height;
    };
    const Case akCases[] = {{u'!', 3, 11}, {u'"', 1, 11}, {u'#', 4, 11}, {u'$', 7, 15}, {u'%', 0, 0}, {u' ', 3, 2}};
    for (const Case& c : akCases) {
        EXPECT_EQ(kFont.GetCharWidth(c.ch), c.width) << static_cast<int>(c.ch);
        EXPECT_EQ(kFont.GetGlyphSize(c.ch)->height, c.height) << static_cast<int>(c.ch);
    }
    const GlyphRect* pkRect = kFont.GetGlyphRect(u'#');
    EXPECT_FLOAT_EQ(pkRect->left, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(pkRect->right, 14.0f / 64.0f);
    EXPECT_FLOAT_EQ(pkRect->top, 1.0f / 40.0f);
    EXPECT_FLOAT_EQ(pkRect->bottom, 1.0f / 40.0f + 10.5f / 40.0f);
    EXPECT_FLOAT_EQ(kFont.GetGlyphRect(u'$')->top, 14.0f / 40.0f);
    // Characters above 255 use their low byte.
    EXPECT_EQ(kFont.GetCharWidth(static_cast<char16_t>(0x121)), 3);
}

TEST(Font, CodesPast255WrapToZeroAndTheScanEndsWithThatLine)
{
    // One line with 220 one-pixel glyphs (33 to 252), a second with 10
    // two-pixel ones (253 to 255, then 0 to 6) and a taller third line
    // with a four-pixel glyph that the scan never reaches.
    FontImage kImage(520, 20);
    kImage.Opaque(0, 2);
    for (int i = 0; i < 220; ++i)
        kImage.Run(2, 2 + 2 * i, 3 + 2 * i);
    kImage.Opaque(0, 5);
    for (int i = 0; i < 10; ++i)
        kImage.Run(5, 2 + 3 * i, 4 + 3 * i);
    kImage.Opaque(0, 16);
    kImage.Run(16, 2, 6);
    Font kFont;
    ASSERT_TRUE(kFont.LoadFromPixels(kImage.pixels));
    struct Case {
        int iCode;
        int iWidth;
    };
    const Case akCases[] = {{252, 1}, {253, 2}, {255, 2}, {0, 2}, {6, 2}, {7, 0}, {32, 3}};
    for (const Case& c : akCases)
        EXPECT_EQ(kFont.GetCharWidth(static_cast<char16_t>(c.iCode)), c.iWidth) << c.iCode;
    EXPECT_FLOAT_EQ(kFont.GetGlyphRect(0)->left, 11.0f / 520.0f) << "the fourth glyph of the second line";
    EXPECT_EQ(kFont.GetHeight(), 2) << "the third line is not scanned";
}

// The font's answers one glyph at a time, without its glyph table.
class ForwardingFont : public UIFont {
public:
    explicit ForwardingFont(Font& kFont) : m_kFont(kFont) {}
    int GetCharWidth(char16_t ch) override { return m_kFont.GetCharWidth(ch); }
    const GlyphSize* GetGlyphSize(char16_t ch) override { return m_kFont.GetGlyphSize(ch); }
    int GetHeight() override { return m_kFont.GetHeight(); }
    const GlyphRect* GetGlyphRect(char16_t ch) override { return m_kFont.GetGlyphRect(ch); }
    UITexture* GetTexture() override { return m_kFont.GetTexture(); }
    void RegisterString(const char16_t*) override {}
    void UnregisterString(const char16_t*) override {}

private:
    Font& m_kFont;
};

// Text laid out and measured through the glyph table comes out as through
// the font's own answers, characters past 255 included.
TEST(Font, TheGlyphTableGivesTheFontsOwnAnswers)
{
    FontImage kImage(64, 40);
    kImage.Opaque(0, 12);
    kImage.Run(12, 2, 5);
    kImage.Run(12, 7, 8);
    kImage.Run(12, 10, 14);
    kImage.Opaque(0, 29);
    kImage.Run(29, 2, 9);
    Font kFont;
    ASSERT_TRUE(kFont.LoadFromPixels(kImage.pixels));
    ASSERT_NE(kFont.GetGlyphTable(), nullptr);
    ForwardingFont kForwarding(kFont);
    const std::u16string kText = u"!\"# $!{{!color=255,0,0,255}}#\u0121\u0122!\n$#";
    EXPECT_EQ(MeasureTextWidth(kText, kFont, 1), MeasureTextWidth(kText, kForwarding, 1));
    ColorTextBlock kTable(1, 400, 100, &kFont, 64, false, 0);
    ColorTextBlock kOwn(1, 400, 100, &kForwarding, 64, false, 0);
    for (ColorTextBlock* pkBlock : {&kTable, &kOwn}) {
        pkBlock->SetMarkup(true);
        pkBlock->SetText(kText.c_str(), NiRGBA{1, 1, 1, 1});
    }
    ASSERT_EQ(kTable.GetGlyphCount(), kOwn.GetGlyphCount());
    ASSERT_GT(kTable.GetGlyphCount(), 5);
    for (int i = 0; i < 4 * kTable.GetGlyphCount(); ++i) {
        EXPECT_EQ(kTable.GetQuads()->GetPositions()[i], kOwn.GetQuads()->GetPositions()[i]) << i;
        EXPECT_EQ(kTable.GetQuads()->GetTextureCoords()[i], kOwn.GetQuads()->GetTextureCoords()[i]) << i;
    }
}

TEST(Font, ImageWithoutMarkersGivesOnlyTheSpace)
{
    FontImage kImage(16, 16);
    Font kFont;
    ASSERT_TRUE(kFont.LoadFromPixels(kImage.pixels));
    EXPECT_EQ(kFont.GetHeight(), 0);
    EXPECT_EQ(kFont.GetCharWidth(u'!'), 0);
    EXPECT_EQ(kFont.GetCharWidth(u' '), 3);
    EXPECT_FALSE(kFont.LoadFromPixels(nullptr));

    // A marker in the line's first row leaves the glyph empty, not of
    // negative height.
    FontImage kFlat(16, 4);
    kFlat.Opaque(0, 0);
    kFlat.Run(0, 2, 5);
    ASSERT_TRUE(kFont.LoadFromPixels(kFlat.pixels));
    EXPECT_EQ(kFont.GetCharWidth(u'!'), 3);
    EXPECT_EQ(kFont.GetGlyphSize(u'!')->height, 0);
    EXPECT_GE(kFont.GetGlyphRect(u'!')->bottom, kFont.GetGlyphRect(u'!')->top);
}

}  // namespace
