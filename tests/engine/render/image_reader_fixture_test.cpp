// Every reader against ImageMagick's decode of the files ImageMagick wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "tests/engine/render/image_fixture.h"

namespace {

// One table row: how ImageMagick makes a file and what the reader must report for it. CheckCase
// takes the expected size and pixels from ImageMagick's own decode, so a row needs only the layout
// kind and whether alpha counts.
struct FixtureCase {
    // BMP rows repeat this name inside m_pcArguments after the BMP3: prefix, so the two must
    // agree. In the other tables the test appends the name to the command.
    const char* m_pcFile;
    const char* m_pcArguments;  // after the source image
    const char* m_pcSource;     // "base.png", "alpha.png" or "grey.png"
    int32_t m_iKind;            // layout kind expected
    // When false, every fourth byte of the RGBA comparison is skipped.
    bool m_bCompareAlpha;
};

// Flips a bottom-up BMP into a top-down one with a negative height.
std::vector<uint8_t> TopDownBmp(const std::vector<uint8_t>& kFile)
{
    // Reads a little-endian 32-bit field byte by byte, since BMP header fields are not all aligned
    // to four bytes.
    auto U32 = [&](size_t uiAt) {
        return uint32_t(kFile[uiAt]) | uint32_t(kFile[uiAt + 1]) << 8 | uint32_t(kFile[uiAt + 2]) << 16 |
               uint32_t(kFile[uiAt + 3]) << 24;
    };
    // The height is read as unsigned, so the input must be bottom-up. A negative height would turn
    // into a huge row count.
    uint32_t uiOffset = U32(10), uiWidth = U32(18), uiHeight = U32(22);
    uint32_t uiBits = kFile[28] | kFile[29] << 8;
    // Rounds the bits up to whole bytes, then to a multiple of four. A 13-pixel row takes 7 bytes
    // at 4 bits and is stored as 8; at 24 bits it takes 39 and is stored as 40.
    uint32_t uiRow = ((uiWidth * uiBits + 7) / 8 + 3) & ~3u;
    std::vector<uint8_t> kOut(kFile);
    // Reads from the untouched input, not from kOut, so no row is overwritten before it is copied.
    // With 7 rows, row 0 takes row 6 and row 3 stays in place.
    for (uint32_t y = 0; y < uiHeight; ++y)
        std::memcpy(&kOut[uiOffset + y * uiRow], &kFile[uiOffset + (uiHeight - 1 - y) * uiRow], uiRow);
    int32_t iHeight = -static_cast<int32_t>(uiHeight);
    // Only the sign marks the file as top-down. As the rows are already reversed, the picture
    // itself stays the same.
    std::memcpy(&kOut[22], &iHeight, 4);
    return kOut;
}

class ImageFixtureTest : public ::testing::Test {
protected:
    // Runs before each test. base.png must come first because the other two are made from it, and
    // a failed assertion here keeps the test body from running.
    void SetUp() override
    {
        // The odd width matters: 13 pixels do not fill a four-byte boundary at 4, 8 or 24 bits, so
        // row padding is exercised.
        ASSERT_TRUE(m_kFolder.Convert("-size 13x7 plasma: -depth 8 base.png"));
        // Alpha rises from 0 at the top left to (12 + 3*6)/40 = 0.75 at the bottom right, so
        // swapped or flipped alpha shows up.
        ASSERT_TRUE(m_kFolder.Convert("base.png -alpha set -channel A -fx '(i+3*j)/40' +channel -depth 8 alpha.png"));
        ASSERT_TRUE(m_kFolder.Convert("base.png -colorspace gray -depth 8 grey.png"));
    }

    // Checks the header query and the full decode separately against the same reference. A fatal
    // assertion leaves only this function, so a caller's loop still goes on to its next file.
    void CheckCase(const FixtureCase& kCase, const std::string& kFile)
    {
        SCOPED_TRACE(kFile);
        uint32_t uiWidth = 0, uiHeight = 0;
        std::vector<uint8_t> kReference = m_kFolder.ReferenceRgba(kFile, uiWidth, uiHeight);
        ASSERT_EQ(kReference.size(), size_t(uiWidth) * uiHeight * 4);

        NiPixelLayout kLayout;
        // Starts as true so that the check below passes only if the reader really writes false.
        bool bMipmapped = true;
        uint32_t uiInfoWidth = 0, uiInfoHeight = 0;
        ASSERT_TRUE(m_spConverter->ReadImageFileInfo(m_kFolder.Path(kFile).c_str(), kLayout, bMipmapped,
                                                     uiInfoWidth, uiInfoHeight));
        EXPECT_EQ(uiInfoWidth, uiWidth);
        EXPECT_EQ(uiInfoHeight, uiHeight);
        EXPECT_EQ(kLayout.GetKind(), kCase.m_iKind);
        EXPECT_FALSE(bMipmapped);

        ObjectRef<NiPixelData> spData = m_spConverter->ReadImageFile(m_kFolder.Path(kFile).c_str(), nullptr);
        ASSERT_TRUE(spData);
        EXPECT_EQ(spData->GetPixelLayout().GetKind(), kCase.m_iKind);
        ASSERT_EQ(spData->GetWidth(), uiWidth);
        ASSERT_EQ(spData->GetHeight(), uiHeight);
        std::vector<uint8_t> kDecoded = ToRgba(*spData);
        ASSERT_EQ(kDecoded.size(), kReference.size());
        for (size_t i = 0; i < kReference.size(); ++i) {
            // Bytes 3, 7, 11 and so on are alpha.
            if (i % 4 == 3 && !kCase.m_bCompareAlpha)
                continue;
            // Stops at the first wrong byte instead of reporting hundreds. Byte 30, for example,
            // is reported as pixel 7, channel 2.
            ASSERT_EQ(int(kDecoded[i]), int(kReference[i])) << "pixel " << i / 4 << " channel " << i % 4;
        }
    }

