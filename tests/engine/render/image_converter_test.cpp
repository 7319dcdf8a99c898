/*
 * Pins down how NiImageConverter changes pixel data from one layout to another, builds mipmap
 * chains and bump maps, scales alpha, picks layouts for numbered platforms and joins level files.
 * Tests mostly build a tiny image byte by byte with MakeImage, pass it through a converter call
 * and compare the raw result bytes, read back by Bytes, with figures worked out by hand.
 * Palettized cases share one two-entry palette, so an expected colour tells which index was looked
 * up. The level-file test instead needs ImageMagick, through ImageFolder, to write its inputs. The
 * fixture gives each test its own converter, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "tests/engine/render/image_fixture.h"

namespace {

using L = NiPixelLayout;
using P = NiTexturePrefs;

const L kRgb565(0xF800, 0x07E0, 0x001F, 0, 16);
// The masks apply to a pixel read as a little-endian number, so red in the third byte from the
// bottom means the bytes lie in memory as blue, green, red. That is why RGB bytes 1, 2, 3 are
// expected back as 3, 2, 1.
const L kBgr24(0x00FF0000, 0x0000FF00, 0x000000FF, 0, 24);
// Red keeps the lowest byte but green and blue trade places, giving the memory order red, blue,
// green. It is neither plain RGB nor its reverse, and the tests expect the converter to refuse it.
const L kOddGreen24(0x000000FF, 0x00FF0000, 0x0000FF00, 0, 24);
// In memory this is blue, green, red, alpha.
const L kArgb32(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 32);

// The bytes are copied from the start of level 0 with no length check, so kBytes must not be
// longer than the pixel data. A shorter or empty list leaves the remaining bytes as the
// constructor left them, which suits cases that are refused for their layout alone.
ObjectRef<NiPixelData> MakeImage(uint32_t uiWidth, uint32_t uiHeight, const L& kLayout,
                                 const std::vector<uint8_t>& kBytes, uint32_t uiLevels = 1)
{
    ObjectRef<NiPixelData> spData = new NiPixelData(uiWidth, uiHeight, kLayout, uiLevels);
    std::copy(kBytes.begin(), kBytes.end(), spData->GetPixels());
    return spData;
}

std::vector<uint8_t> Bytes(const NiPixelData& kData, uint32_t uiLevel = 0)
{
    return std::vector<uint8_t>(kData.GetPixels(uiLevel), kData.GetPixels(uiLevel) + kData.GetSizeInBytes(uiLevel));
}

// Entry 0 is 10, 20, 30 with alpha 40 and entry 1 is 250, 251, 252 with alpha 7. Neither alpha is
// 255, so a result shows whether alpha came from the palette or was filled in as opaque.
NiPalette* TwoColorPalette(bool bAlpha)
{
    NiPalette::Entry akEntries[2] = {{10, 20, 30, 40}, {250, 251, 252, 7}};
    return new NiPalette(bAlpha, 2, akEntries);
}

class ImageConverterTest : public ::testing::Test {
protected:
    ObjectRef<NiImageConverter> m_spConverter = new NiImageConverter;
};

// Walks the linked list of readers through m_pkNext and compares it with the fixed order of
// extensions, so both a missing reader and a changed order fail.
TEST_F(ImageConverterTest, ReadersAreTriedNifFirst)
{
    EXPECT_EQ(m_spConverter->GetReaderCount(), 5u);
    const char* const apcExtensions[] = {".nif", ".tga", ".sgi", ".dds", ".bmp"};
    NiImageReader* pkReader = m_spConverter->GetReaders();
    for (const char* pcExtension : apcExtensions) {
        // This has to be an assertion that ends the test, because the next lines dereference the
        // reader.
        ASSERT_NE(pkReader, nullptr);
        EXPECT_TRUE(pkReader->CanRead(pcExtension)) << pcExtension;
        pkReader = pkReader->m_pkNext;
    }
    // After five steps the list must be at its end, which ties its length to GetReaderCount.
    EXPECT_EQ(pkReader, nullptr);
}

// Asks only CanConvert and converts nothing. Its answer is narrower than what ConvertInto does:
// 5-6-5 to RGBA 32 is false here, while the next test has ConvertInto perform that very
// conversion.
TEST_F(ImageConverterTest, WhichConversionsExist)
{
    struct Case {
        const L* pkFrom;
        const L* pkTo;
        bool bExpected;
    };
    // Pairs that differ in one respect sit close together to mark the limits. Dropping palette
    // alpha at the same index size is allowed (PALALPHA8 to PAL8), but changing the index size is
    // not (PAL4 to PAL8). RGB 24 may become its byte reverse, while RGBA 32 may not become the
    // layout with green and blue exchanged.
    const Case akCases[] = {
        {&L::RGB24, &L::RGB24, true},         {&L::PAL4, &kRgb565, false},
        {&L::PAL8, &kRgb565, true},           {&L::PAL4, &L::RGBA32, true},
        {&L::PAL4, &L::PALALPHA4, true},      {&L::PAL4, &L::PAL8, false},
        {&L::PALALPHA8, &L::PAL8, true},      {&L::RGB24, &L::DXT1, false},
        {&L::RGB24, &kBgr24, true},           {&L::RGBA32, &kOddGreen24, false},
        {&L::DXT1, &L::RGBA32, true},         {&L::DXT5, &L::BUMPLUMA32, true},
        {&L::BUMP16, &L::RGBA32, false},      {&L::BUMP16, &L::BUMPLUMA32, true},
        {&L::RGBA16_1555, &L::BGRA16_1555, true}, {&L::RGBA16_1555, &kRgb565, false},
        {&kRgb565, &L::RGBA32, false},        {&L::PLANAR24, &L::RGB24, false},
    };
    for (const Case& kCase : akCases)
        EXPECT_EQ(m_spConverter->CanConvert(*kCase.pkFrom, *kCase.pkTo), kCase.bExpected)
            << kCase.pkFrom->GetDesc1() << " to " << kCase.pkTo->GetDesc1();
}

// Narrowing a channel drops its low bits and widening shifts left, filling with zeros. White in
// 5-6-5 therefore becomes 31 << 3 = 248, 63 << 2 = 252 and 248, not 255. Where the source has no
// alpha, the expected alpha is 255.
TEST_F(ImageConverterTest, ConversionsKeepTopBitsAndWidenWithoutReplication)
{
    struct Case {
        const char* pcName;
        ObjectRef<NiPixelData> spSource;
        const L* pkTo;
        std::vector<uint8_t> kExpected;
    };
    // Index 1 comes before index 0, so the output must start with 250, 251, 252. A converter that
    // ignored the indices and copied entries in order would fail.
    ObjectRef<NiPixelData> spPal8 = MakeImage(2, 1, L::PAL8, {1, 0});
    spPal8->SetPalette(TwoColorPalette(false));
    ObjectRef<NiPixelData> spPalAlpha8 = MakeImage(2, 1, L::PALALPHA8, {1, 0});
    spPalAlpha8->SetPalette(TwoColorPalette(true));
    // Three 4-bit pixels are given one byte: the high nibble 1 is the first pixel and the low
    // nibble 0 the second. The third pixel is expected as 0, 0, 0 rather than as entry 0, which
    // would be 10, 20, 30.
    ObjectRef<NiPixelData> spPal4 = MakeImage(3, 1, L::PAL4, {0x10});
    spPal4->SetPalette(TwoColorPalette(false));
    // Red 0x12 gives 2, green 0x34 gives 13 and blue 0x56 gives 10, which pack to 0x11AA. The
    // expected bytes are then 0xAA, 0x11, low byte first.
    const uint16_t usRgb = (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | 0x56 >> 3;
    // In the reversed 1-5-5-5 case the source reads as 0x801F. The low five bits move up to bits
    // 10 to 14 and the alpha bit stays at the top, giving 0xFC00, stored as 0x00, 0xFC.
    const Case akCases[] = {
        {"RGB 24 to 5-6-5", MakeImage(1, 1, L::RGB24, {0x12, 0x34, 0x56}), &kRgb565,
         {uint8_t(usRgb), uint8_t(usRgb >> 8)}},
        {"white 5-6-5 to RGBA 32", MakeImage(1, 1, kRgb565, {0xFF, 0xFF}), &L::RGBA32, {248, 252, 248, 255}},
        {"palettized 8 to RGBA 32", spPal8, &L::RGBA32, {250, 251, 252, 255, 10, 20, 30, 255}},
        {"palettized-alpha 8 to RGBA 32", spPalAlpha8, &L::RGBA32, {250, 251, 252, 7, 10, 20, 30, 40}},
        {"palettized 8 to BGR 24", spPal8, &kBgr24, {252, 251, 250, 30, 20, 10}},
        {"palettized 4 to RGB 24, high nibble first", spPal4, &L::RGB24, {250, 251, 252, 10, 20, 30, 0, 0, 0}},
        {"RGBA 32 to BGR 24", MakeImage(1, 1, L::RGBA32, {1, 2, 3, 4}), &kBgr24, {3, 2, 1}},
        {"RGB 24 to ARGB 32", MakeImage(1, 1, L::RGB24, {1, 2, 3}), &kArgb32, {3, 2, 1, 255}},
        {"1-5-5-5 reversed", MakeImage(1, 1, L::RGBA16_1555, {0x1F, 0x80}), &L::BGRA16_1555, {0x00, 0xFC}},
        {"bump-luminance to bump", MakeImage(1, 1, L::BUMPLUMA32, {5, 6, 7, 8}), &L::BUMP16, {5, 6}},
        {"5-6-5 to RGB 24", MakeImage(1, 1, kRgb565, {0x00, 0xF8}), &L::RGB24, {248, 0, 0}},
    };
    for (const Case& kCase : akCases) {
        // ConvertInto fills pixel data that already exists, so the target is made first, with the
        // source's size and the layout wanted.
        ObjectRef<NiPixelData> spResult = new NiPixelData(kCase.spSource->GetWidth(), kCase.spSource->GetHeight(),
                                                          *kCase.pkTo, 1);
        ASSERT_TRUE(m_spConverter->ConvertInto(*spResult, *kCase.spSource, 0)) << kCase.pcName;
        std::vector<uint8_t> kBytes = Bytes(*spResult);
        // Only as many bytes as the case lists are compared.
        kBytes.resize(kCase.kExpected.size());
        EXPECT_EQ(kBytes, kCase.kExpected) << kCase.pcName;
    }
}

// Between index layouts the indices are copied as they are and the target receives a palette of
// its own kind, so nothing is looked up.
TEST_F(ImageConverterTest, IndexCopiesCarryThePalette)
{
    ObjectRef<NiPixelData> spSource = MakeImage(2, 1, L::PALALPHA8, {1, 0});
    spSource->SetPalette(TwoColorPalette(true));
    ObjectRef<NiPixelData> spOpaque = new NiPixelData(2, 1, L::PAL8, 1);
    ASSERT_TRUE(m_spConverter->ConvertInto(*spOpaque, *spSource, -1));
    EXPECT_EQ(Bytes(*spOpaque), (std::vector<uint8_t>{1, 0}));
    ASSERT_TRUE(spOpaque->GetPalette());
    // The source's palette was made with alpha, but the one that arrives with PAL8 must say it has
    // none, while keeping both entries.
    EXPECT_FALSE(spOpaque->GetPalette()->GetAlpha());
    EXPECT_EQ(spOpaque->GetPalette()->GetNumEntries(), 2u);

    // A palettized source without a palette, a size mismatch and a missing
    // level fail.
    ObjectRef<NiPixelData> spBare = MakeImage(2, 1, L::PAL8, {0, 0});
    ObjectRef<NiPixelData> spRgba = new NiPixelData(2, 1, L::RGBA32, 1);
    EXPECT_FALSE(m_spConverter->ConvertInto(*spRgba, *spBare, 0));
    // Width 4 against the source's 2: ConvertInto does not scale or crop.
    ObjectRef<NiPixelData> spOther = new NiPixelData(4, 1, L::RGBA32, 1);
    EXPECT_FALSE(m_spConverter->ConvertInto(*spOther, *spSource, 0));
    // Both images have a single level, number 0.
    EXPECT_FALSE(m_spConverter->ConvertInto(*spRgba, *spSource, 3));
}

// An index beyond the palette is not a failure, unlike a missing palette. Index 200 with two
// entries gives 0, 0, 0, 255, and the neighbouring valid index 1 is still looked up as usual.
TEST_F(ImageConverterTest, IndicesPastThePaletteBecomeOpaqueBlack)
{
    ObjectRef<NiPixelData> spSource = MakeImage(2, 1, L::PAL8, {200, 1});
    spSource->SetPalette(TwoColorPalette(false));
    ObjectRef<NiPixelData> spRgba = m_spConverter->ConvertPixelData(*spSource, L::RGBA32, nullptr, false);
    ASSERT_TRUE(spRgba);
    EXPECT_EQ(Bytes(*spRgba), (std::vector<uint8_t>{0, 0, 0, 255, 250, 251, 252, 255}));
}

// Each level is made from the level before it, not from the original image, so the dropped
// remainders add up as the chain goes down.
TEST_F(ImageConverterTest, MipmapsByTheBoxFilter)
{
    // One row: means of neighbours, remainders dropped.
    ObjectRef<NiPixelData> spRow = MakeImage(4, 1, L::RGB24, {0, 0, 0, 3, 5, 7, 10, 20, 30, 11, 21, 32});
    ObjectRef<NiPixelData> spChain = m_spConverter->GenerateMipmaps(*spRow, nullptr);
    ASSERT_TRUE(spChain);
    ASSERT_EQ(spChain->GetNumMipmapLevels(), 3u);
    // For the first pair the sums 3, 5 and 7 halve to 1, 2 and 3. For the second pair 21, 41 and
    // 62 halve to 10, 20 and 31.
    EXPECT_EQ(Bytes(*spChain, 1), (std::vector<uint8_t>{1, 2, 3, 10, 20, 31}));
    // The red value shows which level was the source: (1 + 10) / 2 is 5, while the mean of the
    // four original reds, 24 / 4, would be 6.
    EXPECT_EQ(Bytes(*spChain, 2), (std::vector<uint8_t>{5, 11, 17}));

    // Two by two: the sum of four shifted right by two.
    ObjectRef<NiPixelData> spSquare = MakeImage(2, 2, L::RGBA32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17});
    spChain = m_spConverter->GenerateMipmaps(*spSquare, nullptr);
    ASSERT_TRUE(spChain);
    // The last alpha is 17 rather than 16 so that a remainder appears: 4 + 8 + 12 + 17 = 41, and
    // 41 >> 2 = 10.
    EXPECT_EQ(Bytes(*spChain, 1), (std::vector<uint8_t>{7, 8, 9, 10}));

    // Palettized sources give an RGB 24 chain; others none.
    ObjectRef<NiPixelData> spPal = MakeImage(2, 2, L::PAL8, {0, 0, 1, 1});
    spPal->SetPalette(TwoColorPalette(false));
    spChain = m_spConverter->GenerateMipmaps(*spPal, nullptr);
    ASSERT_TRUE(spChain);
    EXPECT_TRUE(spChain->GetPixelLayout().Matches(L::RGB24));
    // Colours are averaged, not indices. Two pixels of each entry give red (10 + 10 + 250 + 250) /
    // 4 = 130, green 542 / 4 = 135 and blue 564 / 4 = 141.
    EXPECT_EQ(Bytes(*spChain, 1), (std::vector<uint8_t>{130, 135, 141}));
    EXPECT_EQ(m_spConverter->GenerateMipmaps(*MakeImage(2, 2, L::BUMP16, {}), nullptr), nullptr);
    EXPECT_TRUE(m_spConverter->CanMipmap(L::PALALPHA4));
    EXPECT_FALSE(m_spConverter->CanMipmap(L::DXT1));
}

// ConvertPixelData takes different routes depending on whether the layouts agree, the source is
// block compressed, mipmaps are wanted and the caller supplies a target. A null target makes new
// pixel data, and a null result means the conversion is refused.
TEST_F(ImageConverterTest, ConvertPixelDataPaths)
{
    // RGB 24 with mipmaps wanted: a new full chain.
    ObjectRef<NiPixelData> spSource = MakeImage(2, 2, L::RGB24, {4, 4, 4, 8, 8, 8, 12, 12, 12, 16, 16, 16});
    ObjectRef<NiPixelData> spChain = m_spConverter->ConvertPixelData(*spSource, L::RGB24, nullptr, true);
    ASSERT_TRUE(spChain);
    ASSERT_EQ(spChain->GetNumMipmapLevels(), 2u);
    // The four greys 4, 8, 12 and 16 have the mean 10.
    EXPECT_EQ(Bytes(*spChain, 1), (std::vector<uint8_t>{10, 10, 10}));

    // DXT1 to DXT1 copies the blocks; DXT1 to RGBA 32 decompresses.
    ObjectRef<NiPixelData> spBlocks = MakeImage(4, 4, L::DXT1, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0});
    ObjectRef<NiPixelData> spCopy = m_spConverter->ConvertPixelData(*spBlocks, L::DXT1, nullptr, false);
    ASSERT_TRUE(spCopy);
    // Even with equal layouts the caller gets its own object, so changing the copy leaves the
    // source alone.
    EXPECT_NE(spCopy.Get(), spBlocks.Get());
    EXPECT_EQ(Bytes(*spCopy), Bytes(*spBlocks));
    ObjectRef<NiPixelData> spRgba = m_spConverter->ConvertPixelData(*spBlocks, L::RGBA32, nullptr, false);
    ASSERT_TRUE(spRgba);
    // The block's first colour is 0xF800 and the index bits are zero, so the pixels are pure 5-bit
    // red, widened by shifting to 31 << 3 = 248.
    EXPECT_EQ(Bytes(*spRgba)[0], 248);

    // Existing pixel data of the right layout is filled and returned.
    ObjectRef<NiPixelData> spExisting = new NiPixelData(2, 2, L::RGBA32, 1);
    EXPECT_EQ(m_spConverter->ConvertPixelData(*spSource, L::RGBA32, spExisting, false), spExisting.Get());
    // Byte 4 is the red of the second pixel, whose grey is 8.
    EXPECT_EQ(Bytes(*spExisting)[4], 8);
    EXPECT_EQ(m_spConverter->ConvertPixelData(*spSource, kOddGreen24, nullptr, false), nullptr);

    // The plain loader converts only between matching layouts.
    ObjectRef<NiImageLoader> spPlain = new NiImageLoader;
    EXPECT_EQ(spPlain->ConvertPixelData(*spSource, L::RGBA32, nullptr, false), nullptr);
    ObjectRef<NiPixelData> spSame = spPlain->ConvertPixelData(*spSource, L::RGB24, nullptr, false);
    ASSERT_TRUE(spSame);
    EXPECT_TRUE(spSame->Matches(spSource));
}

// Decodes the same DXT5 blocks by two routes and expects equal bytes on every level. The sizes 6 x
// 5, 3 x 2 and 1 x 1 are not multiples of four, so decoding must clip blocks at the right and
// bottom edges.
TEST_F(ImageConverterTest, BlocksDecodedStraightIntoANewImageMatchTheCopyingPath)
{
    // Odd sizes and three levels: partial blocks at every edge.
    ObjectRef<NiPixelData> spBlocks = new NiPixelData(6, 5, L::DXT5, 3);
    // A fixed start value gives the same block bytes on each run. The byte is taken from bits 16
    // to 23 because the low bits of such a generator repeat after very short cycles.
    uint32_t uiState = 99;
    for (uint32_t i = 0; i < spBlocks->GetTotalSizeInBytes(); ++i) {
        uiState = uiState * 1103515245u + 12345u;
        spBlocks->GetPixels()[i] = uint8_t(uiState >> 16);
    }
    ObjectRef<NiPixelData> spDirect = m_spConverter->ConvertPixelData(*spBlocks, L::RGBA32, nullptr, false);
    ASSERT_TRUE(spDirect);
    EXPECT_TRUE(spDirect->GetPixelLayout().Matches(L::RGBA32));
    // Into existing pixel data the blocks are decoded first and then copied.
    ObjectRef<NiPixelData> spExisting = new NiPixelData(6, 5, L::RGBA32, 3);
    // Pixels the second route failed to write would keep 0xCD and so differ from the first route.
    std::fill_n(spExisting->GetPixels(), spExisting->GetTotalSizeInBytes(), uint8_t(0xCD));
    ASSERT_EQ(m_spConverter->ConvertPixelData(*spBlocks, L::RGBA32, spExisting, false), spExisting.Get());
    // Three levels are expected although mipmaps were not asked for: false does not discard levels
    // the source already has. The loop below relies on all three being there.
    ASSERT_EQ(spDirect->GetNumMipmapLevels(), 3u);
    for (uint32_t uiLevel = 0; uiLevel < 3; ++uiLevel)
        EXPECT_EQ(Bytes(*spDirect, uiLevel), Bytes(*spExisting, uiLevel)) << uiLevel;
}

// Red is taken as a height. The first byte of a result pixel is the next column's height minus its
// own, the second does the same with the next row, and negative differences wrap to a signed byte.
TEST_F(ImageConverterTest, BumpMapsFromTheRedChannel)
{
    ObjectRef<NiPixelData> spRow = MakeImage(3, 1, L::RGB24, {10, 0, 0, 30, 0, 0, 25, 0, 0});
    ObjectRef<NiPixelData> spBump = m_spConverter->MakeBumpMap(*spRow, L::BUMP16);
    ASSERT_TRUE(spBump);
    EXPECT_TRUE(spBump->GetPixelLayout().Matches(L::BUMP16));
    // The last column looks backward; one row high gives no second offset.
    EXPECT_EQ(Bytes(*spBump), (std::vector<uint8_t>{20, 0, 251, 0, 251, 0}));

    ObjectRef<NiPixelData> spColumn = MakeImage(1, 2, L::RGBA32, {7, 0, 0, 99, 3, 0, 0, 98});
    spBump = m_spConverter->MakeBumpMap(*spColumn, L::BUMPLUMA32);
    ASSERT_TRUE(spBump);
    // The height falls from 7 to 3, so both rows store -4 as 252. The third byte carries the
    // source's alpha and the fourth its red value.
    EXPECT_EQ(Bytes(*spBump), (std::vector<uint8_t>{0, 252, 99, 7, 0, 252, 98, 3}));

    spBump = m_spConverter->MakeBumpMap(*MakeImage(1, 1, L::RGB24, {9, 0, 0}), L::BUMPLUMA32);
    ASSERT_TRUE(spBump);
    // A single pixel has no neighbours, so both offsets are 0. RGB 24 has no alpha, and 255 takes
    // its place.
    EXPECT_EQ(Bytes(*spBump), (std::vector<uint8_t>{0, 0, 255, 9}));
    EXPECT_EQ(m_spConverter->MakeBumpMap(*MakeImage(1, 1, L::PAL8, {0}), L::BUMP16), nullptr);
}

// The scale runs from 0 to 255, with 255 meaning unchanged, and fractions are dropped.
TEST_F(ImageConverterTest, AlphaScalingAndPlanarCopies)
{
    ObjectRef<NiPixelData> spImage = MakeImage(3, 1, L::RGBA32, {0, 0, 0, 255, 0, 0, 0, 1, 0, 0, 0, 200});
    EXPECT_TRUE(m_spConverter->ScaleAlpha(spImage, 255.0f));
    EXPECT_TRUE(m_spConverter->ScaleAlpha(spImage, 128.0f));
    // After the neutral pass, 128 / 255 turns 255 into 128 and 200 into 100.39, kept as 100. Alpha
    // 1 becomes 0.5 and ends as 0, which shows that nothing is rounded up.
    EXPECT_EQ(Bytes(*spImage), (std::vector<uint8_t>{0, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 100}));
    EXPECT_TRUE(m_spConverter->ScaleAlpha(spImage, 0.0f));
    EXPECT_EQ(Bytes(*spImage)[3], 0);
    EXPECT_FALSE(m_spConverter->ScaleAlpha(nullptr, 3.0f));
    EXPECT_FALSE(m_spConverter->ScaleAlpha(MakeImage(1, 1, L::RGB24, {}), 3.0f));
    ObjectRef<NiPixelData> spPal = MakeImage(1, 1, L::PALALPHA8, {0});
    spPal->SetPalette(TwoColorPalette(true));
    EXPECT_TRUE(m_spConverter->ScaleAlpha(spPal, 127.5f));
    // For palettized data the palette's entries are scaled: alpha 40 at half strength is 20.
    EXPECT_EQ(spPal->GetPalette()->GetEntries()[0].m_ucAlpha, 20);

    ObjectRef<NiPixelData> spPlanar =
        m_spConverter->MakePlanarRGB(*MakeImage(2, 1, L::RGBA32, {10, 20, 30, 0, 40, 50, 61, 0}), 127.5f);
    ASSERT_TRUE(spPlanar);
    EXPECT_TRUE(spPlanar->GetPixelLayout().Matches(L::PLANAR24));
    // The planes follow one another: both reds, both greens, both blues. The factor 127.5 / 255
    // halves the colours too, and 61 becomes 30.
    EXPECT_EQ(Bytes(*spPlanar), (std::vector<uint8_t>{5, 20, 10, 25, 15, 30}));
}

// The choice depends on the platform number, the layout and alpha preferences, the image's own
// layout and a default layout. The table varies these one or two at a time, and kExpected is held
// by value because some expected layouts are built in place.
TEST_F(ImageConverterTest, LayoutChoicesForOtherPlatforms)
{
    struct Case {
        int32_t iPlatform;
        int32_t iChoice;
        int32_t iAlpha;
        const L* pkImage;
        const L* pkDefault;
        L kExpected;
    };
    // On platform 2 a 16-bit request gives 5-6-5, 1-5-5-5 or 4-4-4-4 as the alpha preference and
    // image vary, and both requests for 4-bit palettes end in 8-bit ones. Smooth alpha leads to
    // DXT5 for a DXT1 image but DXT1 for an RGB 24 one. On platform 3 the 16-bit layout for a
    // palette with alpha has only three alpha bits. Platform 7 ignores the preference and returns
    // the default.
    const Case akCases[] = {
        {0, P::PREF_BUMPMAP, P::ALPHA_DEFAULT, &L::RGB24, &L::PAL8, L::RGBA32},
        {0, P::PREF_PAL8, P::ALPHA_DEFAULT, &L::RGB24, &L::PAL8, L::PAL8},
        {1, P::PREF_PAL8, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, L::PALALPHA8},
        {1, P::PREF_COMPRESSED, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, L::RGB24},
        {1, P::PREF_LAYOUT_DEFAULT, P::ALPHA_DEFAULT, &L::RGB24, &L::PAL4, L::PALALPHA4},
        {2, P::PREF_HIGHCOLOR16, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, kRgb565},
        {2, P::PREF_HIGHCOLOR16, P::ALPHA_BINARY, &L::RGBA32, &L::RGB24, L(0x7C00, 0x03E0, 0x001F, 0x8000, 16)},
        {2, P::PREF_HIGHCOLOR16, P::ALPHA_SMOOTH, &L::RGBA32, &L::RGB24, L(0x0F00, 0x00F0, 0x000F, 0xF000, 16)},
        {2, P::PREF_COMPRESSED, P::ALPHA_SMOOTH, &L::DXT1, &L::RGB24, L::DXT5},
        {2, P::PREF_COMPRESSED, P::ALPHA_SMOOTH, &L::RGB24, &L::RGB24, L::DXT1},
        {2, P::PREF_TRUECOLOR32, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, kArgb32},
        {2, P::PREF_PAL4, P::ALPHA_DEFAULT, &L::RGBA32, &L::RGB24, L::PALALPHA8},
        {2, P::PREF_LAYOUT_DEFAULT, P::ALPHA_DEFAULT, &L::RGB24, &L::PAL4, L::PAL8},
        {2, P::PREF_LAYOUT_DEFAULT, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, kArgb32},
        {3, P::PREF_PAL8, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, L::PAL8},
        {3, P::PREF_LAYOUT_DEFAULT, P::ALPHA_DEFAULT, &L::PALALPHA8, &L::PAL8, L::PALALPHA8},
        {3, P::PREF_LAYOUT_DEFAULT, P::ALPHA_DEFAULT, &L::RGB24, &L::RGB24, L::RGBA32},
        {3, P::PREF_HIGHCOLOR16, P::ALPHA_DEFAULT, &L::PALALPHA8, &L::RGB24, L(0x0F00, 0x00F0, 0x000F, 0x7000, 16)},
        {3, P::PREF_LAYOUT_DEFAULT, P::ALPHA_DEFAULT, &L::RGB24, &L::DXT3, L::DXT1},
        {7, P::PREF_PAL8, P::ALPHA_DEFAULT, &L::RGB24, &L::BUMP16, L::BUMP16},
    };
    for (const Case& kCase : akCases) {
        P kPrefs{kCase.iChoice, P::MIPMAP_DEFAULT, kCase.iAlpha};
        const L* pkChosen = m_spConverter->ChooseLayout(kCase.iPlatform, kPrefs, *kCase.pkImage, *kCase.pkDefault);
        ASSERT_NE(pkChosen, nullptr);
        EXPECT_TRUE(pkChosen->Matches(kCase.kExpected)) << "platform " << kCase.iPlatform << " choice " << kCase.iChoice;
    }
    ObjectRef<NiPixelData> spImage = MakeImage(1, 1, L::RGB24, {1, 2, 3});
    P kTrue{P::PREF_TRUECOLOR32, P::MIPMAP_DEFAULT, P::ALPHA_DEFAULT};
    // Platform 1 hands back the very same object, so a caller must not assume it received a copy.
    EXPECT_EQ(m_spConverter->ConvertForPlatform(1, kTrue, *spImage, L::RGB24), spImage.Get());
    ObjectRef<NiPixelData> spConverted = m_spConverter->ConvertForPlatform(2, kTrue, *spImage, L::RGB24);
    ASSERT_TRUE(spConverted);
    EXPECT_EQ(Bytes(*spConverted), (std::vector<uint8_t>{3, 2, 1, 255}));
}

// Each file supplies one level, and its size must be half that of the file before: 2 x 2 after 4 x
// 4 works, 3 x 3 does not. A wrong or missing file makes the whole read yield null instead of a
// shorter chain.
TEST_F(ImageConverterTest, LevelFilesMakeOneChain)
{
    ImageFolder kFolder;
    // The truecolor type keeps ImageMagick from storing a one-colour image with a palette.
    ASSERT_TRUE(kFolder.Convert("-size 4x4 xc:red -type truecolor big.tga"));
    ASSERT_TRUE(kFolder.Convert("-size 2x2 xc:blue -type truecolor small.tga"));
    ASSERT_TRUE(kFolder.Convert("-size 3x3 xc:blue -type truecolor wrong.tga"));
    // The name arrays below hold pointers into these strings, so the strings must outlive the
    // calls.
    std::string kBig = kFolder.Path("big.tga"), kSmall = kFolder.Path("small.tga"), kWrong = kFolder.Path("wrong.tga");
    const char* apcNames[] = {kBig.c_str(), kSmall.c_str()};
    ObjectRef<NiPixelData> spChain = m_spConverter->ReadLevelFiles(apcNames, 2, nullptr);
    ASSERT_TRUE(spChain);
    EXPECT_EQ(spChain->GetNumMipmapLevels(), 2u);
    EXPECT_EQ(Bytes(*spChain, 0)[0], 255);
    // Byte 2 is blue, so the second file really became level 1.
    EXPECT_EQ(Bytes(*spChain, 1)[2], 255);
    const char* apcBad[] = {kBig.c_str(), kWrong.c_str()};
    EXPECT_EQ(m_spConverter->ReadLevelFiles(apcBad, 2, nullptr), nullptr);
    const char* apcShort[] = {kBig.c_str(), nullptr};
    EXPECT_EQ(m_spConverter->ReadLevelFiles(apcShort, 2, nullptr), nullptr);
}

}  // namespace
