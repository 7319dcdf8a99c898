/*
 * Tests the reader that finds glyph positions in a font image by scanning marker runs, and the
 * overhead text that draws from its first record. FontImage paints an image with known runs and
 * remembers where it put them; a record is built from its texture and must report the same places.
 * Records are shared and reached by number, and critical log lines go to a global list, so the
 * fixture resets both around a test. The last test builds real font images with the content tool
 * and compares them with FreeType's metrics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/render/texture/ni_texture_prefs.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "game/world/log_hooks.h"
#include "tests/support/python_runner.h"
#include "tests/ui/framework/support/template_folder.h"
#include "ui/framework/fonts/overhead_glyphs.h"
#include "ui/framework/text/font.h"
#include "ui/framework/text/tex_font_info.h"

namespace {

// All bytes are 0xFF, so the first three or four of them make a full pixel in the 24-bit and the
// 32-bit layout alike.
constexpr uint32_t kOpaque = 0xFFFFFFFFu;

std::vector<std::string> g_kCritical;

// Stands in for the critical log writer, so tests can compare the exact messages and their order.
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
    // With n = 3 the first marker row is 5 and the glyph area above it starts at row 2. Character
    // 32 has a run of 1 + 32 % 3 = 3 pixels from column 1, so it is noted as left 1, top 2,
    // advance 4, and the next run starts at column 6. In a low image the characters that find no
    // band stay at zero, and lastPlaced tells where it stopped.
    FontImage(int iWidth, int iHeight, int n, const NiPixelLayout& kLayout = NiPixelLayout::RGBA32)
        : width(iWidth), height(iHeight), pixels(new NiPixelData(iWidth, iHeight, kLayout, 1)), placed(256)
    {
        for (int x = 0; x < n; ++x)
            Set(x, 0);
        int r = n + 2;
        int x = 1;
        for (int c = 32; c <= 255 && r < iHeight; ++c) {
            const int iRun = 1 + c % 3;
            // Moves to the next band unless a clear pixel is left after the run, because a run
            // that reaches the right edge has no end to find.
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
        // Copies just as many bytes as the layout's pixel has; a fixed four would spill into the
        // next pixel of a 24-bit image.
        const uint32_t uiBytes = pixels->GetPixelLayout().GetBitsPerPixel() / 8;
        std::memcpy(pixels->PixelAt(x, y), &kOpaque, uiBytes);
    }

    NiSourceTexture* Texture() const
    {
        // Precaching is a setting shared by all source textures, so it is switched off for this
        // one creation and then put back as it was.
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

// Catches critical messages during a test. Since the list outlives a test, it is cleared first;
// afterwards the writers are removed and the shared records and the overhead font released, so no
// state reaches the next test.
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
    // Guards the setup: the image has to be high enough for all characters, or the comparisons
    // below would run against empty places.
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
    // Texture coordinates are pixels divided by the image size of 64 by 100. 'b' is 98 and has a
    // run of 1 + 98 % 3 = 3, so its advance is 4 and its right edge lies 3 pixels from the left:
    // the gap pixel is left out.
    const GlyphRect kRect = kFont.GetGlyphRect(u'b');
    EXPECT_FLOAT_EQ(kRect.left, kImage.placed['b'].left / 64.0f);
    EXPECT_FLOAT_EQ(kRect.top, kImage.placed['b'].top / 100.0f);
    EXPECT_FLOAT_EQ(kRect.right, (kImage.placed['b'].left + kImage.placed['b'].advance - 1) / 64.0f);
    EXPECT_FLOAT_EQ(kRect.bottom, (kImage.placed['b'].top + 2) / 100.0f);

    // Start values that no measurement gives, so the results must have been written by the call.
    int iHeight = -1;
    int iWidth = -1;
    TexFontInfo::MeasureText(0, u"ab", iHeight, iWidth);
    EXPECT_EQ(iHeight, 3);
    // 'a' has a run of 2 and 'b' one of 3; with one gap pixel each that makes 3 + 4 = 7.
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
    EXPECT_FALSE(kGlyphs.HasAlphaInk()) << "the simple glyph fonts draw light on black";

    kGlyphs.SetFont(OverheadGlyphs::MODE_BITMAP, std::make_unique<Font>());
    EXPECT_TRUE(kGlyphs.HasAlphaInk()) << "the bitmap font's ink is in alpha";
    // Goes back to record 0 before it is unloaded, so that the last check sees the overhead height
    // follow the record down to 0.
    kGlyphs.SetFont(OverheadGlyphs::MODE_CLASSIC, nullptr);
    // Empties the records in place: the reference kFont stays usable and now answers as invalid
    // and without a texture.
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
    // The scan must fail at the character right after the last one that fitted, and the message
    // names it both as a number and as a character.
    const std::string kStart = "Error in TexFontInfo: couldn't find start of char: " +
                               std::to_string(kShort.lastPlaced + 1) + " (" +
                               std::string(1, static_cast<char>(kShort.lastPlaced + 1)) + ")\n";
    TexFontInfo::Get(2).Build(kShort.Texture());
    EXPECT_FALSE(TexFontInfo::Get(2).IsValid());

    FontImage kEdge(8, 6, 3);
    // Inks the only marker row from edge to edge, so the run of character 32 starts but never
    // ends.
    for (int x = 0; x < 8; ++x)
        kEdge.Set(x, 5);
    TexFontInfo::Get(3).Build(kEdge.Texture());
    EXPECT_FALSE(TexFontInfo::Get(3).IsValid());
    // The lines stand in the order of the two builds; the one about a missing end has no leading
    // error text.
    EXPECT_EQ(g_kCritical, (std::vector<std::string>{kStart, "- couldn't find end of char: 32 ( )\n"}));

    int iHeight = -1;
    int iWidth = -1;
    TexFontInfo::MeasureText(2, u"ab", iHeight, iWidth);
    EXPECT_EQ(iHeight, 0);
    EXPECT_EQ(iWidth, 0);
}

TEST_F(TexFontFixture, TwentyFourBitImagesAndMissingFilesStayInvalidQuietly)
{
    // Same picture as in the first test but with three bytes per pixel, so it is the layout alone
    // that makes the record invalid.
    const FontImage kImage(64, 100, 3, NiPixelLayout::RGB24);
    TexFontInfo::Get(4).Build(kImage.Texture());
    EXPECT_FALSE(TexFontInfo::Get(4).IsValid());
    TexFontInfo::LoadAll();
    for (int i = 0; i < TexFontInfo::kCount; ++i)
        EXPECT_FALSE(TexFontInfo::Get(i).IsValid()) << i;
    // A wrong layout or an absent file must not log anything critical, unlike a scan that breaks
    // off.
    EXPECT_TRUE(g_kCritical.empty());
}

TEST_F(TexFontFixture, DemoFontsScanToTheirFaceMetrics)
{
    TemplateFolder kFolder;
    const CommandOutput kBuilt =
        CaptureCommand(std::string("cd ") + GAME_SOURCE_DIR + " && /usr/bin/python3 tools/content --out " +
                       kFolder.Path("install") + " tools/content/areas/overhead_fonts.toml");
    // Stops before the working directory is changed, so a failed build can't leave the process in
    // another folder.
    ASSERT_TRUE(kBuilt.Succeeded());
    const std::filesystem::path kWorking = std::filesystem::current_path();
    // The fonts are looked up relative to the working directory, hence the switch to the built
    // install folder and back; the image loader is needed only while they load.
    std::filesystem::current_path(kFolder.Path("install"));
    NiImageLoader::SetCurrent(new NiImageConverter);
    TexFontInfo::LoadAll();
    NiImageLoader::ReleaseCurrent();
    std::filesystem::current_path(kWorking);

    FT_Library pkLibrary = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&pkLibrary), 0);
    FT_Face pkFace = nullptr;
    ASSERT_EQ(FT_New_Face(pkLibrary, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, &pkFace), 0);
    // Font 0 is 14 pixels, font 9 24 pixels.
    for (const auto& [iFont, iSize] : {std::pair{0, 14}, std::pair{9, 24}}) {
        const TexFontInfo& kFont = TexFontInfo::Get(iFont);
        ASSERT_TRUE(kFont.IsValid()) << iFont;
        FT_Set_Pixel_Sizes(pkFace, 0, static_cast<FT_UInt>(iSize));
        // The metrics are in 64ths of a pixel and the descender is negative, so it is negated
        // first. Both divisions cut off the fraction, which the tolerance of one pixel below
        // allows for.
        const int iAscent = static_cast<int>(pkFace->size->metrics.ascender / 64);
        const int iDescent = static_cast<int>(-pkFace->size->metrics.descender / 64);
        EXPECT_NEAR(kFont.GetHeight(), iAscent + iDescent, 1) << iFont;
        for (char32_t ch : std::u32string(U"AWim.!~\u00e9\u00ff0Q ")) {
            ASSERT_EQ(FT_Load_Char(pkFace, ch, FT_LOAD_DEFAULT), 0);
            // The linear advance is a 16.16 fixed-point number, so 655360 means 10 pixels and the
            // font should report 11, give or take one. The lower bound of 1 is there because even
            // the narrowest glyph needs a run of one pixel to be found.
            const int iAdvance = std::max(1, static_cast<int>(std::lround(pkFace->glyph->linearHoriAdvance / 65536.0)));
            // The run is the advance; the reader adds the pixel between glyphs.
            EXPECT_NEAR(kFont.GetAdvance(static_cast<char16_t>(ch)), iAdvance + 1, 1) << iFont << " " << static_cast<int>(ch);
        }
    }
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    EXPECT_TRUE(g_kCritical.empty());
}

}  // namespace
