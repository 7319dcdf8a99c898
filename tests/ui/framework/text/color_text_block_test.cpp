#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/fixed_font.h"
#include "engine/core/property/ni_alpha_property.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/text/text_measure.h"

namespace {

const NiRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const NiRGBA kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The colour of glyph i (its first vertex).
NiRGBA GlyphColor(const ColorTextBlock& kBlock, int i) { return kBlock.GetQuads()->GetColors()[4 * i]; }

TEST(ColorTextBlock, ColourTagsColourTheirGlyphsOnly)
{
    FixedFont kFont;
    ColorTextBlock kBlock(1, 400, 100, &kFont, 64, false, 0);
    kBlock.SetMarkup(true);
    kBlock.SetText(u"{{!color=255,0,0,255}}RED{{!color=default}} x", kWhite);
    ASSERT_EQ(kBlock.GetGlyphCount(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GlyphColor(kBlock, i), kRed) << i;
    EXPECT_EQ(GlyphColor(kBlock, 3), kWhite);
    EXPECT_EQ(GlyphColor(kBlock, 4), kWhite);
    EXPECT_EQ(kFont.registered, 1);
}

TEST(ColorTextBlock, MarkupCases)
{
    struct Case {
        const char16_t* text;
        std::u16string parsed;
        size_t spans;
        NiRGBA lastColor;
    };
    const float f = 1.0f / 255.0f;
    const Case akCases[] = {
        // A missing alpha counts as 0.
        {u"{{!color=0,255,0}}go", u"go", 1, NiRGBA{0.0f, 255 * f, 0.0f, 0.0f}},
        // Two colours in a row: the first span is empty.
        {u"{{!color=1,2,3,4}}{{!color=9,9,9,9}}ab", u"ab", 2, NiRGBA{9 * f, 9 * f, 9 * f, 9 * f}},
        // An empty value is removed without a colour.
        {u"a{{!color=}}b", u"ab", 0, {}},
        // A value of more than 24 characters: the rest stays as text.
        {u"{{!color=1111111111222222222233333}}z", u"3}}z", 1, NiRGBA{}},
        // A cut tag at the end is removed.
        {u"ab{{!col", u"ab", 0, {}},
    };
    for (const Case& c : akCases) {
        FixedFont kFont;
        ColorTextBlock kBlock(1, 4000, 100, &kFont, 64, false, 0);
        kBlock.SetMarkup(true);
        EXPECT_EQ(std::u16string(kBlock.ParseMarkup(c.text, 0)), c.parsed);
        EXPECT_EQ(kBlock.GetSpans().size(), c.spans);
        if (c.spans > 0 && c.lastColor.r != 0.0f) {
            EXPECT_FLOAT_EQ(kBlock.GetSpans().back().color.r, c.lastColor.r);
            EXPECT_FLOAT_EQ(kBlock.GetSpans().back().color.a, c.lastColor.a);
        }
    }
    // Without markup a tag is text.
    FixedFont kFont;
    ColorTextBlock kPlain(1, 4000, 100, &kFont, 64, false, 0);
    kPlain.SetText(u"{{!color=default}}", kWhite);
    EXPECT_EQ(kPlain.GetGlyphCount(), 18);
}

// Each component of a colour reads as strtol reads the text: blanks, signs,
// trailing characters, numbers past the range of long.
// The colour each laid-out glyph gets and the blend the block draws with
// (which follows the alpha of the last colour given to a glyph), for spans
// that reach past the glyphs laid out, appended texts and dropped lines.
TEST(ColorTextBlock, GlyphColoursAndBlendCases)
{
    const NiRGBA kClear{1.0f, 1.0f, 1.0f, 0.0f};
    const NiRGBA kGreen{0.0f, 255.0f * (1.0f / 255.0f), 0.0f, 0.0f};
    struct Case {
        const char16_t* first;
        const char16_t* second;
        NiRGBA color;
        int width;
        int height;
        // One letter a glyph: R red, G green (alpha 0), W the call's colour.
        const char* colours;
        bool alphaBlend;
    };
    const Case akCases[] = {
        {u"{{!color=255,0,0,255}}ab{{!color=default}}cd", nullptr, kWhite, 400, 100, "RRWW", true},
        {u"{{!color=255,0,0,255}}ab", nullptr, kClear, 400, 100, "RR", true},
        {u"ab{{!color=0,255,0}}cd", nullptr, kWhite, 400, 100, "WWGG", false},
        // The line ends at the width: the green span reaches no glyph.
        {u"abc{{!color=0,255,0}}def", nullptr, kWhite, 24, 100, "WWW", true},
        // The second line is below the box.
        {u"ab\n{{!color=0,255,0}}cd", nullptr, kWhite, 400, 10, "WW", true},
        // Spans of an appended text count from its own first glyph.
        {u"{{!color=255,0,0,255}}a", u"b{{!color=255,0,0,255}}c", kWhite, 400, 100, "RWR", true},
        {u"{{!color=0,255,0}}a", u"bc", kWhite, 400, 100, "GWW", true},
    };
    for (const Case& c : akCases) {
        FixedFont kFont;
        ColorTextBlock kBlock(1, c.width, c.height, &kFont, 64, false, 0);
        kBlock.SetMarkup(true);
        kBlock.SetText(c.first, c.color);
        if (c.second)
            kBlock.SetText(c.second, c.color);
        const std::string kExpected = c.colours;
        ASSERT_EQ(kBlock.GetGlyphCount(), static_cast<int>(kExpected.size())) << kExpected;
        EXPECT_EQ(kBlock.GetQuads()->GetUsedCount(), kBlock.GetGlyphCount());
        for (size_t i = 0; i < kExpected.size(); ++i) {
            const NiRGBA kWant = kExpected[i] == 'R' ? kRed : kExpected[i] == 'G' ? kGreen : c.color;
            for (int v = 0; v < 4; ++v)
                EXPECT_EQ(kBlock.GetQuads()->GetColors()[4 * i + v], kWant) << kExpected << " glyph " << i;
        }
        EXPECT_EQ(kBlock.GetQuads()->GetAlphaProperty()->GetSrcBlendMode() == NiAlphaProperty::ALPHA_SRCALPHA,
                  c.alphaBlend)
            << kExpected;
    }
}

TEST(ColorTextBlock, ColourComponentsReadAsStrtolReadsThem)
{
    const char* const apcComponents[] = {"255", " 12", "\t+7", "-3", "1x2", "x", "", "-", "0012",
                                         "99999999999999999999", "-99999999999999999999",
                                         "9223372036854775807", "-9223372036854775808"};
    for (const char* pcComponent : apcComponents) {
        std::u16string kText = u"{{!color=";
        for (const char* pc = pcComponent; *pc; ++pc)
            kText.push_back(static_cast<char16_t>(*pc));
        kText += u",0,0,255}}a";
        FixedFont kFont;
        ColorTextBlock kBlock(1, 4000, 100, &kFont, 64, false, 0);
        kBlock.SetMarkup(true);
        kBlock.ParseMarkup(kText, 0);
        ASSERT_EQ(kBlock.GetSpans().size(), 1u) << pcComponent;
        const float fExpected = static_cast<float>(std::strtol(pcComponent, nullptr, 10)) * (1.0f / 255.0f);
        EXPECT_EQ(kBlock.GetSpans()[0].color.r, fExpected) << pcComponent;
    }
}

TEST(ColorTextBlock, WrapsAtTheLastBlankOrBeforeTheOverflowingCharacter)
{
    struct Case {
        const char16_t* text;
        int width;
        std::u16string wrapped;
    };
    // Glyphs are 8 wide.
    const Case akCases[] = {
        {u"abc def", 40, u"abc\ndef"},
        {u"abcdefgh", 40, u"abcde\nfgh"},
        {u"ab cd ef gh", 48, u"ab cd\nef gh"},
        {u"W", 8, u"W"},
        {u"WWW", 8, u"W\nW\nW"},
        {u"a\nbcdefg", 40, u"a\nbcdef\ng"},
    };
    for (const Case& c : akCases) {
        FixedFont kFont;
        ColorTextBlock kBlock(1, c.width, 100, &kFont, 64, false, 0);
        kBlock.SetMarkup(true);
        EXPECT_EQ(std::u16string(kBlock.ParseMarkup(c.text, c.width)), c.wrapped) << c.width;
    }
}

TEST(ColorTextBlock, WrappedBlankMovesTheSpansBack)
{
    FixedFont kFont;
    ColorTextBlock kBlock(1, 40, 100, &kFont, 64, false, 0);
    kBlock.SetMarkup(true);
    kBlock.ParseMarkup(u"abc {{!color=255,0,0,255}}def", 40);
    ASSERT_EQ(kBlock.GetSpans().size(), 1u);
    EXPECT_EQ(kBlock.GetSpans()[0].start, 3);
    EXPECT_EQ(kBlock.GetSpans()[0].end, 6);
}

TEST(ColorTextBlock, CapacityAndClipping)
{
    FixedFont kFont;
    ColorTextBlock kSmall(1, 10000, 100, &kFont, 64, false, 0);
    const std::u16string kLong(200, u'a');
    kSmall.SetText(kLong.c_str(), kWhite);
    EXPECT_EQ(kSmall.GetGlyphCount(), 63);

    ColorTextBlock kNarrow(1, 20, 100, &kFont, 64, false, 0);
    kNarrow.SetText(u"abcdef", kWhite);
    EXPECT_EQ(kNarrow.GetGlyphCount(), 2);
    EXPECT_EQ(kNarrow.GetLaidOutWidth(), 20);

    ColorTextBlock kEnd(1, 20, 100, &kFont, 64, true, 0);
    kEnd.SetText(u"abcdef", kWhite);
    ASSERT_EQ(kEnd.GetGlyphCount(), 2);
    EXPECT_EQ(kEnd.GetText(), u"abcdef");
    // The glyphs shown are e and f.
    const NiPoint2* pkUV = kEnd.GetQuads()->GetTextureCoords();
    EXPECT_FLOAT_EQ(pkUV[3].u, static_cast<float>(u'e') / 256.0f);
}

// Texts appended past the quads a block starts with, in colours and an
// alpha given before: every glyph quad is the upright quad of its screen
// rectangle (each text starts at the left) and glyph cell in its own
// colour, whatever was laid out before it, and the quads past the glyphs
// stay empty.
TEST(ColorTextBlock, LongerTextsKeepEveryGlyphQuad)
{
    const NiRGBA kBlue{0.0f, 0.0f, 1.0f, 0.5f};
    struct Piece {
        std::u16string text;
        NiRGBA color;
    };
    const std::vector<Piece> akPieces = {
        {u"short", kRed},
        {std::u16string(40, u'b') + u"ciW", kBlue},
        {std::u16string(150, u'd'), kWhite},
    };
    FixedFont kFont;
    ColorTextBlock kBlock(1, 10000, 100, &kFont, 180, false, 0);
    kBlock.SetColor(kRed);
    kBlock.SetAlpha(0.25f);
    std::vector<NiRGBA> kColors;
    std::vector<float> kLefts;
    std::u16string kAll;
    for (const Piece& kPiece : akPieces) {
        kBlock.SetText(kPiece.text.c_str(), kPiece.color);
        kAll += kPiece.text;
        kColors.resize(std::min<size_t>(kAll.size(), 180), kPiece.color);
        float fPen = 0.0f;
        for (const char16_t ch : kPiece.text) {
            kLefts.push_back(fPen);
            fPen += ch == u'i' ? 4.0f : ch == u'W' ? 16.0f : 8.0f;
        }
        ASSERT_EQ(kBlock.GetGlyphCount(), static_cast<int>(kColors.size()));
        const ScreenQuad& kQuads = *kBlock.GetQuads();
        ASSERT_GE(kQuads.GetCapacity(), kBlock.GetGlyphCount());
        for (int i = 0; i < kBlock.GetGlyphCount(); ++i) {
            const char16_t ch = kAll[static_cast<size_t>(i)];
            const float fLeft = kLefts[static_cast<size_t>(i)];
            const UIFloatRect kScreen{0.0f, fLeft, 10.0f, fLeft + (ch == u'i' ? 4.0f : ch == u'W' ? 16.0f : 8.0f)};
            EXPECT_EQ(kBlock.GetScreenRects()[static_cast<size_t>(i)], kScreen) << i;
            NiVec3 akV[4];
            NiPoint2 akT[4];
            NiRGBA akC[4];
            const float fCell = static_cast<float>(ch & 0xFF) / 256.0f;
            WriteUprightQuad(akV, akT, akC, kScreen, UIFloatRect{0.0f, fCell, 1.0f, fCell + 1.0f / 256.0f},
                             kColors[static_cast<size_t>(i)]);
            for (int k = 0; k < 4; ++k) {
                const int v = 4 * i + k;
                EXPECT_EQ(kQuads.GetPositions()[v], akV[k]) << i << " " << k;
                EXPECT_EQ(kQuads.GetTextureCoords()[v].u, akT[k].u) << i << " " << k;
                EXPECT_EQ(kQuads.GetTextureCoords()[v].v, akT[k].v) << i << " " << k;
                EXPECT_EQ(kQuads.GetColors()[v], akC[k]) << i << " " << k;
            }
        }
        for (int v = 4 * kBlock.GetGlyphCount(); v < 4 * kQuads.GetCapacity(); ++v)
            EXPECT_EQ(kQuads.GetPositions()[v], NiVec3(0.0f, 0.0f, 0.0f)) << v;
    }
}

TEST(ColorTextBlock, CentresAndFollowsTheScreenOrigin)
{
    FixedFont kFont;
    ColorTextBlock kBlock(1, 100, 30, &kFont, 64, false, UI_ALIGN_CENTER_HORIZONTALLY | UI_ALIGN_CENTER_VERTICALLY);
    kBlock.SetScreenOrigin({200, 300});
    kBlock.SetText(u"abcd", kWhite);
    ASSERT_EQ(kBlock.GetGlyphCount(), 4);
    EXPECT_EQ(kBlock.GetScreenRects()[0].left, 200.0f + 50 - 16);
    EXPECT_EQ(kBlock.GetScreenRects()[0].top, 300.0f + 15 - 5);
    kBlock.SetScreenOrigin({0, 0});
    EXPECT_EQ(kBlock.GetScreenRects()[0].left, 34.0f);
    EXPECT_EQ(kBlock.GetQuads()->GetPositions()[3].x, 34.0f);
    kBlock.Clear();
    EXPECT_EQ(kBlock.GetGlyphCount(), 0);
    EXPECT_EQ(kFont.unregistered, 1);
}

// A centred marked-up text is placed by the width of the text as given,
// its tags included: whole, cut short at the end, or with a value past 24
// characters whose rest stays as glyphs. Glyphs are 8 wide, "i" 4, "W" 16.
TEST(ColorTextBlock, CentresMarkedUpTextByItsWidthWithTags)
{
    struct Case {
        const char16_t* text;
        float left;
    };
    const Case akCases[] = {
        {u"ab", 200.0f - 8},
        {u"{{!color=1,2,3,4}}ab", 200.0f - 80},
        {u"{{!color=iW}}}ab", 200.0f - 66},
        {u"ab{{!col", 200.0f - 32},
        {u"{{!color=1111111111222222222233333}}z", 200.0f - 148},
    };
    for (const Case& c : akCases) {
        FixedFont kFont;
        ColorTextBlock kBlock(1, 400, 30, &kFont, 64, false, UI_ALIGN_CENTER_HORIZONTALLY);
        kBlock.SetMarkup(true);
        kBlock.SetText(c.text, kWhite);
        ASSERT_GT(kBlock.GetGlyphCount(), 0);
        EXPECT_EQ(kBlock.GetScreenRects()[0].left, c.left) << c.left;
    }
}

TEST(TextMeasure, WidthsAndFitting)
{
    FixedFont kFont;
    EXPECT_EQ(MeasureTextWidth(u"abc", kFont, 0), 24);
    EXPECT_EQ(MeasureTextWidth(u"abc", kFont, 2), 28);
    EXPECT_EQ(MeasureTextWidth(u"", kFont, 2), 0);
    struct Case {
        const char16_t* text;
        int width;
        int limit;
        bool blankRule;
        int fits;
    };
    const Case akCases[] = {
        {u"abcdef", 24, 100, true, 2},  {u"ab cdef", 40, 100, true, 2}, {u"ab\ncd", 100, 100, true, 3},
        {u"abcdef", 100, 4, true, 4},   {u"W", 8, 100, true, 0},        {u" bcdef", 24, 100, true, 2},
        {u"ab cdef", 40, 100, false, 4}, {u"", 10, 100, true, 0},
    };
    for (const Case& c : akCases)
        EXPECT_EQ(FitTextToWidth(c.text, kFont, c.width, 0, c.limit, c.blankRule), c.fits)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << " " << c.width;
}

}  // namespace
