/*
 * Compares fonts that render glyphs on demand into an atlas with what FreeType and a separately
 * opened GlyphFace give for the same face. A GdiFont passes registered texts to its glyph cache,
 * which keeps an atlas cell for a character while a text uses it, and the renderer fills that
 * cell. Tests therefore register a text before reading its widths or rectangles, since a character
 * without a cell answers with the at sign's. The cases go from metrics and reference counts
 * through a full and a growing atlas to single pixels, and need DejaVu Sans installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "platform/font/glyph_face.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/text/gdi_font.h"

namespace {

// Serves twice: FreeType opens it directly for reference metrics, and the last test expects it as
// the fallback for families that are not found.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(GdiFont, AdvancesAreFreeTypeMetricsOfTheFace)
{
    std::unique_ptr<GdiFont> spFont = GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 256, false, true, false);
    // Without this the widths read below would be the at sign's, as only registered characters
    // have a glyph of their own.
    spFont->RegisterString(u"Hello, World");
    FT_Library pkLibrary = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&pkLibrary), 0);
    FT_Face pkFace = nullptr;
    ASSERT_EQ(FT_New_Face(pkLibrary, kDejaVu, 0, &pkFace), 0);
    // A width of 0 tells FreeType to use the height for both directions.
    FT_Set_Pixel_Sizes(pkFace, 0, 14);
    int iExpected = 0;
    for (char16_t ch : std::u16string(u"Hello, World")) {
        ASSERT_EQ(FT_Load_Char(pkFace, ch, FT_LOAD_DEFAULT), 0);
        // FreeType gives advances in 64ths of a pixel; adding 32 before the shift rounds to the
        // nearest pixel, so 544 (8.5 pixels) becomes 576 >> 6 = 9.
        const int iAdvance = static_cast<int>((pkFace->glyph->advance.x + 32) >> 6);
        EXPECT_EQ(spFont->GetCharWidth(ch), iAdvance) << static_cast<char>(ch);
        iExpected += iAdvance;
    }
    // The text's width is the plain sum of the rounded advances, so neither kerning nor a rounding
    // of the total may enter.
    EXPECT_EQ(spFont->GetCache().MeasureText(u"Hello, World"), iExpected);
    // Ascender and descender are rounded one by one, and the descender is negative, so subtracting
    // it adds its depth: 832 and -192 give 13 - (-3) = 16, for which the font would report 15.
    const int iHeight = static_cast<int>((pkFace->size->metrics.ascender + 32) >> 6) -
                        static_cast<int>((pkFace->size->metrics.descender + 32) >> 6);
    EXPECT_EQ(spFont->GetHeight(), iHeight - 1);
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
}

TEST(GdiFont, GlyphsLiveWhileTheirTextsAreRegistered)
{
    std::unique_ptr<GdiFont> spFont = GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 256, false, true, false);
    GlyphCache& kCache = spFont->GetCache();
    const int iBase = kCache.GetAtlas().GetUsed();
    // A new font already holds one cell, the at sign it falls back to.
    EXPECT_EQ(iBase, 1);
    spFont->RegisterString(u"ab");
    spFont->RegisterString(u"ab");
    // The second registration only raises the counts: at sign, a and b make three cells.
    EXPECT_EQ(kCache.GetAtlas().GetUsed(), 3);
    spFont->UnregisterString(u"ab");
    // One of the two registrations is left, so both glyphs must stay.
    EXPECT_EQ(kCache.GetAtlas().GetUsed(), 3);
    // Drops the last use of a and b, and releases the at sign twice although no text registered
    // it; the fallback cell has to survive that.
    spFont->UnregisterString(u"ab@@");
    EXPECT_EQ(kCache.GetAtlas().GetUsed(), 1);
    // Characters without a glyph use the at sign's; control characters share
    // the space.
    EXPECT_EQ(spFont->GetCharWidth(u'z'), spFont->GetCharWidth(u'@'));
    EXPECT_EQ(&kCache.Entry(u'\t'), &kCache.Entry(u' '));
    // Neither a nor b has a cell any more, so both lookups must end at the same rectangle.
    const GlyphRect* pkFirst = spFont->GetGlyphRect(u'a');
    EXPECT_EQ(spFont->GetGlyphRect(u'b'), pkFirst);
}

// Characters on either side of page edges and at both ends of the code
// units keep entries of their own.
TEST(GdiFont, EveryCodeUnitHasItsOwnEntry)
{
    std::unique_ptr<GdiFont> spFont = GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 256, false, true, false);
    GlyphCache& kCache = spFont->GetCache();
    // The pairs 0xff/0x100 and 0xfff/0x1000 are neighbours across multiples of 256 and 4096. The
    // low end is the space and not 0, because control characters share the space's entry.
    const char16_t achUnits[] = {u' ', u'\u00ff', u'\u0100', u'\u0fff', u'\u1000', u'\uffff'};
    for (size_t i = 0; i < std::size(achUnits); ++i) {
        kCache.Entry(achUnits[i]).advance = static_cast<int>(100 + i);
    }
    // Read back in a second pass: if two units shared an entry, the later write would have
    // replaced the earlier value, which a check right after each write would miss.
    for (size_t i = 0; i < std::size(achUnits); ++i) {
        EXPECT_EQ(kCache.Entry(achUnits[i]).advance, static_cast<int>(100 + i)) << i;
    }
}

TEST(GdiFont, FullAtlasFallsBackToTheAtSign)
{
    std::unique_ptr<GdiFont> spFont = GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 64, false, true, false);
    GlyphAtlas& kAtlas = spFont->GetCache().GetAtlas();
    std::u16string kText;
    // The text starts just after the at sign, so it doesn't contain it. The at sign holds one
    // cell, which leaves capacity - 1 for capacity + 5 characters: six of them find no room.
    for (char16_t ch = u'A'; kText.size() < static_cast<size_t>(kAtlas.GetCapacity()) + 5; ++ch)
        kText.push_back(ch);
    spFont->RegisterString(kText.c_str());
    EXPECT_EQ(kAtlas.GetUsed(), kAtlas.GetCapacity());
    const char16_t chLast = kText.back();
    // A character that got no cell keeps no count either, even though its text is registered.
    EXPECT_EQ(spFont->GetCache().Entry(chLast).references, 0);
    EXPECT_EQ(spFont->GetGlyphRect(chLast)->left, spFont->GetGlyphRect(u'@')->left);
}

// An atlas holds only the corner its cells reach until its texture is asked
// for; the square it then gives has every glyph at the same place with the
// same texels as an atlas whose texture was asked for before any glyph came.
TEST(GdiFont, AnAtlasGrownOnDemandGivesTheSameTextureAsAFullOne)
{
    constexpr int kSize = 512;
    std::unique_ptr<GdiFont> spFull = GdiFont::Create("DejaVu Sans", nullptr, 18, 0, kSize, true, true, true);
    std::unique_ptr<GdiFont> spGrown = GdiFont::Create("DejaVu Sans", nullptr, 18, 0, kSize, true, true, true);
    // Asked for before any text is registered, so this atlas has its full square from the start
    // and serves as the reference.
    UITexture* pkFullTexture = spFull->GetTexture();
    GlyphAtlas& kGrown = spGrown->GetCache().GetAtlas();
    const int iCellWidth = spGrown->GetRenderer().GetCellWidth();
    const int iCellHeight = spGrown->GetRenderer().GetCellHeight();
    EXPECT_EQ(kGrown.GetHeldWidth(), iCellWidth) << "the fallback glyph's cell only";
    EXPECT_EQ(kGrown.GetHeldHeight(), iCellHeight) << "the fallback glyph's cell only";
    spGrown->RegisterString(u"AB");
    // At sign, A and B need three cells, yet the held width is four: growth reaches past the
    // immediate need, while one row still suffices.
    EXPECT_EQ(kGrown.GetHeldWidth(), 4 * iCellWidth);
    EXPECT_EQ(kGrown.GetHeldHeight(), iCellHeight);
    // Frees the two cells again, so that both fonts start the long text with just the fallback
    // glyph placed.
    spGrown->UnregisterString(u"AB");
    std::u16string kText;
    for (char16_t ch = u'!'; ch < u'~'; ++ch)
        kText.push_back(ch);
    kText += u"\u00e9\u00df\u0416\u03a9";
    // Both fonts take the same characters in the same order, on which equal cell positions depend.
    for (GdiFont* pkFont : {spFull.get(), spGrown.get()})
        pkFont->RegisterString(kText.c_str());
    const int iLastRow = spGrown->GetCache().EntryFor(u'\u03a9').row;
    // The text must run over several rows and still leave the image short of the full square;
    // otherwise the texture request below would have nothing left to extend.
    ASSERT_GT(iLastRow, 1);
    EXPECT_GE(kGrown.GetHeldHeight(), (iLastRow + 1) * iCellHeight);
    EXPECT_LT(kGrown.GetHeldHeight(), kSize);

    UITexture* pkGrownTexture = spGrown->GetTexture();
    ASSERT_NE(pkGrownTexture, nullptr);
    EXPECT_EQ(pkGrownTexture->GetWidth(), pkFullTexture->GetWidth());
    EXPECT_EQ(pkGrownTexture->GetHeight(), pkFullTexture->GetHeight());
    EXPECT_EQ(kGrown.GetHeldWidth(), kSize);
    EXPECT_EQ(kGrown.GetHeldHeight(), kSize);
    for (char16_t ch : kText) {
        const GlyphRect kFull = *spFull->GetGlyphRect(ch);
        const GlyphRect kGrownRect = *spGrown->GetGlyphRect(ch);
        // Compares the bytes of the floats: the coordinates must be identical, not merely close,
        // although one atlas was smaller when its glyphs were placed.
        EXPECT_EQ(std::memcmp(&kFull, &kGrownRect, sizeof(GlyphRect)), 0) << static_cast<int>(ch);
    }
    // Taken after both textures exist and used again at the end, so the later glyphs have to land
    // in these same pixel buffers.
    NiPixelData* pkFullPixels = spFull->GetCache().GetAtlas().GetImage()->GetPixels();
    NiPixelData* pkGrownPixels = kGrown.GetImage()->GetPixels();
    ASSERT_EQ(pkFullPixels->GetTotalSizeInBytes(), pkGrownPixels->GetTotalSizeInBytes());
    EXPECT_EQ(std::memcmp(pkFullPixels->GetPixels(), pkGrownPixels->GetPixels(), pkFullPixels->GetTotalSizeInBytes()), 0);

    // Glyphs taken after the texture was made land in it as before.
    for (GdiFont* pkFont : {spFull.get(), spGrown.get()})
        pkFont->RegisterString(u"\u0411\u0414\u042f");
    EXPECT_EQ(std::memcmp(pkFullPixels->GetPixels(), pkGrownPixels->GetPixels(), pkFullPixels->GetTotalSizeInBytes()), 0);
}

TEST(GdiFont, ShadowWidensGlyphsAndCells)
{
    std::unique_ptr<GdiFont> spPlain = GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 256, false, true, false);
    std::unique_ptr<GdiFont> spShadow = GdiFont::Create("DejaVu Sans", nullptr, 14, 0, 256, false, true, true);
    spPlain->RegisterString(u"W");
    spShadow->RegisterString(u"W");
    // The last argument of Create turns the shadow on; it adds two pixels to the glyph's width and
    // to the font's height.
    EXPECT_EQ(spShadow->GetGlyphSize(u'W')->width, spPlain->GetGlyphSize(u'W')->width + 2);
    EXPECT_EQ(spShadow->GetHeight(), spPlain->GetHeight() + 2);
    // The rendered cell holds opaque white glyph pixels and clear ones.
    GdiGlyphRenderer& kRenderer = spPlain->GetRenderer();
    ObjectRef<UIImageElement> spCell =
        new UIImageElement(NiPixelLayout::LAYOUT_RGBA, kRenderer.GetCellWidth(), kRenderer.GetCellHeight());
    kRenderer.Render(u'W', *spCell, 0, 0);
    int iOpaque = 0;
    for (int y = 0; y < kRenderer.GetCellHeight(); ++y)
        for (int x = 0; x < kRenderer.GetCellWidth(); ++x)
            iOpaque += spCell->PixelAt(x, y)[3] == 255;
    EXPECT_GT(iOpaque, 10);
}

// Every pixel of a cell rendered into an image with other pixels around
// it, and of its cell in the atlas, is the glyph's coverage in white over
// its shadow's grey, opaque where either reaches and clear elsewhere; the
// pixels around the cell stay as they were.
TEST(GdiFont, CellsHoldTheGlyphOverItsShadowPixelForPixel)
{
    std::unique_ptr<GdiFont> spFont = GdiFont::Create("DejaVu Sans", nullptr, 23, 0, 256, false, true, true);
    GdiGlyphRenderer& kRenderer = spFont->GetRenderer();
    const int iWidth = kRenderer.GetCellWidth();
    const int iHeight = kRenderer.GetCellHeight();
    // Opened with the same height and switches as the font, this face gives the expected coverage
    // without going through the renderer under test.
    std::unique_ptr<GlyphFace> spFace = GlyphFace::Open("DejaVu Sans", 23, false, true);
    ASSERT_NE(spFace, nullptr);
    const int iShadow = GdiGlyphRenderer::kShadowOffset;
    // Wide, descending, left-overhanging, round and Cyrillic glyphs, and a
    // character the face lacks.
    constexpr char16_t kChars[] = u"Wgj@f\u0416\uE000";
    spFont->RegisterString(kChars);
    constexpr int kAround = 3;
    constexpr std::uint8_t kMark = 0x5a;
    for (const char16_t* pch = kChars; *pch; ++pch) {
        const char16_t ch = *pch;
        ObjectRef<UIImageElement> spImage =
            new UIImageElement(NiPixelLayout::LAYOUT_RGBA, iWidth + 2 * kAround, iHeight + 2 * kAround);
        NiPixelData* pkImagePixels = spImage->GetPixels();
        // The mark differs from every expected clear pixel (0, 0, 0, 0), so the renderer must
        // write the empty part of the cell too, not just the ink.
        std::memset(pkImagePixels->GetPixels(), kMark, pkImagePixels->GetTotalSizeInBytes());
        std::vector<std::uint8_t> kText(static_cast<size_t>(iWidth) * iHeight);
        std::vector<std::uint8_t> kShadow(kText.size());
        spFace->Render(ch, kText.data(), iWidth, iHeight, iWidth, 0, 0);
        // The shadow is the same glyph drawn again, shifted right and down by the shadow offset.
        spFace->Render(ch, kShadow.data(), iWidth, iHeight, iWidth, iShadow, iShadow);
        kRenderer.Render(ch, *spImage, kAround, kAround);
        const GlyphEntry& kEntry = spFont->GetCache().EntryFor(ch);
        UIImageElement* pkAtlas = spFont->GetCache().GetAtlas().GetImage();
        int iMismatches = 0;
        for (int y = 0; y < iHeight; ++y)
            for (int x = 0; x < iWidth; ++x) {
                const size_t i = static_cast<size_t>(y) * iWidth + x;
                // The glyph's own coverage wins, then the shadow's fixed grey: coverage 200 gives
                // 200, 200, 200, 255; no coverage over a shadow of 90 gives 4, 4, 4, 255; neither
                // gives four zeros. Alpha is 255 even for faint coverage.
                const std::uint8_t ucGrey = kText[i] ? kText[i] : kShadow[i] ? 4 : 0;
                const std::uint8_t aucExpected[4] = {ucGrey, ucGrey, ucGrey, static_cast<std::uint8_t>(ucGrey ? 255 : 0)};
                const std::uint8_t* pucCell = spImage->PixelAt(kAround + x, kAround + y);
                const std::uint8_t* pucAtlas =
                    pkAtlas->PixelAt(kEntry.column * iWidth + x, kEntry.row * iHeight + y);
                iMismatches += std::memcmp(pucCell, aucExpected, 4) != 0;
                iMismatches += std::memcmp(pucAtlas, aucExpected, 4) != 0;
            }
        int iTouched = 0;
        for (int y = 0; y < iHeight + 2 * kAround; ++y)
            for (int x = 0; x < iWidth + 2 * kAround; ++x) {
                // Looks just at the border of three pixels around the cell, where a glyph or
                // shadow running over its cell would show.
                const bool bInCell = x >= kAround && x < kAround + iWidth && y >= kAround && y < kAround + iHeight;
                const std::uint8_t* pucPixel = spImage->PixelAt(x, y);
                iTouched += !bInCell && (pucPixel[0] != kMark || pucPixel[3] != kMark);
            }
        EXPECT_EQ(iMismatches, 0) << static_cast<int>(ch);
        EXPECT_EQ(iTouched, 0) << static_cast<int>(ch);
    }
}

TEST(GlyphFace, UnknownFamiliesUseTheDefaultFace)
{
    // An unknown name and a null one both lead to the regular default file; for bold the test asks
    // only that the file name says so.
    EXPECT_EQ(GlyphFace::FileForFamily("No Such Family 1234", false), kDejaVu);
    EXPECT_EQ(GlyphFace::FileForFamily(nullptr, false), kDejaVu);
    EXPECT_NE(GlyphFace::FileForFamily("DejaVu Sans", true).find("Bold"), std::string::npos);
}

}  // namespace
