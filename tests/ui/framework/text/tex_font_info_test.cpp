#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "game/world/log_hooks.h"
#include "ui/framework/fonts/overhead_glyphs.h"
#include "ui/framework/text/tex_font_info.h"

namespace {

constexpr uint32_t kOpaque = 0xFFFFFFFFu;

std::vector<std::string> g_kCritical;

void NoteCritical(const char* pcLine) { g_kCritical.emplace_back(pcLine); }

// Where the image maker put a character's run.
struct Placed {
    int left = 0;
    int top = 0;
    int advance = 0;
};

// A simple glyph font image: a height run of n pixels in row 0, then marker
// bands n + 2 rows apart whose runs (1 to 3 pixels, 2 apart, never touching
// the right edge) stand for the characters 32 to 255.
struct FontImage {
    FontImage(int iWidth, int iHeight, int n, const NiPixelLayout& kLayout = NiPixelLayout::RGBA32)
        : width(iWidth), height(iHeight), pixels(new NiPixelData(iWidth, iHeight, kLayout, 1)), placed(256)
    {
        for (int x = 0; x < n; ++x)
            Set(x, 0);
        int r = n + 2;
        int x = 1;
        for (int c = 32; c <= 255 && r < iHeight; ++c) {
            const int iRun = 1 + c % 3;
            if (x + iRun + 1 > iWidth) {
                r += n + 2;
                x = 1;
                if (r >= iHeight)
                    break;
            }
            for (int i = 0; i < iRun; ++i)
                Set(x + i, r);
            placed[c] = Placed{x, r - n, iRun + 1};
            lastPlaced = c;
            x += iRun + 2;
        }
    }

    void Set(int x, int y)
    {
        const uint32_t uiBytes = pixels->GetPixelLayout().GetBitsPerPixel() / 8;
        std::memcpy(pixels->PixelAt(x, y), &kOpaque, uiBytes);
    }

    NiSourceTexture* Texture() const
    {
        const bool bPrecache = NiSourceTexture::GetPrecache();
        NiSourceTexture::SetPrecache(false);
        NiSourceTexture* pkTexture = NiSourceTexture::CreateFromPixels(pixels, NiTexturePrefs{});
        NiSourceTexture::SetPrecache(bPrecache);
        return pkTexture;
    }