    // Writes the case's file from its source image, then checks it.
    void WriteAndCheck(const FixtureCase& kCase)
    {
        ASSERT_TRUE(m_kFolder.Convert(std::string(kCase.m_pcSource) + " " + kCase.m_pcArguments + " " +
                                      kCase.m_pcFile));
        CheckCase(kCase, kCase.m_pcFile);
    }

    ImageFolder m_kFolder;
    ObjectRef<NiImageConverter> m_spConverter = new NiImageConverter;
};

TEST_F(ImageFixtureTest, BmpFilesBottomUpAndTopDown)
{
    // Twelve colours fit a 4-bit palette, while 200 need 8 bits. The 32-bit row skips alpha here
    // because the next test checks it against the file's own bytes.
    const FixtureCase akCases[] = {
        {"p4.bmp", "-colors 12 -type palette -compress None BMP3:p4.bmp", "base.png", NiPixelLayout::LAYOUT_PAL, false},
        {"p8.bmp", "-colors 200 -type palette -compress None BMP3:p8.bmp", "base.png", NiPixelLayout::LAYOUT_PAL, false},
        {"c24.bmp", "-type truecolor BMP3:c24.bmp", "base.png", NiPixelLayout::LAYOUT_RGB, false},
        {"c32.bmp", "-define bmp3:alpha=true BMP3:c32.bmp", "alpha.png", NiPixelLayout::LAYOUT_RGBA, false},
    };
    for (const FixtureCase& kCase : akCases) {
        // The arguments already end in the output name, so WriteAndCheck, which would append it
        // again, cannot be used.
        ASSERT_TRUE(m_kFolder.Convert(std::string(kCase.m_pcSource) + " " + kCase.m_pcArguments));
        CheckCase(kCase, kCase.m_pcFile);
        std::string kTopDown = std::string("top-") + kCase.m_pcFile;
        m_kFolder.WriteFile(kTopDown, TopDownBmp(m_kFolder.ReadFile(kCase.m_pcFile)));
        // The reference is decoded anew from the flipped file, so ImageMagick must also accept the
        // negative height.
        CheckCase(kCase, kTopDown);
    }
}

// Compares with the raw file bytes instead of ImageMagick's decode. The bottom-left alpha is 18/40
// = 0.45, so a reader that filled in 0 or 255 would fail.
TEST_F(ImageFixtureTest, BmpThirtyTwoBitKeepsItsFourthByteAsAlpha)
{
    ASSERT_TRUE(m_kFolder.Convert("alpha.png -define bmp3:alpha=true BMP3:c32.bmp"));
    std::vector<uint8_t> kFile = m_kFolder.ReadFile("c32.bmp");
    ObjectRef<NiPixelData> spData = m_spConverter->ReadImageFile(m_kFolder.Path("c32.bmp").c_str(), nullptr);
    ASSERT_TRUE(spData);
    uint32_t uiOffset = kFile[10] | kFile[11] << 8;
    // Bottom-up: the file's first pixel is the image's bottom-left one.
    const uint8_t* pucPixel = spData->PixelAt(0, spData->GetHeight() - 1);
    // The file stores blue, green, red, alpha and the decoded pixel starts with red, so bytes 0
    // and 2 trade places while byte 3 stays.
    EXPECT_EQ(pucPixel[0], kFile[uiOffset + 2]);
    EXPECT_EQ(pucPixel[2], kFile[uiOffset]);
    EXPECT_EQ(pucPixel[3], kFile[uiOffset + 3]);
}

TEST_F(ImageFixtureTest, TgaTypesWithBothOrigins)
{
    // The number in each name is the TGA image type: 1 palette, 2 true colour, 3 grey, and 9, 10
    // and 11 their run-length forms. Grey files are expected to come out as RGB.
    const FixtureCase akCases[] = {
        {"t1.tga", "-colors 200 -type palette", "base.png", NiPixelLayout::LAYOUT_PAL, false},
        {"t1small.tga", "-colors 12 -type palette", "base.png", NiPixelLayout::LAYOUT_PAL, false},
        {"t2.tga", "-type truecolor", "base.png", NiPixelLayout::LAYOUT_RGB, false},
        {"t2a.tga", "-type truecoloralpha", "alpha.png", NiPixelLayout::LAYOUT_RGBA, true},
        {"t3.tga", "-type grayscale", "grey.png", NiPixelLayout::LAYOUT_RGB, false},
        {"t9.tga", "-colors 200 -type palette -compress RLE", "base.png", NiPixelLayout::LAYOUT_PAL, false},
        {"t10.tga", "-type truecolor -compress RLE", "base.png", NiPixelLayout::LAYOUT_RGB, false},
        {"t10a.tga", "-type truecoloralpha -compress RLE", "alpha.png", NiPixelLayout::LAYOUT_RGBA, true},
        {"t11.tga", "-type grayscale -compress RLE", "grey.png", NiPixelLayout::LAYOUT_RGB, false},
    };
    for (const FixtureCase& kCase : akCases) {
        for (const char* pcOrient : {"BottomLeft", "TopLeft"}) {
            std::string kFile = std::string(pcOrient) + "-" + kCase.m_pcFile;
            ASSERT_TRUE(m_kFolder.Convert(std::string(kCase.m_pcSource) + " " + kCase.m_pcArguments + " -orient " +
                                          pcOrient + " " + kFile));
            std::vector<uint8_t> kFileBytes = m_kFolder.ReadFile(kFile);
            ASSERT_GT(kFileBytes.size(), 18u);
            // Bit 0x20 of the last byte of the 18-byte header marks a top-left origin. Without
            // this check both passes could silently test the same row order.
            EXPECT_EQ((kFileBytes[17] & 0x20) != 0, std::string(pcOrient) == "TopLeft");
            CheckCase(kCase, kFile);
        }
    }
}

TEST_F(ImageFixtureTest, SgiVerbatimAndRunLength)
{
    // The 16-bit rows are held to the same 8-bit comparison as the others, so the reader must
    // reduce each sample to the value ImageMagick gives.
    const FixtureCase akCases[] = {
        {"g.sgi", "-type grayscale -compress None -depth 8", "grey.png", NiPixelLayout::LAYOUT_RGB, false},
        {"g-rle.sgi", "-type grayscale -compress RLE -depth 8", "grey.png", NiPixelLayout::LAYOUT_RGB, false},
        {"rgb.sgi", "-type truecolor -compress None -depth 8", "base.png", NiPixelLayout::LAYOUT_RGB, false},
        {"rgb-rle.sgi", "-type truecolor -compress RLE -depth 8", "base.png", NiPixelLayout::LAYOUT_RGB, false},
        {"rgba.sgi", "-type truecoloralpha -compress None -depth 8", "alpha.png", NiPixelLayout::LAYOUT_RGBA, true},
        {"rgba-rle.sgi", "-type truecoloralpha -compress RLE -depth 8", "alpha.png", NiPixelLayout::LAYOUT_RGBA,
         true},
        {"rgba16.sgi", "-type truecoloralpha -compress None -depth 16", "alpha.png", NiPixelLayout::LAYOUT_RGBA,
         true},
        {"g16.sgi", "-type grayscale -compress None -depth 16", "grey.png", NiPixelLayout::LAYOUT_RGB, false},
    };
    for (const FixtureCase& kCase : akCases)
        WriteAndCheck(kCase);
}

TEST_F(ImageFixtureTest, UncompressedDds)
{
    // Mipmaps are turned off because CheckCase expects every file to report none.
    const FixtureCase akCases[] = {
        {"u24.dds", "-define dds:compression=none -define dds:mipmaps=0", "base.png", NiPixelLayout::LAYOUT_RGB,
         false},
        {"u32.dds", "-define dds:compression=none -define dds:mipmaps=0", "alpha.png", NiPixelLayout::LAYOUT_RGBA,
         true},
    };
    for (const FixtureCase& kCase : akCases)
        WriteAndCheck(kCase);
}

TEST_F(ImageFixtureTest, ExtensionsMatchIgnoringCase)
{
    ASSERT_TRUE(m_kFolder.Convert("base.png -type truecolor UPPER.TGA"));
    ObjectRef<NiPixelData> spData = m_spConverter->ReadImageFile(m_kFolder.Path("UPPER.TGA").c_str(), nullptr);
    ASSERT_TRUE(spData);
    EXPECT_EQ(spData->GetWidth(), 13u);
}

// The file is a valid BMP, so the null and false results show that the base loader does not handle
// this format, not that the input is bad.
TEST_F(ImageFixtureTest, PlainLoaderReadsOnlyNifPixelData)
{
    ASSERT_TRUE(m_kFolder.Convert("base.png BMP3:plain.bmp"));
    ObjectRef<NiImageLoader> spLoader = new NiImageLoader;
    EXPECT_EQ(spLoader->ReadImageFile(m_kFolder.Path("plain.bmp").c_str(), nullptr), nullptr);
    NiPixelLayout kLayout;
    bool bMipmapped = false;
    uint32_t uiWidth = 0, uiHeight = 0;
    EXPECT_FALSE(spLoader->ReadImageFileInfo(m_kFolder.Path("plain.bmp").c_str(), kLayout, bMipmapped, uiWidth,
                                             uiHeight));
}

}  // namespace
