/*
 * Checks the two pixel fonts that draw straight into an image: one cuts its glyphs from a bitmap
 * strip, the other renders them from an installed face. Strip tests write a small bitmap with
 * known ink, load it through the current image loader and compare columns and pixels. The face
 * tests prefill targets with a value that no draw produces, so that untouched, cleared and inked
 * pixels can be told apart. Expected pixels come from a GlyphFace rendering or from another font
 * object's draw, which also exposes anything a font carries over from an earlier draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "tests/ui/framework/support/bmp_writer.h"
#include "tests/ui/framework/support/template_folder.h"
#include "platform/font/glyph_face.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/gdi_pixel_font.h"
#include "ui/framework/text/pixel_font.h"

namespace {

// A two-band strip: glyphs "!" to ")" one column wide at columns 3, 5, ...,
// 19 and "*" three columns wide at 21-23; band 0 inks red, band 1 green.
class StripFont : public ::testing::Test {
protected:
    // With two bands the strip is 30 by 8 pixels, and the height a font reports is the band's, 4.
    static constexpr int kWidth = 30;
    static constexpr int kBand = 4;

    void SetUp() override
    {
        // Has to be in place before a test builds its font from the bitmap; TearDown releases it,
        // so that no later test inherits it.
        NiImageLoader::SetCurrent(new NiImageConverter);
        std::vector<uint8_t> kRgb(static_cast<size_t>(kWidth) * kBand * 2 * 3, 0);
        // The band number also picks the colour byte, 0 for red and 1 for green, so a pixel drawn
        // later tells which band it came from. Column 3 of band 1 starts at byte (4 * 30 + 3) * 3
        // + 1 = 370.
        auto Ink = [&](int x, int iBand) {
            for (int y = 0; y < kBand; ++y)
                kRgb[((static_cast<size_t>(iBand * kBand + y)) * kWidth + x) * 3 + iBand] = 200;
        };
        for (int iBand = 0; iBand < 2; ++iBand) {
            // A step of two leaves a blank column between neighbours; k = 0 inks column 3 and k =
            // 8 column 19.
            for (int k = 0; k < 9; ++k)
                Ink(3 + 2 * k, iBand);
            for (int x = 21; x < 24; ++x)
                Ink(x, iBand);
        }
        m_kPath = m_kFolder.Path("strip.bmp");
        WriteBmp24(m_kPath, kWidth, kBand * 2, kRgb);
    }
    void TearDown() override { NiImageLoader::ReleaseCurrent(); }

    TemplateFolder m_kFolder;
    std::string m_kPath;
};

TEST_F(StripFont, ScansGlyphColumnsSpaceAndControlCharacters)
{
    // The second argument is the number of colour bands: 8 rows divided by 2 give the height of 4
    // checked below.
    BitmapPixelFont kFont(m_kPath.c_str(), 2);
    ASSERT_TRUE(kFont.HasImage());
    EXPECT_EQ(kFont.GetHeight(), kBand);
    struct Case {
        unsigned char c;
        int start, end;
    };
    // Ends are exclusive, so "*" at 21 to 23 reads 21, 24. The strip has no ink left for "+",
    // which gets an empty range, while the space has a fixed width of 2 without any ink. Of the
    // control characters, the line feed answers with the columns of "*" and 31 with nothing.
    const Case akCases[] = {{'!', 3, 4}, {'"', 5, 6}, {')', 19, 20}, {'*', 21, 24},
                            {'+', 0, 0}, {' ', 0, 2}, {'\n', 21, 24}, {31, 0, 0}};
    for (const Case& c : akCases) {
        EXPECT_EQ(kFont.GlyphStart(c.c), c.start) << int(c.c);
        EXPECT_EQ(kFont.GlyphEnd(c.c), c.end) << int(c.c);
    }
}

TEST_F(StripFont, DrawsFromTheBandOfTheColourAndSkipsControlCharacters)
{
    BitmapPixelFont kFont(m_kPath.c_str(), 2);
    PixelTextSize kSize;
    // The line feed is measured as "*" but not drawn.
    kFont.MeasureNarrow("!\n*", kSize);
    EXPECT_EQ(kSize.width, 1 + 3 + 3);
    struct Case {
        int color;
        int channel;
    };
    // Colours 1 and 0 read their own bands; 2 and -1 lie outside the two bands and fall back to
    // band 0, so red is expected for them.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 0}, Case{-1, 0}}) {
        // A new target for each colour keeps ink of an earlier case out of the check.
        ObjectRef<UIImageElement> spTarget = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 16, 8);
        // The result is the width drawn, 1 + 3 = 4, not the 7 measured above, since the line feed
        // counts in measuring alone.
        EXPECT_EQ(kFont.DrawNarrow(2, 1, c.color, "!\n*", spTarget), 4) << c.color;
        // "!" at column 2, then "*" right after it: the line feed takes no room.
        for (int x : {2, 3, 5}) {
            const uint8_t* puc = spTarget->PixelAt(x, 1);
            EXPECT_EQ(puc[c.channel], 200) << c.color << " x " << x;
        }
        // Column 6 is the first one after the text (2 + 1 + 3) and must hold neither red nor
        // green.
        EXPECT_EQ(spTarget->PixelAt(6, 1)[0] | spTarget->PixelAt(6, 1)[1], 0);
    }
}

TEST_F(StripFont, MissingImageDrawsAndMeasuresNothing)
{
    // No such bitmap was written, so the font has no image; measuring and drawing must still work
    // and give 0.
    BitmapPixelFont kFont(m_kFolder.Path("none.bmp").c_str(), 2);
    ObjectRef<UIImageElement> spTarget = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 8, 8);
    PixelTextSize kSize;
    kFont.MeasureWide(u"!!", kSize);
    EXPECT_EQ(kSize.width, 0);
    EXPECT_EQ(kFont.DrawWide(0, 0, 0, u"!!", spTarget), 0);
}

TEST_F(StripFont, ZeroColourCountReadsOneBand)
{
    // A count of 0 is taken as one band, which makes the whole image height, 8, the glyph height.
    BitmapPixelFont kFont(m_kPath.c_str(), 0);
    EXPECT_EQ(kFont.GetHeight(), 2 * kBand);
}

TEST(GdiTextPalette, DistinctColoursWithTheFixedEntries)
{
    const GdiTextPalette& kPalette = GdiTextPalette::Get();
    const uint8_t* puc = kPalette.Entries();
    std::set<uint32_t> kSeen;
    // Packs three colour bytes of a four-byte entry into one number; the set drops duplicates, so
    // 256 members prove that no colour appears twice.
    for (int i = 0; i < GdiTextPalette::kEntries; ++i)
        kSeen.insert(puc[4 * i] << 16 | puc[4 * i + 1] << 8 | puc[4 * i + 2]);
    EXPECT_EQ(kSeen.size(), 256u);
    // The OR is 0 only if entry 0 is black in all three bytes, and the AND below is 255 only if
    // entry 255 is white in all three.
    EXPECT_EQ(puc[0] | puc[1] | puc[2], 0);
    EXPECT_EQ(puc[4 * 255] & puc[4 * 255 + 1] & puc[4 * 255 + 2], 255);
    EXPECT_EQ(puc[4 * 159], 0x63);
    EXPECT_EQ(puc[4 * 159 + 2], 0xFB);
    // Near-black ink never becomes the transparent entry.
    EXPECT_NE(kPalette.NearestInk(1, 1, 1), 0);
    EXPECT_EQ(&GdiTextPalette::Get(), &kPalette);
}

TEST(GdiPixelFont, ColoursCharsetsAndMetrics)
{
    // The two fonts differ in colour set, so the same colour number can be resolved through both:
    // 3 gives a red in one and a green in the other.
    GdiPixelFont kNormal(12, GdiPixelFont::FLAG_SHADOW, 1, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
    GdiPixelFont kAlternate(12, 0, 2, GdiPixelFont::COLOR_SET_ALTERNATE, "DejaVu Sans", "");
    EXPECT_EQ(kNormal.ResolveColor(3), 0xFB6363u);
    EXPECT_EQ(kAlternate.ResolveColor(3), 0x4AB539u);
    EXPECT_EQ(kAlternate.ResolveColor(11), 0x282828u);
    // A value of 12 and above is a colour with red in its low byte.
    EXPECT_EQ(kNormal.ResolveColor(0x0000FF), 0xFF0000u);
    EXPECT_EQ(kNormal.GetCharset(), 129);
    EXPECT_EQ(kAlternate.GetCharset(), 128);
    // Two pixels more than the 12 asked for; this font has the shadow flag set.
    EXPECT_EQ(kNormal.GetHeight(), 14);
    EXPECT_EQ(kNormal.GetColorCount(), 11);
    // Starts at 5 by 5, so the zeros expected for a null text prove that the measuring wrote them.
    PixelTextSize kWide, kNarrow, kNull{5, 5};
    kNormal.MeasureWide(u"Hello", kWide);
    kNormal.MeasureNarrow("Hello", kNarrow);
    EXPECT_GT(kWide.width, 0);
    // For the same letters the narrow measure is four pixels larger in both directions: a wide
    // result of 30 by 14 would go with 34 by 18.
    EXPECT_EQ(kNarrow.width, kWide.width + 4);
    EXPECT_EQ(kNarrow.height, kWide.height + 4);
    kNormal.MeasureNarrow(nullptr, kNull);
    EXPECT_EQ(kNull.width, 0);
    EXPECT_EQ(kNull.height, 0);
}

TEST(GdiPixelFont, DrawsTextWithShadowAndClipsAtTheTargetBottom)
{
    GdiPixelFont kFont(14, GdiPixelFont::FLAG_SHADOW | GdiPixelFont::FLAG_RGB, 0, GdiPixelFont::COLOR_SET_NORMAL,
                       "DejaVu Sans", "");
    ObjectRef<UIImageElement> spTarget = new UIImageElement(NiPixelLayout::LAYOUT_RGBA, 120, 100);
    PixelTextSize kSize;
    kFont.MeasureWide(u"HHH", kSize);
    // From row 92 only 8 of the 100 rows are left, so the glyphs are cut at the bottom. The result
    // is still the full text width: clipping changes the pixels, not the advance.
    EXPECT_EQ(kFont.DrawWide(10, 92, 0, u"HHH", spTarget), kSize.width);
    int iWhite = 0, iShadow = 0, iAbove = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint8_t* puc = spTarget->PixelAt(x, y);
            // Black pixels are skipped as background. The shadow is (1, 1, 1) and not pure black,
            // so it can still be counted.
            if (puc[0] == 0 && puc[1] == 0 && puc[2] == 0)
                continue;
            iAbove += y < 92;
            iWhite += puc[0] == 255 && puc[1] == 255 && puc[2] == 255;
            iShadow += puc[0] == 1 && puc[1] == 1 && puc[2] == 1;
        }
    EXPECT_EQ(iAbove, 0);
    EXPECT_GT(iWhite, 0);
    EXPECT_GT(iShadow, 0);
    // Beyond the target nothing is drawn, and nothing breaks.
    EXPECT_EQ(kFont.DrawWide(130, 0, 0, u"H", spTarget), kSize.width / 3);
    EXPECT_EQ(kFont.DrawWide(0, 0, 0, u"", spTarget), 0);
}

TEST(GdiPixelFont, PalettedTextTakesThePaletteEntryOfItsColour)
{
    GdiPixelFont kFont(14, 0, 0, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
    ObjectRef<UIImageElement> spTarget = new UIImageElement(NiPixelLayout::LAYOUT_PAL, 60, 30);
    // Without flags the text has no shadow and no smoothing, which is why just two palette indices
    // may turn up in the target.
    ASSERT_GT(kFont.DrawNarrow(0, 0, 0, "H", spTarget), 0);
    std::set<int> kIndices;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            kIndices.insert(*spTarget->PixelAt(x, y));
    // Mono text: the cleared background and white ink only.
    EXPECT_EQ(kIndices, (std::set<int>{0, 255}));
}

// Mono paletted text inks exactly the pixels its glyphs cover, each at its
// pen position, however long the clear runs between them; the rest of the
// text's box keys out.
TEST(GdiPixelFont, MonoTextInksExactlyTheGlyphsCoverage)
{
    // Long runs of blanks and small dots between letters make most columns clear, and the ink has
    // to resume at the exact pen position after each gap.
    const char16_t* const pwText = u"Hi  .  W!   .       l";
    GdiPixelFont kFont(14, 0, 0, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
    // The last argument is false to match a font without the antialias flag; smoothed coverage
    // would mark more pixels than mono text inks.
    std::unique_ptr<GlyphFace> spFace = GlyphFace::Open("DejaVu Sans", 14, false, false);
    ASSERT_NE(spFace, nullptr);
    constexpr int kWidth = 300, kHeight = 40, kAt = 1;
    std::vector<uint8_t> kCoverage(static_cast<size_t>(kWidth) * kHeight, 0);
    int iPen = kAt;
    for (const char16_t* pw = pwText; *pw; ++pw) {
        // Glyphs are added to one shared buffer, and the pen moves on by a + b + c; widths of 1, 8
        // and 1 would move it 10 columns.
        const GlyphFace::AbcWidths kWidths = spFace->Render(*pw, kCoverage.data(), kWidth, kHeight, kWidth, iPen, kAt);
        iPen += kWidths.a + kWidths.b + kWidths.c;
    }
    ObjectRef<UIImageElement> spTarget = new UIImageElement(NiPixelLayout::LAYOUT_PAL, kWidth, kHeight);
    // 7 is neither the ink 255 nor the cleared entry 0, so a background copied into the target
    // would count as a mismatch.
    for (int y = 0; y < kHeight; ++y)
        std::fill_n(spTarget->PixelAt(0, y), kWidth, uint8_t{7});
    PixelTextSize kSize;
    kFont.MeasureWide(pwText, kSize);
    ASSERT_EQ(kFont.DrawWide(0, 0, 0, pwText, spTarget), kSize.width);
    // The text must end inside the buffer, or ink cut off at the right edge would go unnoticed.
    ASSERT_LT(kSize.width + kAt, kWidth);
    int iInk = 0, iMismatches = 0;
    for (int y = 0; y < kHeight - kAt; ++y)
        for (int x = 0; x < kWidth - kAt; ++x) {
            // The reference starts one pixel right and down, so target pixel (0, 0) is compared
            // with coverage (1, 1); the loops end one short to keep that index in range.
            const bool bCovered = kCoverage[static_cast<size_t>(y + kAt) * kWidth + x + kAt] != 0;
            iInk += bCovered;
            iMismatches += *spTarget->PixelAt(x, y) != (bCovered ? 255 : 7);
        }
    // Keeps the comparison from passing on two empty pictures.
    EXPECT_GT(iInk, 50);
    EXPECT_EQ(iMismatches, 0);
}

// A draw reads only canvas rows it cleared: on a new font every pixel is left
// as it was or takes ink or the cleared colour (rgb mode copies the text's
// rectangle whole, opaque ink or clear; mono paletted text keys the cleared
// entry out and inks white), and after a longer and taller text the same
// short text comes out the same.
TEST(GdiPixelFont, ADrawShowsOnlyItsOwnTextOnANewFontAndAfterALargerOne)
{
    struct Case {
        int iFlags;
        int iLayout;
        int iBytes;
        // Decides whether a pixel that changed is allowed to look the way it does; it gets the
        // pixel's first byte and knows its layout.
        bool (*pfnInk)(const uint8_t*);
    };
    const Case akCases[] = {
        {GdiPixelFont::FLAG_RGB | GdiPixelFont::FLAG_SHADOW, NiPixelLayout::LAYOUT_RGBA, 4,
         [](const uint8_t* puc) { return puc[3] == 255 || (puc[0] | puc[1] | puc[2] | puc[3]) == 0; }},
        {0, NiPixelLayout::LAYOUT_PAL, 1, [](const uint8_t* puc) { return puc[0] == 255; }},
    };
    constexpr int kWidth = 200, kHeight = 60;
    // Four bytes of 7 have neither opaque alpha nor all zeros, and a single 7 is not 255, so an
    // untouched pixel can't pass for a drawn one in either layout.
    constexpr uint8_t kUntouched = 7;
    auto Target = [&](const Case& kCase) {
        ObjectRef<UIImageElement> spTarget = new UIImageElement(kCase.iLayout, kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            std::fill_n(spTarget->PixelAt(0, y), kWidth * kCase.iBytes, kUntouched);
        return spTarget;
    };
    // Collects the visible bytes row by row through PixelAt, so that whole pictures can be
    // compared as vectors whatever the distance between rows in memory.
    auto Pixels = [&](const Case& kCase, UIImageElement& kTarget) {
        std::vector<uint8_t> kPixels;
        for (int y = 0; y < kHeight; ++y)
            kPixels.insert(kPixels.end(), kTarget.PixelAt(0, y), kTarget.PixelAt(0, y) + kWidth * kCase.iBytes);
        return kPixels;
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.iFlags);
        GdiPixelFont kNew(12, kCase.iFlags, 0, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
        GdiPixelFont kUsed(12, kCase.iFlags, 0, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
        ObjectRef<UIImageElement> spFirst = Target(kCase);
        // This is the font's first draw; canvas content that it never cleared would show up here
        // as pixels of an unexpected value.
        ASSERT_GT(kNew.DrawWide(3, 2, 0, u"Hi.", spFirst), 0);
        int iInk = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* puc = spFirst->PixelAt(x, y);
                const bool bUntouched = std::all_of(puc, puc + kCase.iBytes, [](uint8_t uc) { return uc == kUntouched; });
                // Each pixel must be either left at 7 in all its bytes or accepted by the case's
                // own check.
                ASSERT_TRUE(bUntouched || kCase.pfnInk(puc)) << x << "," << y;
                iInk += !bUntouched;
            }
        EXPECT_GT(iInk, 0);
        ObjectRef<UIImageElement> spLarger = Target(kCase);
        // Leaves the font with a wider and taller text behind it: sixteen W, a ring above the A
        // and letters that descend below the line.
        kUsed.DrawWide(0, 0, 0, u"WWWWWWWWWWWWWWWW\u00c5gjy", spLarger);
        ObjectRef<UIImageElement> spSecond = Target(kCase);
        kUsed.DrawWide(3, 2, 0, u"Hi.", spSecond);
        // Leftovers of the larger text would make the second picture differ from the new font's.
        EXPECT_EQ(Pixels(kCase, *spSecond), Pixels(kCase, *spFirst));
    }
}

// A draw into a small target shows exactly the pixels the same draw shows in
// that part of a large target, wherever the small target cuts the text: to
// its left, inside it, across its bottom or past its end; after those small
// draws the font draws the whole text as a new font does.
TEST(GdiPixelFont, ASmallTargetShowsItsPartOfTheTextAsALargeOneDoes)
{
    struct Case {
        int iHeight;
        int iFlags;
        int iLayout;
        int iBytes;
    };
    const Case akCases[] = {
        {12, GdiPixelFont::FLAG_RGB | GdiPixelFont::FLAG_SHADOW | GdiPixelFont::FLAG_ANTIALIAS,
         NiPixelLayout::LAYOUT_RGBA, 4},
        {30, GdiPixelFont::FLAG_SHADOW | GdiPixelFont::FLAG_ANTIALIAS, NiPixelLayout::LAYOUT_PAL, 1},
        {16, 0, NiPixelLayout::LAYOUT_PAL, 1},
    };
    const char16_t* const pwText = u"jWide Text fj\u00c5gy W";
    constexpr int kLargeWidth = 400, kLargeHeight = 70, kSmallWidth = 40, kSmallHeight = 12;
    // Places the text away from the large target's corner, so that small windows can lie to its
    // left and above it.
    constexpr int kAtX = 50, kAtY = 20;
    constexpr uint8_t kUntouched = 7;
    auto Target = [&](const Case& kCase, int iWidth, int iHeight) {
        ObjectRef<UIImageElement> spTarget = new UIImageElement(kCase.iLayout, iWidth, iHeight);
        for (int y = 0; y < iHeight; ++y)
            std::fill_n(spTarget->PixelAt(0, y), iWidth * kCase.iBytes, kUntouched);
        return spTarget;
    };
    for (const Case& kCase : akCases) {
        // The reference font draws once and is then left alone, while kFont goes through the
        // clipped draws; sharing one font would let both pictures carry the same error.
        GdiPixelFont kReference(kCase.iHeight, kCase.iFlags, 0, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
        GdiPixelFont kFont(kCase.iHeight, kCase.iFlags, 0, GdiPixelFont::COLOR_SET_NORMAL, "DejaVu Sans", "");
        ObjectRef<UIImageElement> spLarge = Target(kCase, kLargeWidth, kLargeHeight);
        const int iWidth = kReference.DrawWide(kAtX, kAtY, 3, pwText, spLarge);
        // Makes sure that a window of 40 columns can lie in the middle of the text with both ends
        // outside.
        ASSERT_GT(iWidth, 2 * kSmallWidth);
        // Subtracting the offset from 50 gives the text's start in the window. Offset 0 starts it
        // at column 50, past the window's 40; 30 starts it at 20; 60 cuts 10 columns at the left;
        // 40 + width leaves the last 10 columns of the advance; 90 + width ends the text 40
        // columns before the window. The row offsets do the same vertically: 9 puts the text's top
        // in the window's last row.
        for (int iOffsetX : {0, 30, 49, 60, 50 + iWidth / 2, 40 + iWidth, 90 + iWidth})
            for (int iOffsetY : {0, 9, 19, 20, 25, 50}) {
                SCOPED_TRACE(testing::Message() << kCase.iFlags << " at " << iOffsetX << "," << iOffsetY);
                ObjectRef<UIImageElement> spSmall = Target(kCase, kSmallWidth, kSmallHeight);
                // The returned width must be the full one even where the window shows nothing of
                // the text.
                ASSERT_EQ(kFont.DrawWide(kAtX - iOffsetX, kAtY - iOffsetY, 3, pwText, spSmall), iWidth);
                int iMismatches = 0;
                // The width is known only at run time, so the farthest windows may reach past the
                // large target; the bounds skip the part that has no counterpart there.
                for (int y = 0; y < kSmallHeight && y + iOffsetY < kLargeHeight; ++y)
                    for (int x = 0; x < kSmallWidth && x + iOffsetX < kLargeWidth; ++x)
                        iMismatches += !std::equal(spSmall->PixelAt(x, y), spSmall->PixelAt(x, y) + kCase.iBytes,
                                                   spLarge->PixelAt(x + iOffsetX, y + iOffsetY));
                EXPECT_EQ(iMismatches, 0);
            }
        ObjectRef<UIImageElement> spAgain = Target(kCase, kLargeWidth, kLargeHeight);
        // After 42 clipped draws the whole text must come out as the reference drew it, so no
        // partial rendering may linger in the font.
        kFont.DrawWide(kAtX, kAtY, 3, pwText, spAgain);
        for (int y = 0; y < kLargeHeight; ++y)
            ASSERT_TRUE(std::equal(spAgain->PixelAt(0, y), spAgain->PixelAt(0, y) + kLargeWidth * kCase.iBytes,
                                   spLarge->PixelAt(0, y)))
                << y;
    }
}

}  // namespace