    int width;
    int height;
    NiPixelData* pixels;
    std::vector<Placed> placed;
    int lastPlaced = 0;
};

struct TexFontFixture : ::testing::Test {
    TexFontFixture()
    {
        g_kCritical.clear();
        SetWorldLogWriters(nullptr, NoteCritical);
    }
    ~TexFontFixture() override
    {
        SetWorldLogWriters(nullptr, nullptr);
        TexFontInfo::UnloadAll();
        ReleaseOverheadFont();
    }
};

TEST_F(TexFontFixture, ScansTheBandsIntoPositionsAndAdvances)
{
    const FontImage kImage(64, 100, 3);
    ASSERT_EQ(kImage.lastPlaced, 255);
    TexFontInfo& kFont = TexFontInfo::Get(0);
    kFont.Build(kImage.Texture());
    ASSERT_TRUE(kFont.IsValid());
    EXPECT_EQ(kFont.GetHeight(), 3);
    for (int c : {32, 33, 65, 97, 98, 200, 255}) {
        const auto ch = static_cast<char16_t>(c);
        EXPECT_EQ(kFont.GetLeft(ch), kImage.placed[c].left) << c;
        EXPECT_EQ(kFont.GetTop(ch), kImage.placed[c].top) << c;
        EXPECT_EQ(kFont.GetAdvance(ch), kImage.placed[c].advance) << c;
    }
    // Codes above 255 use their low byte; codes below 32 stay empty.
    EXPECT_EQ(kFont.GetAdvance(u'\u0141'), kImage.placed[0x41].advance);
    EXPECT_EQ(kFont.GetAdvance(u'\t'), 0);
    const GlyphRect kRect = kFont.GetGlyphRect(u'b');
    EXPECT_FLOAT_EQ(kRect.left, kImage.placed['b'].left / 64.0f);
    EXPECT_FLOAT_EQ(kRect.top, kImage.placed['b'].top / 100.0f);
    EXPECT_FLOAT_EQ(kRect.right, (kImage.placed['b'].left + kImage.placed['b'].advance - 1) / 64.0f);
    EXPECT_FLOAT_EQ(kRect.bottom, (kImage.placed['b'].top + 2) / 100.0f);

    int iHeight = -1;
    int iWidth = -1;
    TexFontInfo::MeasureText(0, u"ab", iHeight, iWidth);
    EXPECT_EQ(iHeight, 3);
    EXPECT_EQ(iWidth, kImage.placed['a'].advance + kImage.placed['b'].advance);
    TexFontInfo::MeasureText(0, nullptr, iHeight, iWidth);
    EXPECT_EQ(iHeight, 0);
    EXPECT_EQ(iWidth, 0);
    TexFontInfo::MeasureText(1, u"ab", iHeight, iWidth);
    EXPECT_EQ(iWidth, 0) << "record 1 was never loaded";
    EXPECT_TRUE(g_kCritical.empty());

    // The classic overhead mode draws from record 0.
    OverheadGlyphs& kGlyphs = OverheadGlyphs::Get();
    kGlyphs.SetFont(OverheadGlyphs::MODE_CLASSIC, nullptr);
    EXPECT_EQ(kGlyphs.GetFontHeight(), 3);
    EXPECT_EQ(kGlyphs.MeasureLine(u"ab"), kImage.placed['a'].advance + kImage.placed['b'].advance);
    EXPECT_EQ(kGlyphs.GetAdvance(u'a'), kImage.placed['a'].advance);
    EXPECT_EQ(kGlyphs.GetBaseTexture(), kFont.GetTexture());

    TexFontInfo::UnloadAll();
    EXPECT_FALSE(kFont.IsValid());
    EXPECT_EQ(kFont.GetTexture(), nullptr);
    EXPECT_EQ(kGlyphs.GetFontHeight(), 0);
}

TEST_F(TexFontFixture, BandsRunningOutLeaveTheRecordInvalidWithItsMessage)
{
    struct Case {
        int width;
        int height;
        bool touchEdge;
        std::string message;
    };
    // 64 by 30: the bands at rows 5 to 25 hold characters up to the one the
    // maker placed last; the next one finds no start. 8 by 6: the first
    // run reaches the right edge in the only band.
    const FontImage kShort(64, 30, 3);
    const std::string kStart = "Error in TexFontInfo: couldn't find start of char: " +
                               std::to_string(kShort.lastPlaced + 1) + " (" +
                               std::string(1, static_cast<char>(kShort.lastPlaced + 1)) + ")\n";
    TexFontInfo::Get(2).Build(kShort.Texture());
    EXPECT_FALSE(TexFontInfo::Get(2).IsValid());

    FontImage kEdge(8, 6, 3);
    for (int x = 0; x < 8; ++x)
        kEdge.Set(x, 5);
    TexFontInfo::Get(3).Build(kEdge.Texture());
    EXPECT_FALSE(TexFontInfo::Get(3).IsValid());
    EXPECT_EQ(g_kCritical, (std::vector<std::string>{kStart, "- couldn't find end of char: 32 ( )\n"}));

    int iHeight = -1;
    int iWidth = -1;
    TexFontInfo::MeasureText(2, u"ab", iHeight, iWidth);
    EXPECT_EQ(iHeight, 0);
    EXPECT_EQ(iWidth, 0);
}

TEST_F(TexFontFixture, TwentyFourBitImagesAndMissingFilesStayInvalidQuietly)
{
    const FontImage kImage(64, 100, 3, NiPixelLayout::RGB24);
    TexFontInfo::Get(4).Build(kImage.Texture());
    EXPECT_FALSE(TexFontInfo::Get(4).IsValid());
    TexFontInfo::LoadAll();
    for (int i = 0; i < TexFontInfo::kCount; ++i)
        EXPECT_FALSE(TexFontInfo::Get(i).IsValid()) << i;
    EXPECT_TRUE(g_kCritical.empty());
}

}  // namespace
