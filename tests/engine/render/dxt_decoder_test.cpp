/*
 * Checks the DXT decoder at two levels. Single hand-made blocks go straight through NiDxtDecoder
 * and are compared with colours and alphas worked out by hand. Whole DDS files, made by
 * ImageMagick or filled with pseudo-random blocks, are read and converted through
 * NiImageConverter, then compared byte for byte with a Python decoder that follows the same
 * rounding, and within a tolerance with libsquish. The exact comparison fixes the truncating
 * arithmetic, while libsquish guards against a mistake shared by the decoder and the script.
 */
#include <gtest/gtest.h>

#include <squish.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_dxt_decoder.h"
#include "engine/render/image/ni_pixel_data.h"
#include "tests/engine/render/image_fixture.h"
#include "tests/support/python_runner.h"

namespace {

using L = NiPixelLayout;

// The block formats as the engine decodes them: end points widened by
// shifting, remainders dropped, the transparent DXT1 colour keeping the
// average. Prints level 0 of a DDS file as raw RGBA.
const char* const kPythonDecoder = R"PY(
import struct, sys
data = open(sys.argv[1], 'rb').read()
height, width = struct.unpack_from('<II', data, 12)
fourcc = data[84:88]
kind = {b'DXT1': 1, b'DXT3': 3, b'DXT5': 5}[fourcc]
size = 8 if kind == 1 else 16
pos = 128
out = bytearray(width * height * 4)
def endpoint(v):
    return [((v >> 11) & 31) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3]
for by in range(0, height, 4):
    for bx in range(0, width, 4):
        block = data[pos:pos + size]
        pos += size
        px = [[0, 0, 0, 0] for _ in range(16)]
        color = block if kind == 1 else block[8:]
        c0, c1 = struct.unpack_from('<HH', color, 0)
        e0, e1 = endpoint(c0), endpoint(c1)
        alphas = [255] * 4
        if kind != 1 or c0 > c1:
            cols = [e0, e1, [(2 * a + b) // 3 for a, b in zip(e0, e1)], [(a + 2 * b) // 3 for a, b in zip(e0, e1)]]
        else:
            mid = [(a + b) // 2 for a, b in zip(e0, e1)]
            cols = [e0, e1, mid, mid]
            alphas[3] = 0
        for i in range(16):
            idx = (color[4 + i // 4] >> (2 * (i % 4))) & 3
            px[i][0:3] = cols[idx]
            px[i][3] = alphas[idx]
        if kind == 3:
            for i in range(16):
                nib = (block[i // 2] >> (4 * (i % 2))) & 15
                px[i][3] = 17 * nib
        if kind == 5:
            a0, a1 = block[0], block[1]
            if a1 < a0:
                table = [a0, a1] + [((7 - i) * a0 + i * a1) // 7 for i in range(1, 7)]
            else:
                table = [a0, a1] + [((5 - i) * a0 + i * a1) // 5 for i in range(1, 5)] + [0, 255]
            bits = int.from_bytes(block[2:5], 'little') | (int.from_bytes(block[5:8], 'little') << 24)
            for i in range(16):
                px[i][3] = table[(bits >> (3 * i)) & 7]
        for i in range(16):
            x, y = bx + i % 4, by + i // 4
            if x < width and y < height:
                o = (y * width + x) * 4
                out[o:o + 4] = bytes(px[i])
sys.stdout.buffer.write(out)
)PY";

// Decodes one block and returns the RGBA bytes, 4 * width * height of them. kBlock must be exactly
// one block long, 8 bytes for DXT1 and 16 for DXT3 and DXT5, because the copy goes by its length.
// A width or height below 4 still takes a full block.
std::vector<uint8_t> DecodeBlock(const L& kLayout, const std::vector<uint8_t>& kBlock, uint32_t uiWidth = 4,
                                 uint32_t uiHeight = 4)
{
    NiPixelData kData(uiWidth, uiHeight, kLayout, 1);
    std::copy(kBlock.begin(), kBlock.end(), kData.GetPixels());
    NiDxtDecoder kDecoder;
    ObjectRef<NiPixelData> spRgba = kDecoder.Decompress(kData);
    const uint8_t* pucPixels = spRgba->GetPixels();
    return std::vector<uint8_t>(pucPixels, pucPixels + spRgba->GetTotalSizeInBytes());
}

TEST(DxtDecoder, ColorBlocksTruncateAndKeepTheTransparentAverage)
{
    struct Case {
        const char* pcName;
        std::vector<uint8_t> kBlock;
        uint8_t aaucColors[4][4];  // the pixels of indices 0-3 (first row holds 0, 1, 2, 3)
    };
    // Indices of the first row: 0, 1, 2, 3.
    const uint8_t ucRow = 0 | 1 << 2 | 2 << 4 | 3 << 6;
    // End points are little-endian 5-6-5 words, so 0x00, 0xF8 is 0xF800, pure red, and 31 << 3
    // gives 248. With the first word larger, the two extra colours are thirds: 2 * 248 / 3 is 165
    // and 248 / 3 is 82, remainders dropped. Otherwise index 2 is the average, 124, and index 3
    // has the same colour with alpha 0. Equal end points take this second path. In the last case
    // 16 << 3 is 128, whose thirds are 85 and 42.
    const Case akCases[] = {
        {"red over blue: four colours", {0x00, 0xF8, 0x1F, 0x00, ucRow, 0, 0, 0},
         {{248, 0, 0, 255}, {0, 0, 248, 255}, {165, 0, 82, 255}, {82, 0, 165, 255}}},
        {"blue over red: three colours", {0x1F, 0x00, 0x00, 0xF8, ucRow, 0, 0, 0},
         {{0, 0, 248, 255}, {248, 0, 0, 255}, {124, 0, 124, 255}, {124, 0, 124, 0}}},
        {"equal end points", {0xE0, 0x07, 0xE0, 0x07, ucRow, 0, 0, 0},
         {{0, 252, 0, 255}, {0, 252, 0, 255}, {0, 252, 0, 255}, {0, 252, 0, 0}}},
        {"top blue bit", {0x10, 0x00, 0x00, 0x00, ucRow, 0, 0, 0},
         {{0, 0, 128, 255}, {0, 0, 0, 255}, {0, 0, 85, 255}, {0, 0, 42, 255}}},
    };
    for (const Case& kCase : akCases) {
        std::vector<uint8_t> kPixels = DecodeBlock(L::DXT1, kCase.kBlock);
        // The first four pixels are enough, as they carry the indices 0 to 3; the other rows are
        // filled with index 0.
        for (unsigned i = 0; i < 4; ++i)
            for (unsigned c = 0; c < 4; ++c)
                EXPECT_EQ(kPixels[4 * i + c], kCase.aaucColors[i][c]) << kCase.pcName << " index " << i;
    }
}

TEST(DxtDecoder, AlphaBlocks)
{
    // DXT3: byte 0xF0 gives 0 to the left pixel and 255 to the right one.
    std::vector<uint8_t> kDxt3 = {0xF0, 0x21, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0, 0xF8, 0, 0, 0, 0};
    // The first 8 bytes are the alphas, one nibble per pixel with the low nibble first, and the
    // colour block follows. A nibble is scaled by 17, so 0x21 gives 17 and then 34.
    std::vector<uint8_t> kPixels = DecodeBlock(L::DXT3, kDxt3);
    EXPECT_EQ(kPixels[3], 0);
    EXPECT_EQ(kPixels[7], 255);
    EXPECT_EQ(kPixels[11], 17);
    EXPECT_EQ(kPixels[15], 34);
    EXPECT_EQ(kPixels[0], 248);

    struct Case {
        uint8_t a0, a1;
        uint8_t aucTable[8];
    };
    // When a0 is larger, six values lie between the end points in sevenths: for 100 and 3 the
    // first is (6 * 100 + 3) / 7 = 86 and the last (100 + 6 * 3) / 7 = 16. Otherwise four values
    // lie between them in fifths, so 0 and 255 give 51, 102, 153 and 204, and indices 6 and 7 are
    // fixed at 0 and 255.
    const Case akCases[] = {
        {255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
        {100, 3, {100, 3, 86, 72, 58, 44, 30, 16}},
    };
    for (const Case& kCase : akCases) {
        // Pixels 0-7 take indices 0-7: 0 | 1<<3 | 2<<6 | ... in 24 bits.
        uint32_t uiBits = 0;
        for (uint32_t i = 0; i < 8; ++i)
            uiBits |= i << (3 * i);
        // The eight 3-bit indices fill bytes 2 to 4, lowest byte first: 0xFAC688 is stored as
        // 0x88, 0xC6, 0xFA. The next three bytes hold the indices of pixels 8 to 15, here 0. The
        // last eight are a red colour block with equal end points.
        std::vector<uint8_t> kBlock = {kCase.a0, kCase.a1, uint8_t(uiBits), uint8_t(uiBits >> 8), uint8_t(uiBits >> 16),
                                       0, 0, 0, 0, 0xF8, 0, 0xF8, 0, 0, 0, 0};
        kPixels = DecodeBlock(L::DXT5, kBlock);
        for (unsigned i = 0; i < 8; ++i)
            EXPECT_EQ(kPixels[4 * i + 3], kCase.aucTable[i]) << int(kCase.a0) << "/" << int(kCase.a1) << " " << i;
        // Four-colour decoding whatever the end point order; the colour
        // decoder leaves the alpha alone.
        EXPECT_EQ(kPixels[0], 248);
    }
}

TEST(DxtDecoder, PartialBlocksCopyOnlyTheCoveredPixels)
{
    // 0x1B is 00 01 10 11 in binary and the lowest bits belong to the leftmost pixel, so a row
    // reads 3, 2, 1, 0.
    std::vector<uint8_t> kBlock = {0x00, 0xF8, 0x1F, 0x00, 0x1B, 0x1B, 0x1B, 0x1B};
    std::vector<uint8_t> kOne = DecodeBlock(L::DXT1, kBlock, 1, 1);
    ASSERT_EQ(kOne.size(), 4u);
    // The top-left pixel has index 3: a third of the way from red to blue.
    EXPECT_EQ(kOne[0], 82);
    EXPECT_EQ(kOne[2], 165);
    std::vector<uint8_t> kFull = DecodeBlock(L::DXT1, kBlock);
    std::vector<uint8_t> kTwo = DecodeBlock(L::DXT1, kBlock, 2, 2);
    ASSERT_EQ(kTwo.size(), 16u);
    // The block is four pixels wide but the image two, so the two sides use different row strides.
    // A decoder that copied the pixels in a straight run would put indices 1 and 0 into the second
    // row, where 3 and 2 belong.
    for (unsigned y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 2; ++x)
            for (unsigned c = 0; c < 4; ++c)
                EXPECT_EQ(kTwo[(y * 2 + x) * 4 + c], kFull[(y * 4 + x) * 4 + c]);
}

// A DDS file of the given four-character code over pseudo-random blocks, for
// the kinds ImageMagick does not write.
std::vector<uint8_t> RandomBlockDds(const char* pcFourCC, uint32_t uiWidth, uint32_t uiHeight, uint32_t uiBlockSize)
{
    // The 128 bytes in front of the blocks start out as zero, so fields not set below stay 0. The
    // Python decoder reads the height at 12, the width at 16 and the code at 84, and expects the
    // blocks at 128.
    std::vector<uint8_t> kFile(128, 0);
    // Writes a 32-bit value lowest byte first, whatever the byte order of the machine.
    auto Put = [&](size_t uiAt, uint32_t uiValue) {
        for (unsigned i = 0; i < 4; ++i)
            kFile[uiAt + i] = uint8_t(uiValue >> (8 * i));
    };
    Put(0, 0x20534444);
    Put(4, 124);
    Put(8, 0x1007);
    Put(12, uiHeight);
    Put(16, uiWidth);
    Put(76, 32);
    Put(80, 0x4);
    std::copy(pcFourCC, pcFourCC + 4, kFile.begin() + 84);
    Put(108, 0x1000);
    // A fixed start value makes the blocks the same on each run, so a mismatch can be reproduced.
    uint32_t uiState = 12345;
    // Sizes are rounded up to whole blocks: 29 by 11 pixels need 8 * 3 = 24 blocks, which is 192
    // bytes for DXT1 and 384 for DXT3.
    uint32_t uiBytes = ((uiWidth + 3) / 4) * ((uiHeight + 3) / 4) * uiBlockSize;
    for (uint32_t i = 0; i < uiBytes; ++i) {
        // The unsigned product wraps modulo 2^32, which is well defined. The byte is taken from
        // bit 16 up because the low bits of such a generator repeat after a short period.
        uiState = uiState * 1103515245u + 12345u;
        kFile.push_back(uint8_t(uiState >> 16));
    }
    return kFile;
}

// The parameter is either one of the two random- names handled in the test or a compression name
// passed on to ImageMagick.
class DxtFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DxtFileTest, MatchesTheReferenceExactlyAndLibsquishWithinWidening)
{
    std::string kSource = GetParam();
    ImageFolder kFolder;
    if (kSource == "random-dxt3") {
        kFolder.WriteFile("image.dds", RandomBlockDds("DXT3", 29, 11, 16));
    } else if (kSource == "random-dxt1") {
        kFolder.WriteFile("image.dds", RandomBlockDds("DXT1", 29, 11, 8));
    } else {
        // Neither 29 nor 11 is a multiple of 4, so the last column of blocks covers one pixel and
        // the last row three. The alpha formula rises from 0 to 280 / 300 across the image, which
        // gives the alpha blocks varied input.
        ASSERT_TRUE(kFolder.Convert("-size 29x11 plasma: -alpha set -channel A -fx '(i*j)/300' +channel -depth 8 "
                                    "-define dds:compression=" + kSource + " -define dds:mipmaps=0 image.dds"));
    }
    const std::string kImage = kFolder.Path("image.dds");
    ObjectRef<NiImageConverter> spConverter = new NiImageConverter;
    ObjectRef<NiPixelData> spBlocks = spConverter->ReadImageFile(kImage.c_str(), nullptr);
    ASSERT_TRUE(spBlocks);
    // Reading has to keep the blocks compressed; otherwise the conversion below would not reach
    // the decoder.
    ASSERT_TRUE(spBlocks->IsCompressed());
    ObjectRef<NiPixelData> spRgba = spConverter->ConvertPixelData(*spBlocks, L::RGBA32, nullptr, false);
    ASSERT_TRUE(spRgba);
    uint32_t uiWidth = spRgba->GetWidth(), uiHeight = spRgba->GetHeight();
    ASSERT_EQ(uiWidth, 29u);
    ASSERT_EQ(uiHeight, 11u);
    const uint8_t* pucOurs = spRgba->GetPixels();

    std::string kReference = RunPythonScript(kPythonDecoder, "'" + kImage + "'").m_kText;
    // A script that fails prints too little, so the length is checked before the bytes are
    // indexed.
    ASSERT_EQ(kReference.size(), size_t(uiWidth) * uiHeight * 4);
    // The text holds raw bytes and char may be signed, so without the cast to uint8_t a 200 could
    // be read as -56.
    for (size_t i = 0; i < kReference.size(); ++i)
        ASSERT_EQ(int(pucOurs[i]), int(uint8_t(kReference[i]))) << "byte " << i;

    // libsquish replicates the top bits of each end point into the low ones
    // (up to 7 more in a 5-bit channel, 3 in the 6-bit green) and rounds its
    // interpolation; its transparent DXT1 colour is black.
    int32_t iKind = spBlocks->GetPixelLayout().GetKind();
    int iFlags = iKind == L::LAYOUT_DXT1 ? squish::kDxt1 : iKind == L::LAYOUT_DXT3 ? squish::kDxt3 : squish::kDxt5;
    std::vector<uint8_t> kSquish(size_t(uiWidth) * uiHeight * 4);
    squish::DecompressImage(kSquish.data(), int(uiWidth), int(uiHeight), spBlocks->GetPixels(), iFlags);
    // The widening accounts for up to 7 in red and blue and 3 in green, as 31 becomes 248 here and
    // 255 there. One more is allowed for rounding, and that is the whole allowance for alpha.
    const int aiTolerance[4] = {8, 4, 8, 1};
    for (size_t i = 0; i < kSquish.size(); i += 4) {
        // libsquish gives these pixels black where the engine keeps the average, so their colours
        // cannot be compared and the alpha alone is checked.
        if (kSquish[i + 3] == 0 && iFlags == squish::kDxt1) {
            EXPECT_EQ(pucOurs[i + 3], 0);
            continue;
        }
        for (unsigned c = 0; c < 4; ++c)
            ASSERT_LE(std::abs(int(pucOurs[i + c]) - int(kSquish[i + c])), aiTolerance[c])
                << "pixel " << i / 4 << " channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DxtFileTest, ::testing::Values("dxt1", "dxt5", "random-dxt1", "random-dxt3"));

}  // namespace
