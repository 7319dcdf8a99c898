/*
 * Checks how a pixel layout is packed into two description words, how layout and dimensions decide
 * the size and place of each mipmap level, and how pixel data and palettes are copied, compared,
 * saved and loaded. The layout given to pixel data fixes the bytes per level, and the levels then
 * lie one after another in a single buffer. Palettes announce themselves to the current renderer
 * when built, so the renderer has to exist first where that is tested. The load tests use either a
 * round trip or bytes put together by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/image/ni_pixel_data.h"
#include "tests/engine/render/fake_renderer.h"
#include "tests/engine/render/nif_fixture.h"

namespace {

using L = NiPixelLayout;

// Word 1 holds the kind below bit 5, a size code from bit 5 and the four channel widths from bits
// 8, 14, 20 and 26; word 2 holds the four shifts, five bits each. RGBA16_1555 thus has kind 1,
// code 2 for 16 bits, widths 5, 5, 5, 1 and shifts 0, 5, 10, 15. BUMPLUMA32 leaves the third
// channel empty and uses the fourth, so its shift of 16 sits at bit 15.
TEST(PixelLayout, DescriptionWordsOfTheStandards)
{
    struct Case {
        const L* pkLayout;
        uint32_t uiDesc1;
        uint32_t uiDesc2;
    };
    const Case akCases[] = {
        // 24 bits (code 3), 8 bits in channels 0-2, shifts 0, 8, 16.
        {&L::RGB24, 0 | 3 << 5 | 8 << 8 | 8 << 14 | 8 << 20, 0 | 8 << 5 | 16 << 10},
        {&L::RGBA32, 1 | 4 << 5 | 8 << 8 | 8 << 14 | 8 << 20 | 8u << 26, 0 | 8 << 5 | 16 << 10 | 24 << 15},
        {&L::PAL4, 0xA2, 0},
        {&L::PALALPHA4, 0xA3, 0},
        {&L::PAL8, 0x22, 0},
        {&L::PALALPHA8, 0x23, 0},
        {&L::DXT1, 4, 0},
        {&L::DXT3, 5, 0},
        {&L::DXT5, 6, 0},
        {&L::PLANAR24, 0x67, 0},
        {&L::BUMP16, 8 | 2 << 5 | 8 << 8 | 8 << 14, 0 | 8 << 5},
        {&L::BUMPLUMA32, 9 | 4 << 5 | 8 << 8 | 8 << 14 | 8u << 26, 0 | 8 << 5 | 16 << 15},
        {&L::RGBA16_1555, 1 | 2 << 5 | 5 << 8 | 5 << 14 | 5 << 20 | 1u << 26, 0 | 5 << 5 | 10 << 10 | 15 << 15},
    };
    for (const Case& kCase : akCases) {
        EXPECT_EQ(kCase.pkLayout->GetDesc1(), kCase.uiDesc1) << kCase.pkLayout->GetKind();
        EXPECT_EQ(kCase.pkLayout->GetDesc2(), kCase.uiDesc2) << kCase.pkLayout->GetKind();
        EXPECT_EQ(kCase.pkLayout->GetTiling(), 0u);
    }
    // A default-built layout is equal to the 8-bit palette standard.
    EXPECT_TRUE(L().Matches(L::PAL8));
}

TEST(PixelLayout, ComparisonsUseOnlyTheDescriptionWords)
{
    // Same masks, different widths: word 1 differs.
    EXPECT_FALSE(L(0xFF, 0xFF00, 0xFF0000, 0, 24).Matches(L(0xFF, 0xFF00, 0xFF0000, 0, 32)));
    // BGR against RGB: word 2 differs.
    EXPECT_FALSE(L(0xFF0000, 0xFF00, 0xFF, 0, 24).Matches(L::RGB24));
    // A 16-bit mask layout gets code 2, an 8-bit one code 0.
    EXPECT_EQ((L(0xF800, 0x07E0, 0x001F, 0, 16).GetDesc1() >> 5) & 7, 2u);
    EXPECT_EQ((L(0xE0, 0x1C, 0x03, 0, 8).GetDesc1() >> 5) & 7, 0u);
    // Only the lowest run of a mask counts.
    EXPECT_EQ(L(0x0F0F, 0, 0, 0, 16).GetBits(0), 4u);
    // One object goes through all the setters below, so each check also shows that nothing left by
    // the previous setting disturbs the new one. An unknown standard number such as 99 ends as
    // PAL8.
    L kLayout;
    kLayout.SetStandard(99);
    EXPECT_TRUE(kLayout.Matches(L::PAL8));
    kLayout.SetStandard(L::LAYOUT_DXT5);
    EXPECT_TRUE(kLayout.Matches(L::DXT5));
    kLayout.SetPalettized(true, 4);
    EXPECT_TRUE(kLayout.Matches(L::PALALPHA4));
    kLayout.SetOffsetMasks(0xFF, 0xFF00, 0, 16);
    EXPECT_EQ(kLayout.GetKind(), L::LAYOUT_BUMP);
}

TEST(PixelData, LevelSizes)
{
    // A level count of 0 asks for the full chain down to 1 x 1. For 8 x 2 in 3-byte pixels that is
    // 16, 4, 2 and 1 pixels, hence 48, 12, 6 and 3 bytes.
    struct Case {
        uint32_t uiWidth, uiHeight;
        const L* pkLayout;
        uint32_t uiLevels;
        std::vector<uint32_t> kSizes;
    };
    const Case akCases[] = {
        // The shorter side stays 1 while the longer keeps halving.
        {8, 2, &L::RGB24, 0, {48, 12, 6, 3}},
        // Not a power of two: one level.
        {100, 64, &L::RGBA32, 0, {25600}},
        // DXT1 below 4 x 4 takes a whole block; DXT5 6 x 6 takes 2 x 2 blocks.
        {2, 2, &L::DXT1, 1, {8}},
        {6, 6, &L::DXT5, 1, {64}},
        {8, 8, &L::DXT1, 0, {32, 8, 8, 8}},
        // 4-bit: half the pixel count rounded down; 1 x 1 takes nothing.
        {3, 3, &L::PAL4, 1, {4}},
        {2, 2, &L::PAL4, 2, {2, 0}},
        // Levels past the chain are 1 x 1.
        {2, 2, &L::RGBA32, 4, {16, 4, 4, 4}},
    };
    for (const Case& kCase : akCases) {
        NiPixelData kData(kCase.uiWidth, kCase.uiHeight, *kCase.pkLayout, kCase.uiLevels);
        // This has to stop the test on a mismatch, because the loop below indexes the levels by
        // the expected count.
        ASSERT_EQ(kData.GetNumMipmapLevels(), kCase.kSizes.size()) << kCase.uiWidth << "x" << kCase.uiHeight;
        // Levels are packed without gaps: each one starts where the sizes before it add up to, and
        // the final sum is the total.
        uint32_t uiOffset = 0;
        for (uint32_t i = 0; i < kCase.kSizes.size(); ++i) {
            EXPECT_EQ(kData.GetOffset(i), uiOffset);
            EXPECT_EQ(kData.GetSizeInBytes(i), kCase.kSizes[i]) << "level " << i;
            uiOffset += kCase.kSizes[i];
        }
        EXPECT_EQ(kData.GetTotalSizeInBytes(), uiOffset);
        EXPECT_EQ(kData.GetRevisionID(), 1u);
    }
    // A request beyond the limit is cut down to kMaxLevels, although 4 x 4 needs only three
    // levels.
    NiPixelData kMany(4, 4, L::RGB24, 40);
    EXPECT_EQ(kMany.GetNumMipmapLevels(), NiPixelData::kMaxLevels);
}

TEST(PixelData, PixelAddressesAndCopies)
{
    ObjectRef<NiPixelData> spData = new NiPixelData(4, 2, L::RGB24, 0);
    // Row 1, column 1 of a 4-wide image is pixel 5, at 3 bytes each 15. Level 0 takes 4 * 2 * 3 =
    // 24 bytes, so level 1 starts there.
    EXPECT_EQ(spData->PixelAt(1, 1), spData->GetPixels() + 15);
    EXPECT_EQ(spData->PixelAt(0, 0, 1), spData->GetPixels() + 24);
    EXPECT_EQ(spData->PixelAt(4, 0), nullptr);
    NiPixelData kDxt(4, 4, L::DXT1);
    // Block-compressed pixels have no address of their own, so even a position inside the image
    // gives null.
    EXPECT_EQ(kDxt.PixelAt(0, 0), nullptr);

    // The three levels take 24 + 6 + 3 = 33 bytes and the largest value is 32 * 7 = 224, so every
    // byte differs from the others.
    for (uint32_t i = 0; i < spData->GetTotalSizeInBytes(); ++i)
        spData->GetPixels()[i] = static_cast<uint8_t>(i * 7);
    NiPalette::Entry akEntries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    spData->SetPalette(new NiPalette(true, 2, akEntries));
    // Moves the source's revision on, so that the copy's revision of 1 below shows a fresh count
    // and not a copied one.
    spData->MarkAsChanged();
    ObjectRef<NiPixelData> spCopy = new NiPixelData(*spData);
    EXPECT_TRUE(spCopy->Matches(spData));
    EXPECT_NE(spCopy->GetPalette(), spData->GetPalette());
    EXPECT_EQ(spCopy->GetRevisionID(), 1u);
    // Flips one bit outside level 0, which shows that Matches compares the smaller levels as well.
    spCopy->GetPixels(1)[0] ^= 1;
    EXPECT_FALSE(spCopy->Matches(spData));
}

TEST(Palette, EntriesAreAssignedAndAnnounced)
{
    FakeRenderer kRenderer;
    // The extra count keeps a reference taken and released meanwhile from bringing the count of
    // this stack object to zero.
    kRenderer.IncRefCount();
    NiPalette::Entry akEntries[3] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    ObjectRef<NiPalette> spA = new NiPalette(true, 3, akEntries);
    ObjectRef<NiPalette> spB = new NiPalette(false, 1, akEntries);
    // Nothing here calls the renderer directly: both constructors reached it as the current one.
    EXPECT_EQ(kRenderer.m_uiPalettes, 2u);
    spB->MarkAsChanged();
    spB->SetEntries(*spA);
    EXPECT_EQ(spB->GetRevisionID(), 1u);
    EXPECT_TRUE(spB->Matches(spA));
    // Assigning a palette to itself must not release its entries before they are copied; all three
    // are still there.
    spB->SetEntries(*spB);
    EXPECT_EQ(spB->GetNumEntries(), 3u);
}

TEST(PixelData, StreamRoundTripKeepsLevelsPaletteAndTiling)
{
    ObjectRef<NiPixelData> spData = new NiPixelData(4, 4, L::PAL8, 0);
    // One byte per pixel gives 16 + 4 + 1 = 21 bytes, each with its own value, so a lost or
    // shifted level would break the match.
    for (uint32_t i = 0; i < spData->GetTotalSizeInBytes(); ++i)
        spData->GetPixels()[i] = static_cast<uint8_t>(i);
    NiPalette::Entry akEntries[2] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    spData->SetPalette(new NiPalette(false, 2, akEntries));
    ObjectRef<NiObject> spRead = RoundTrip(spData);
    ASSERT_TRUE(spRead);
    EXPECT_TRUE(spRead->Matches(spData));
}

TEST(PixelData, OldKindWordCarriesTheTilingBit)
{
    // In this version one word carries both facts: 0x10001 splits into kind 1 in the low part and
    // tiling 1 from bit 16.
    NifBytes kBytes = PixelDataFile(0x0A000100, 0x10001, 1, 2, 2, 16);
    NiObjectStream kStream;
    ASSERT_TRUE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size()));
    auto* pkData = NiDynamicCast<NiPixelData>(kStream.GetTopObject(0));
    ASSERT_NE(pkData, nullptr);
    EXPECT_EQ(pkData->GetPixelLayout().GetKind(), 1);
    EXPECT_EQ(pkData->GetPixelLayout().GetTiling(), 1u);
}

TEST(PixelData, DamagedLevelTablesFailTheLoad)
{
    struct Case {
        const char* pcName;
        uint32_t uiLevels, uiWidth, uiHeight, uiTotal, uiBytesPerPixel;
    };
    // Each row spoils one property of the table. 64 x 2 at 4 bytes needs 512 bytes where 16 are
    // stored. In the last row a stored pixel size of 0 makes 60000 x 60000 come to 0 bytes, which
    // would fit, so the size must be held against the layout as well.
    const Case akCases[] = {
        {"seventeen levels", 17, 2, 2, 16, 4},
        {"level larger than the bytes", 1, 64, 2, 16, 4},
        {"bytes beyond the file", 1, 2, 2, 100000, 4},
        {"empty level", 1, 60000, 0, 16, 4},
        {"stored pixel size below the layout's", 1, 60000, 60000, 16, 0},
    };
    for (const Case& kCase : akCases) {
        NifBytes kBytes = PixelDataFile(0x0A010000, 1, kCase.uiLevels, kCase.uiWidth, kCase.uiHeight, kCase.uiTotal,
                                        kCase.uiBytesPerPixel);
        NiObjectStream kStream;
        EXPECT_FALSE(kStream.LoadBuffer(kBytes.Data(), kBytes.Size())) << kCase.pcName;
    }
}

}  // namespace
