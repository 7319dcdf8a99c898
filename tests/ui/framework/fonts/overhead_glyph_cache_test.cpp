/*
 * Creates name tags under two double-byte code pages and follows, through the reference counts of
 * the one glyph cache they share, how Create takes glyphs and how Reset, a second Create and
 * destruction return them. The code page and the multibyte flag are globals, so the fixture saves
 * both and restores them afterwards. Within a test the code page is set first, then the font mode,
 * and only then are tags created.
 */
#include <gtest/gtest.h>

#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "util/text/code_page.h"
#include "ui/framework/fonts/name_tag.h"
#include "ui/framework/fonts/overhead_glyphs.h"
#include "ui/framework/text/gdi_font.h"

namespace {

// Name tags in the multibyte text mode: their lines, converted from the
// configured code page, hold glyphs of the shared glyph cache.
struct GlyphCacheFixture : ::testing::Test {
    GlyphCacheFixture() : m_iCodePage(CodePage), m_uiMultibyte(MultibyteEnabled) { MultibyteEnabled = 1; }
    ~GlyphCacheFixture() override
    {
        // The font is released while the test's own code page and flag still hold; the saved
        // values return after that.
        ReleaseOverheadFont();
        CodePage = m_iCodePage;
        MultibyteEnabled = m_uiMultibyte;
    }

    static int References(char16_t wChar)
    {
        // Call this only while a tag holds a share: once the last one is gone GetGlyphCache() is
        // null.
        return OverheadGlyphs::Get().GetGlyphCache()->GetCache().Entry(wChar).references;
    }

    int m_iCodePage;
    std::uint8_t m_uiMultibyte;
};

TEST_F(GlyphCacheFixture, TagsShareTheCacheAndGiveBackTheirGlyphs)
{
    struct Case {
        int codePage;
        const char* name;
        char16_t first, second;
        // A trail byte that is also a character of its own.
        char16_t notRegistered;
    };
    // "\xc7\xd1\xb1\xdb" is U+D55C U+AE00 in code page 949; "\x93\xfa\x96{"
    // is U+65E5 U+672C in code page 932, whose last trail byte is "{".
    const Case kCases[] = {
        {949, "\xc7\xd1\xb1\xdb", u'\uD55C', u'\uAE00', u'\u00C7'},
        {932, "\x93\xfa\x96{", u'\u65E5', u'\u672C', u'{'},
    };
    OverheadGlyphs& kGlyphs = OverheadGlyphs::Get();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.codePage);
        CodePage = c.codePage;
        SetOverheadFontMode(false, true);
        EXPECT_TRUE(kGlyphs.UsesGlyphCache());
        {
            NameTag kFirst;
            NameTag kSecond;
            kFirst.Create(c.name, nullptr, nullptr, 0, 0, 1.0f, 1.0f, 1.0f);
            kSecond.Create(c.name, "A", nullptr, 0, 0, 1.0f, 1.0f, 1.0f);
            // Shares count tags, references count characters: both tags hold the name, so its
            // glyphs stand at 2, while "A" is in kSecond alone.
            EXPECT_EQ(kGlyphs.GetGlyphCacheShares(), 2);
            EXPECT_EQ(References(c.first), 2);
            EXPECT_EQ(References(c.second), 2);
            EXPECT_EQ(References(u'A'), 1);
            // Zero shows that the bytes were converted in pairs: taken singly, 0xC7 would have
            // registered U+00C7 and 0x7B would have registered "{".
            EXPECT_EQ(References(c.notRegistered), 0);
            // Two characters of the cache's own advances, centred.
            ASSERT_NE(kFirst.GetGeometry(), nullptr);
            const NiGeometryData* pkData = kFirst.GetGeometry()->GetModelData();
            // Four vertices for each of the two glyphs.
            ASSERT_EQ(pkData->GetVertexCount(), 8);
            GdiFont& kCache = *kGlyphs.GetGlyphCache();
            const int iFirst = kCache.GetCharWidth(c.first);
            const int iWidth = iFirst + kCache.GetCharWidth(c.second);
            EXPECT_GT(iFirst, 0);
            // Vertex 0 is on the first glyph's left edge and vertex 2 on its right. With advances
            // of 12 and 12 they would lie at -12 and 0.
            EXPECT_FLOAT_EQ(pkData->GetVertices()[0].x, -iWidth * 0.5f);
            EXPECT_FLOAT_EQ(pkData->GetVertices()[2].x, -iWidth * 0.5f + iFirst);
            EXPECT_FLOAT_EQ(pkData->GetVertices()[0].y, static_cast<float>(kGlyphs.GetFontHeight()));

            kFirst.Reset();
            EXPECT_EQ(kGlyphs.GetGlyphCacheShares(), 1);
            EXPECT_EQ(References(c.first), 1);
            // Creating again gives back the previous lines first.
            kSecond.Create(c.name, nullptr, nullptr, 0, 0, 1.0f, 1.0f, 1.0f);
            // The old share went back before the new one was taken, so the count stays at 1 and
            // "A", absent from the new lines, drops to 0.
            EXPECT_EQ(kGlyphs.GetGlyphCacheShares(), 1);
            EXPECT_EQ(References(u'A'), 0);
        }
        // Leaving the scope destroyed both tags; kFirst was already reset, so kSecond gave back
        // the last share.
        EXPECT_EQ(kGlyphs.GetGlyphCacheShares(), 0);
        EXPECT_EQ(kGlyphs.GetGlyphCache(), nullptr) << "the last share destroys the cache";
        ReleaseOverheadFont();
    }
}

TEST_F(GlyphCacheFixture, WithoutTheMultibyteModeTagsTakeNoShare)
{
    // MultibyteEnabled is still 1 from the fixture, so it is these arguments that keep the tag off
    // the cache.
    SetOverheadFontMode(true, false);
    NameTag kTag;
    kTag.Create("Aldar", nullptr, nullptr, 0, 0, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(OverheadGlyphs::Get().UsesGlyphCache());
    EXPECT_EQ(OverheadGlyphs::Get().GetGlyphCacheShares(), 0);
    EXPECT_EQ(OverheadGlyphs::Get().GetGlyphCache(), nullptr);
}

}  // namespace
