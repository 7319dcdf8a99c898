// Hand-made image files: the readers' rules and their refusals of damaged
// headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/stream/ni_memory_stream.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/readers/ni_bmp_reader.h"
#include "engine/render/image/readers/ni_dds_reader.h"
#include "engine/render/image/readers/ni_sgi_reader.h"
#include "engine/render/image/readers/ni_tga_reader.h"

namespace {

using L = NiPixelLayout;

// Builds a file image field by field. The U functions write the low byte first, as BMP, TGA and
// DDS do, and the B functions the high byte first, as SGI does. U8 keeps only the low eight bits,
// which is what lets the wider functions pass shifted values on without masking. U16(0x4D42) gives
// 0x42, 0x4D, while B16(0x01DA) gives 0x01, 0xDA.
struct Bytes {
    std::vector<uint8_t> v;
    Bytes& U8(uint32_t x) { v.push_back(uint8_t(x)); return *this; }
    Bytes& U16(uint32_t x) { return U8(x).U8(x >> 8); }
    Bytes& U32(uint32_t x) { return U16(x).U16(x >> 16); }
    Bytes& B16(uint32_t x) { return U8(x >> 8).U8(x); }
    Bytes& B32(uint32_t x) { return B16(x >> 16).B16(x); }
    Bytes& Fill(size_t n, uint8_t x = 0) { v.insert(v.end(), n, x); return *this; }
};

// Passing null makes the reader create the pixel data itself. The stream is given the file's own
// buffer, so kFile must live until the read is over, which the reference parameter ensures.
ObjectRef<NiPixelData> ReadWith(NiImageReader& kReader, const Bytes& kFile)
{
    NiMemoryStream kStream(reinterpret_cast<const char*>(kFile.v.data()), uint32_t(kFile.v.size()));
    return kReader.Read(kStream, nullptr);
}

struct Refusal {
    const char* pcName;
    Bytes kFile;
};

// One reader serves the whole list, so a refused file must not leave anything behind that changes
// the next read. The case name is the only clue to which file was wrongly accepted.
void ExpectRefused(NiImageReader& kReader, std::initializer_list<Refusal> kCases)
{
    for (const Refusal& kCase : kCases)
        EXPECT_FALSE(ReadWith(kReader, kCase.kFile)) << kCase.pcName;
}

// The file header of 14 bytes and the info header of 40 put the palette at byte 54, and each
// colour takes four bytes, so two colours move the pixels to 62. The file size field stays 0. A
// negative height means the rows are stored top first.
Bytes BmpHeader(int32_t iWidth, int32_t iHeight, uint32_t uiBits, uint32_t uiCompression, uint32_t uiColors)
{
    uint32_t uiOffset = 54 + uiColors * 4;
    Bytes b;
    b.U16(0x4D42).U32(0).U32(0).U32(uiOffset).U32(40).U32(uint32_t(iWidth)).U32(uint32_t(iHeight));
    b.U16(1).U16(uiBits).U32(uiCompression).U32(0).U32(0).U32(0).U32(uiColors).U32(0);
    return b;
}

TEST(BmpReader, FourBitRowsOfOddWidth)
{
    // Width 3: two bytes of indices per row, padded to four.
    Bytes b = BmpHeader(3, -2, 4, 0, 2);
    // Colours are stored as blue, green, red and an unused byte. 0x00112233 is written as 0x33,
    // 0x22, 0x11, 0, so red is 0x11 and blue 0x33.
    b.U32(0x00112233).U32(0x00445566);
    b.U8(0x01).U8(0x10).U8(0).U8(0);
    b.U8(0x11).U8(0x00).U8(0).U8(0);
    NiBmpReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    // The reader widens 4-bit indices to one byte each.
    EXPECT_TRUE(spData->GetPixelLayout().Matches(L::PAL8));
    const uint8_t* p = spData->GetPixels();
    // The first row's bytes 0x01, 0x10 hold the indices 0, 1, 1 and a spare nibble, which must not
    // turn into a fourth pixel. The second row's 0x11, 0x00 give 1, 1, 0.
    EXPECT_EQ(std::vector<uint8_t>(p, p + 6), (std::vector<uint8_t>{0, 1, 1, 1, 1, 0}));
    NiPalette* pkPalette = spData->GetPalette();
    ASSERT_NE(pkPalette, nullptr);
    // The palette has the full 256 entries although the file supplies two.
    EXPECT_EQ(pkPalette->GetNumEntries(), 256u);
    EXPECT_EQ(pkPalette->GetEntries()[0].m_ucRed, 0x11);
    EXPECT_EQ(pkPalette->GetEntries()[0].m_ucBlue, 0x33);
    EXPECT_EQ(pkPalette->GetEntries()[1].m_ucGreen, 0x55);
    // The fourth byte in the file is 0, but the entry is opaque: the reader does not take alpha
    // from it.
    EXPECT_EQ(pkPalette->GetEntries()[1].m_ucAlpha, 255);
}

TEST(BmpReader, RefusesWhatItCannotRead)
{
    NiBmpReader kReader;
    // Each file has one defect, with enough bytes after it that length is not the cause unless
    // length is the point. The 300 colours need 1,200 bytes and get 1,300, whereas 4000 x 4000
    // pixels of 24 bits need 48 million bytes and get 64.
    ExpectRefused(kReader, {
        {"run-length", BmpHeader(1, 1, 8, 1, 1).Fill(8)},
        {"16 bits", BmpHeader(1, 1, 16, 0, 0).Fill(4)},
        {"colours used over 256", BmpHeader(1, 1, 8, 0, 300).Fill(1300)},
        {"zero width", BmpHeader(0, 1, 24, 0, 0).Fill(4)},
        {"rows beyond the file", BmpHeader(4000, 4000, 24, 0, 0).Fill(64)},
        {"short header", Bytes().U16(0x4D42).U32(0)},
        {"not a bitmap", Bytes().U16(0x1234).Fill(60)},
    });
}

// The header is 18 bytes with no identification field, so the colour map, if there is one, follows
// at once and the pixels come after it. Bit 0x20 of the descriptor says that the rows are stored
// top first; without it the bottom row comes first.
Bytes TgaHeader(uint8_t ucType, uint8_t ucMapType, uint16_t usFirst, uint16_t usLength, uint8_t ucEntryBits,
                uint16_t usWidth, uint16_t usHeight, uint8_t ucDepth, uint8_t ucDescriptor)
{
    Bytes b;
    b.U8(0).U8(ucMapType).U8(ucType).U16(usFirst).U16(usLength).U8(ucEntryBits).U16(0).U16(0);
    b.U16(usWidth).U16(usHeight).U8(ucDepth).U8(ucDescriptor);
    return b;
}

TEST(TgaReader, PalettesPacketsAndOrigins)
{
    // Two-entry map of 32-bit entries: palettized-alpha 8.
    Bytes b = TgaHeader(1, 1, 0, 2, 32, 2, 1, 8, 0x20);
    // Map entries are blue, green, red, alpha in the file, so the top byte of each number, 0x80
    // and 0x40, is the alpha.
    b.U32(0x80112233).U32(0x40445566).U8(1).U8(7);
    NiTgaReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout().Matches(L::PALALPHA8));
    ASSERT_EQ(spData->GetPalette()->GetNumEntries(), 2u);
    EXPECT_EQ(spData->GetPalette()->GetEntries()[0].m_ucAlpha, 0x80);
    // An index past the map is kept; conversions see opaque black.
    EXPECT_EQ(spData->GetPixels()[1], 7);

    // Run-length packets continue across rows: one run of 3 over 2 x 2.
    Bytes r = TgaHeader(10, 0, 0, 0, 0, 2, 2, 24, 0x20);
    r.U8(0x82).U8(1).U8(2).U8(3).U8(0x00).U8(9).U8(8).U8(7);
    spData = ReadWith(kReader, r);
    ASSERT_TRUE(spData);
    const uint8_t* p = spData->GetPixels();
    // Packet 0x82 repeats one pixel 0x02 + 1 = 3 times, filling the first row and half of the
    // second. Packet 0x00 is one raw pixel. File bytes 1, 2, 3 are blue, green, red and come out
    // as 3, 2, 1.
    EXPECT_EQ(std::vector<uint8_t>(p, p + 12), (std::vector<uint8_t>{3, 2, 1, 3, 2, 1, 3, 2, 1, 7, 8, 9}));

    // A 16-entry map with 4-bit rows becomes palettized 4; 5-5-5 true colour
    // widens by shifting.
    Bytes f = TgaHeader(1, 1, 0, 16, 24, 2, 1, 4, 0).Fill(48).U8(0x12);
    spData = ReadWith(kReader, f);
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout().Matches(L::PAL4));
    // The packed byte is kept as it is, unlike 4-bit BMP files, whose indices are widened.
    EXPECT_EQ(spData->GetPixels()[0], 0x12);
    Bytes h = TgaHeader(2, 0, 0, 0, 0, 1, 1, 16, 0).U16(0x7C1F);
    spData = ReadWith(kReader, h);
    ASSERT_TRUE(spData);
    // 0x7C1F is full red, no green and full blue. Shifting turns 31 into 248, not 255.
    EXPECT_EQ(std::vector<uint8_t>(spData->GetPixels(), spData->GetPixels() + 3), (std::vector<uint8_t>{248, 0, 248}));
}

TEST(TgaReader, RunLengthPacketsSpanRowsWhole)
{
    // 3 x 2 pixels, rows top first; the image's bytes as read (RGB or RGBA).
    struct Case {
        const char* pcName;
        uint8_t ucDepth;
        std::vector<uint8_t> kPackets;
        std::vector<uint8_t> kExpected;
    };
    // A packet's low seven bits plus one give its pixel count, so 0x05 is six raw pixels, the
    // whole 3 x 2 image, and 0x84 repeats one pixel five times. In the cut-off case seven bytes
    // arrive: two whole pixels and the blue of a third. That blue, 7, lands in the third byte of
    // its pixel, with zeros for the red and green that never came.
    const Case akCases[] = {
        {"raw packet over both rows", 24,
         {0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}},
        {"repeat of 5 into the second row, then raw", 24,
         {0x84, 1, 2, 3, 0x00, 7, 8, 9},
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 9, 8, 7}},
        {"raw then repeat across the row end", 32,
         {0x01, 1, 2, 3, 4, 5, 6, 7, 8, 0x83, 9, 10, 11, 12},
         {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 11, 10, 9, 12, 11, 10, 9, 12, 11, 10, 9, 12}},
        // Bytes the file lacks are zero, in the row it ends in and in every
        // row after.
        {"file ends inside a raw packet", 24,
         {0x05, 1, 2, 3, 4, 5, 6, 7},
         {3, 2, 1, 6, 5, 4, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    NiTgaReader kReader;
    for (const Case& kCase : akCases) {
        Bytes b = TgaHeader(10, 0, 0, 0, 0, 3, 2, kCase.ucDepth, 0x20);
        b.v.insert(b.v.end(), kCase.kPackets.begin(), kCase.kPackets.end());
        ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
        ASSERT_TRUE(spData) << kCase.pcName;
        const uint8_t* p = spData->GetPixels();
        EXPECT_EQ(std::vector<uint8_t>(p, p + kCase.kExpected.size()), kCase.kExpected) << kCase.pcName;
    }
}

TEST(TgaReader, RefusesWhatItCannotRead)
{
    NiTgaReader kReader;
    // The two 60000 x 60000 files test sizes beyond 32 bits, as their pixels need 14.4 billion
    // bytes. Packed, a 32-bit pixel repeated 128 times takes five bytes, so even the best packing
    // needs about 140 million bytes and ten cannot hold it. The map that starts at 16000 with 400
    // entries ends past the limit, and its 1,200 bytes are present, so only the range is at fault.
    ExpectRefused(kReader, {
        {"type 5", TgaHeader(5, 0, 0, 0, 0, 1, 1, 24, 0).Fill(3)},
        {"palettized without a map", TgaHeader(1, 0, 0, 0, 0, 1, 1, 8, 0).Fill(1)},
        {"map past 16382", TgaHeader(1, 1, 16000, 400, 24, 1, 1, 8, 0).Fill(1300)},
        {"16-bit indices", TgaHeader(1, 1, 0, 2, 24, 1, 1, 16, 0).Fill(8)},
        {"12-bit pixels", TgaHeader(2, 0, 0, 0, 0, 1, 1, 12, 0).Fill(2)},
        {"pixels beyond the file", TgaHeader(2, 0, 0, 0, 0, 60000, 60000, 32, 0).Fill(10)},
        {"run-length beyond any packing", TgaHeader(10, 0, 0, 0, 0, 60000, 60000, 32, 0).Fill(10)},
        {"zero height", TgaHeader(2, 0, 0, 0, 0, 1, 0, 24, 0)},
    });
}

// The fields add up to the fixed 512 bytes of an SGI header. A run-length file continues with a
// table of row starts and then one of row lengths, each holding an entry for every row of every
// channel. Starts count from the beginning of the file, so the first row of data can lie at 512 +
// 8 * rows * channels.
Bytes SgiHeader(uint8_t ucStorage, uint8_t ucBytes, uint16_t usWidth, uint16_t usHeight, uint16_t usChannels)
{
    Bytes b;
    b.B16(0x01DA).U8(ucStorage).U8(ucBytes).B16(3).B16(usWidth).B16(usHeight).B16(usChannels);
    b.B32(0).B32(255).Fill(84).B32(0).Fill(404);
    return b;
}

TEST(SgiReader, RunLengthRows)
{
    // Two channels, two bytes a value, one row of 4: channel 0 a literal
    // packet of three words then a run; channel 1 ends early at a zero count.
    Bytes b = SgiHeader(1, 2, 4, 1, 2);
    // Two rows in the tables, one per channel, take 8 bytes of starts and 8 of lengths.
    uint32_t uiBase = 512 + 16;
    b.B32(uiBase).B32(uiBase + 14).B32(14).B32(4);
    // With two bytes a value, counts are 16-bit units as well. 0x83 announces three literal
    // values, 0x01 repeats the next value once and 0 ends the row: seven units, the 14 bytes given
    // in the length table.
    b.B16(0x83).B16(0x1100).B16(0x2200).B16(0x3300).B16(0x01).B16(0x4400).B16(0);
    // The zero count ends the row at once, so 0x5500 after it must not be read and the four alphas
    // are 0.
    b.B16(0x00).B16(0x5500);
    NiSgiReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    // Two channels are grey and alpha: grey fills red, green and blue, and only the high byte of
    // each value is kept.
    EXPECT_TRUE(spData->GetPixelLayout().Matches(L::RGBA32));
    const uint8_t* p = spData->GetPixels();
    EXPECT_EQ(std::vector<uint8_t>(p, p + 16),
              (std::vector<uint8_t>{0x11, 0x11, 0x11, 0, 0x22, 0x22, 0x22, 0, 0x33, 0x33, 0x33, 0, 0x44, 0x44, 0x44, 0}));

    // Width 255: every run of the row decodes.
    Bytes w = SgiHeader(1, 1, 255, 1, 1);
    // One row gives tables of 8 bytes, so its data starts at 520.
    w.B32(520).B32(7);
    // 127 + 127 + 1 values make up the width of 255. The checks below look at the first pixel of
    // each run, at 0, 127 and 254.
    w.U8(0x7F).U8(9).U8(0x7F).U8(8).U8(0x01).U8(7).U8(0);
    spData = ReadWith(kReader, w);
    ASSERT_TRUE(spData);
    EXPECT_EQ(spData->PixelAt(0, 0)[0], 9);
    EXPECT_EQ(spData->PixelAt(127, 0)[2], 8);
    EXPECT_EQ(spData->PixelAt(254, 0)[1], 7);
}

// The row table may put rows anywhere in the block, in any order, and name
// one row twice.
TEST(SgiReader, RunLengthRowsWhereverTheTablePutsThem)
{
    // One channel, 2 x 3: file rows 0 and 2 share the last row stored; row 1
    // comes first.
    Bytes b = SgiHeader(1, 1, 2, 3, 1);
    const uint32_t uiBase = 512 + 24;
    // The first row stored holds 5, 6 and the second, four bytes further on, holds 7, 8. File rows
    // 0 and 2 both point to the second one, so the reader may not assume that starts rise or
    // differ.
    b.B32(uiBase + 4).B32(uiBase).B32(uiBase + 4).B32(4).B32(4).B32(4);
    // The block is as long as the lengths add up to.
    b.U8(0x82).U8(5).U8(6).U8(0).U8(0x82).U8(7).U8(8).U8(0).Fill(4);
    NiSgiReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    const uint8_t* p = spData->GetPixels();
    // Image rows from the top: file rows 2, 1, 0.
    EXPECT_EQ(std::vector<uint8_t>(p, p + 18),
              (std::vector<uint8_t>{7, 7, 7, 8, 8, 8, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8}));
}

// The same grey and alpha image stored with its rows row by row, channel by
// channel and scattered over the block reads the same.
TEST(SgiReader, RunLengthRowsInAnyOrder)
{
    // Rows of 254 values, each two runs of one value; 1,200 rows, so that
    // the reader works in several bands.
    constexpr uint32_t kWidth = 254, kHeight = 1200, kChannels = 2, kRows = kHeight * kChannels, kRowBytes = 5;
    // Neighbouring rows differ by 7 and the two channels by 50, so a row placed in the wrong
    // position or channel shows up. Values wrap at 256.
    auto Value = [](uint32_t uiRow, uint32_t c) { return uint8_t(uiRow * 7 + c * 50); };
    struct Layout {
        const char* pcName;
        // Gives the place in the block at which a row of a channel is stored, counted in rows. The
        // lambdas capture nothing, so they convert to plain function pointers.
        uint32_t (*Slot)(uint32_t uiRow, uint32_t c);
    };
    // The scattered order is a true permutation: 7919 shares no factor with 2400, so no two rows
    // get the same slot. The largest product, 2399 * 7919, is about 19 million and fits in 32
    // bits.
    const Layout akLayouts[] = {
        {"row by row", [](uint32_t uiRow, uint32_t c) { return uiRow * kChannels + c; }},
        {"channel by channel", [](uint32_t uiRow, uint32_t c) { return c * kHeight + uiRow; }},
        {"scattered", [](uint32_t uiRow, uint32_t c) { return (c * kHeight + uiRow) * 7919 % kRows; }},
    };
    NiSgiReader kReader;
    for (const Layout& kLayout : akLayouts) {
        Bytes b = SgiHeader(1, 1, kWidth, kHeight, kChannels);
        // 2,400 entries of 4 bytes in each of two tables put the block at 512 + 19,200 = 19,712.
        const uint32_t uiBase = 512 + 8 * kRows;
        std::vector<uint8_t> kBlock(kRows * kRowBytes);
        for (uint32_t c = 0; c < kChannels; ++c) {
            for (uint32_t uiRow = 0; uiRow < kHeight; ++uiRow) {
                const uint32_t uiSlot = kLayout.Slot(uiRow, c);
                // Starts are appended in the fixed order of the table, channel by channel, while
                // the data itself goes to the slot. Only the position of the data changes between
                // the layouts.
                b.B32(uiBase + uiSlot * kRowBytes);
                const uint8_t ucValue = Value(uiRow, c);
                const uint8_t aucRow[kRowBytes] = {0x7F, ucValue, 0x7F, ucValue, 0};
                std::copy_n(aucRow, kRowBytes, kBlock.begin() + uiSlot * kRowBytes);
            }
        }
        // The lengths form a second table, so they can only be written once every start is out.
        for (uint32_t uiRow = 0; uiRow < kRows; ++uiRow)
            b.B32(kRowBytes);
        b.v.insert(b.v.end(), kBlock.begin(), kBlock.end());
        ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
        ASSERT_TRUE(spData) << kLayout.pcName;
        // Mismatches are counted and checked once; a check per pixel could print some 300,000
        // failures.
        uint32_t uiWrong = 0;
        for (uint32_t uiRow = 0; uiRow < kHeight; ++uiRow) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                // SGI files store the bottom row first, so file row 0 is the last image row.
                const uint8_t* p = spData->PixelAt(x, kHeight - 1 - uiRow);
                const uint8_t ucGrey = Value(uiRow, 0), ucAlpha = Value(uiRow, 1);
                uiWrong += std::vector<uint8_t>(p, p + 4) != std::vector<uint8_t>{ucGrey, ucGrey, ucGrey, ucAlpha};
            }
        }
        EXPECT_EQ(uiWrong, 0u) << kLayout.pcName;
    }
}

// A packet is cut where the row's bytes end, also in the middle of a packet
// or of a 16-bit unit, and where the image's width ends; the rest of the row
// is zeros.
TEST(SgiReader, RunLengthPacketsCutShort)
{
    struct Case {
        const char* pcName;
        uint8_t ucBytes;
        Bytes kRow;
        std::vector<uint8_t> kGrey;
    };
    // Literals and runs are cut alike: 0x86 offers six literals and 0x09 nine repeats, but only
    // four pixels fit. With 16-bit units just the low byte of a count matters, so 0x0182 is two
    // literals and 0xFF02 a run of two. The lone byte 0x22 is half a unit and is dropped.
    const Case akCases[] = {
        {"literal past the row's end", 1, Bytes().U8(0x83).U8(9), {9, 0, 0, 0}},
        {"literal past the width", 1, Bytes().U8(0x86).U8(1).U8(2).U8(3).U8(4).U8(5).U8(6), {1, 2, 3, 4}},
        {"run past the width", 1, Bytes().U8(0x09).U8(7), {7, 7, 7, 7}},
        {"run without its value", 1, Bytes().U8(0x81).U8(5).U8(0x03), {5, 0, 0, 0}},
        {"literal ending in half a unit", 2, Bytes().B16(0x83).B16(0x1100).U8(0x22), {0x11, 0, 0, 0}},
        {"count's high byte ignored", 2, Bytes().B16(0x0182).B16(0x1100).B16(0x2200).B16(0xFF02).B16(0x3300),
         {0x11, 0x22, 0x33, 0x33}},
    };
    NiSgiReader kReader;
    for (const Case& kCase : akCases) {
        Bytes b = SgiHeader(1, kCase.ucBytes, 4, 1, 1);
        // The length table gives exactly the bytes of kRow, so the row's end is also the end of
        // the file.
        b.B32(520).B32(uint32_t(kCase.kRow.v.size()));
        b.v.insert(b.v.end(), kCase.kRow.v.begin(), kCase.kRow.v.end());
        ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
        ASSERT_TRUE(spData) << kCase.pcName;
        for (uint32_t x = 0; x < 4; ++x) {
            const uint8_t* p = spData->PixelAt(x, 0);
            EXPECT_EQ(std::vector<uint8_t>(p, p + 3), std::vector<uint8_t>(3, kCase.kGrey[x]))
                << kCase.pcName << ", pixel " << x;
        }
    }
}

// Plain planes wider than a read band: each row is read on its own.
TEST(SgiReader, WidePlainPlanes)
{
    constexpr uint16_t kWidth = 40000;
    Bytes b = SgiHeader(0, 2, kWidth, 3, 2);
    // Plain files hold one whole channel after the other. The high byte of each value carries the
    // pattern, at most 100 + 20 + 6 = 126, and the low byte 0xEE must vanish from the result.
    for (uint32_t c = 0; c < 2; ++c) {
        for (uint32_t y = 0; y < 3; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x)
                b.B16((c * 100 + y * 10 + x % 7) << 8 | 0xEE);
        }
    }
    NiSgiReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    ASSERT_TRUE(spData->GetPixelLayout().Matches(L::RGBA32));
    for (uint32_t y = 0; y < 3; ++y) {
        // The first pixel, the end of the first cycle of seven and the last pixel of the row are
        // checked; 39999 % 7 is 1, so a row cut short or shifted would show.
        for (uint32_t x : {0u, 6u, 39999u}) {
            const uint8_t* p = spData->PixelAt(x, 2 - y);
            const uint8_t ucGrey = uint8_t(y * 10 + x % 7), ucAlpha = uint8_t(100 + y * 10 + x % 7);
            EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{ucGrey, ucGrey, ucGrey, ucAlpha}))
                << x << ", " << y;
        }
    }
}

TEST(SgiReader, RefusesWhatItCannotRead)
{
    NiSgiReader kReader;
    // The one-row tables end at 520 and two bytes of data follow, so a start of 100 points into
    // the header and 600 beyond the end. The length 0x7FFFFFFF is refused against a file of 520
    // bytes. The plain 300 x 300 image of three channels needs 270,000 bytes and gets ten.
    ExpectRefused(kReader, {
        {"five channels", SgiHeader(0, 1, 1, 1, 5).Fill(5)},
        {"three bytes a value", SgiHeader(0, 3, 1, 1, 1).Fill(3)},
        {"storage 2", SgiHeader(2, 1, 1, 1, 1).Fill(1)},
        {"row before the block", SgiHeader(1, 1, 2, 1, 1).B32(100).B32(2).U8(0x02).U8(1)},
        {"row past the block", SgiHeader(1, 1, 2, 1, 1).B32(600).B32(2).U8(0x02).U8(1)},
        {"lengths beyond the file", SgiHeader(1, 1, 2, 1, 1).B32(520).B32(0x7FFFFFFF)},
        {"plain pixels beyond the file", SgiHeader(0, 1, 300, 300, 3).Fill(10)},
        {"not an SGI file", Bytes().B16(0x1234).Fill(600)},
    });
}

// Where the file gives no pixels a reader leaves zeros in pixel data it makes
// (whatever bytes the allocator handed out) and the caller's own bytes in
// pixel data the caller passed in.
TEST(ImageReaders, ZerosOrTheCallersBytesWhereTheFileGivesNone)
{
    NiSgiReader kSgi;
    NiTgaReader kTga;
    NiPixelLayout kPal4;
    kPal4.SetPalettized(false, 4);
    // kNew is the result when the reader makes the pixel data, kKept the result when the caller's
    // data was filled with K beforehand. The two differ only at bytes the file does not supply.
    struct Case {
        const char* pcName;
        NiImageReader& kReader;
        Bytes kFile;
        NiPixelLayout kLayout;
        uint32_t uiWidth, uiHeight;
        std::vector<uint8_t> kNew, kKept;
    };
    // No decoded byte in the cases equals this marker, so wherever it appears the reader wrote
    // nothing.
    constexpr uint8_t K = 0x5A;
    // In the 4-bit case the file packs each row of three pixels into two bytes, of which only the
    // first is kept: 0x12, 0x45, 0x78. Nine pixels of 4 bits take four whole bytes, so the fourth
    // is never written.
    const Case akCases[] = {
        // One grey row of 4 whose packets end after two pixels.
        {"run-length SGI row ending early", kSgi, SgiHeader(1, 1, 4, 1, 1).B32(520).B32(4).U8(0x82).U8(9).U8(8).U8(0),
         L::RGB24, 4, 1, {9, 9, 9, 8, 8, 8, 0, 0, 0, 0, 0, 0}, {9, 9, 9, 8, 8, 8, K, K, K, K, K, K}},
        // Grey and alpha, 2 x 1: the alpha row ends after one pixel.
        {"run-length SGI alpha row ending early", kSgi,
         SgiHeader(1, 1, 2, 1, 2).B32(528).B32(531).B32(3).B32(2).U8(0x82).U8(1).U8(2).U8(0x81).U8(9), L::RGBA32, 2,
         1, {1, 1, 1, 9, 2, 2, 2, 0}, {1, 1, 1, 9, 2, 2, 2, K}},
        // 2 x 2, bottom row first: the file ends after the bottom row.
        {"run-length TGA ending after a row", kTga, TgaHeader(10, 0, 0, 0, 0, 2, 2, 24, 0).U8(0x81).U8(1).U8(2).U8(3),
         L::RGB24, 2, 2, {0, 0, 0, 0, 0, 0, 3, 2, 1, 3, 2, 1}, {K, K, K, K, K, K, 3, 2, 1, 3, 2, 1}},
        // 3 x 3 of 4 bits: rows of one byte leave the last byte of four.
        {"4-bit TGA of odd size", kTga, TgaHeader(1, 1, 0, 16, 24, 3, 3, 4, 0x20).Fill(48).U8(0x12).U8(0x30).U8(0x45).U8(0x60).U8(0x78).U8(0x90),
         kPal4, 3, 3, {0x12, 0x45, 0x78, 0}, {0x12, 0x45, 0x78, K}},
    };
    for (const Case& kCase : akCases) {
        ObjectRef<NiPixelData> spNew = ReadWith(kCase.kReader, kCase.kFile);
        ASSERT_TRUE(spNew) << kCase.pcName;
        const uint8_t* p = spNew->GetPixels();
        EXPECT_EQ(std::vector<uint8_t>(p, p + spNew->GetTotalSizeInBytes()), kCase.kNew) << kCase.pcName;

        // The caller's data has the size, layout and single level that the file yields, so the
        // reader can use it directly.
        ObjectRef<NiPixelData> spMine = new NiPixelData(kCase.uiWidth, kCase.uiHeight, kCase.kLayout, 1);
        std::fill_n(spMine->GetPixels(), spMine->GetTotalSizeInBytes(), K);
        // Opened anew on the same bytes, so that the second read starts at the front.
        NiMemoryStream kStream(reinterpret_cast<const char*>(kCase.kFile.v.data()), uint32_t(kCase.kFile.v.size()));
        // Getting the same pointer back proves that the caller's object was filled and not
        // replaced.
        ASSERT_EQ(kCase.kReader.Read(kStream, spMine), spMine.Get()) << kCase.pcName;
        p = spMine->GetPixels();
        EXPECT_EQ(std::vector<uint8_t>(p, p + spMine->GetTotalSizeInBytes()), kCase.kKept) << kCase.pcName;
    }
}

// Writes the 4-byte signature and a header of 124 bytes, 128 in all, with height before width.
// auiMasks is read as four values in the order red, green, blue, alpha. The default flags 0x1007
// are the ones the reader insists on.
Bytes DdsHeader(uint32_t uiWidth, uint32_t uiHeight, uint32_t uiMipmaps, uint32_t uiFormatFlags, uint32_t uiFourCC,
                uint32_t uiBits, const uint32_t auiMasks[4], uint32_t uiCaps, uint32_t uiCaps2 = 0,
                uint32_t uiFlags = 0x1007, uint32_t uiDepth = 0)
{
    Bytes b;
    b.U32(0x20534444).U32(124).U32(uiFlags).U32(uiHeight).U32(uiWidth).U32(0).U32(uiDepth).U32(uiMipmaps).Fill(44);
    b.U32(32).U32(uiFormatFlags).U32(uiFourCC).U32(uiBits);
    for (unsigned i = 0; i < 4; ++i)
        b.U32(auiMasks[i]);
    b.U32(uiCaps).U32(uiCaps2).Fill(12);
    return b;
}

// Takes only literals of four characters plus the terminator. The first character goes into the
// lowest byte, so U32 writes the letters to the file in reading order. The casts to uint8_t keep a
// negative char from spreading its sign over the other bytes.
constexpr uint32_t FourCC(const char (&ac)[5])
{
    return uint32_t(uint8_t(ac[0])) | uint32_t(uint8_t(ac[1])) << 8 | uint32_t(uint8_t(ac[2])) << 16 |
           uint32_t(uint8_t(ac[3])) << 24;
}

// Here the top bits are copied into the freed low bits, unlike the TGA reader and the converter,
// which fill with zeros. Full 5-bit red is thus 31 << 3 | 31 >> 2 = 255, not 248.
TEST(DdsReader, SixteenBitPixelsWidenByReplication)
{
    const uint32_t au565[4] = {0xF800, 0x07E0, 0x001F, 0};
    Bytes b = DdsHeader(2, 1, 0, 0x40, 0, 16, au565, 0x1000).U16(0xF800).U16(0x0410);
    NiDdsReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    EXPECT_TRUE(spData->GetPixelLayout().Matches(L::RGB24));
    const uint8_t* p = spData->GetPixels();
    // 0x0410 has green 32 and blue 16: 32 << 2 | 32 >> 4 = 130 and 16 << 3 | 16 >> 2 = 132.
    EXPECT_EQ(std::vector<uint8_t>(p, p + 6), (std::vector<uint8_t>{255, 0, 0, 0, 130, 132}));

    const uint32_t au1555[4] = {0x7C00, 0x03E0, 0x001F, 0x8000};
    // The single alpha bit widens to 255 and blue 1 to 8, since 1 >> 2 adds nothing. Format flag
    // 0x41 is 0x40 plus the bit for alpha, and the result is expected with four bytes a pixel.
    Bytes a = DdsHeader(1, 1, 0, 0x41, 0, 16, au1555, 0x1000).U16(0x8001);
    spData = ReadWith(kReader, a);
    ASSERT_TRUE(spData);
    EXPECT_EQ(std::vector<uint8_t>(spData->GetPixels(), spData->GetPixels() + 4),
              (std::vector<uint8_t>{0, 0, 8, 255}));
}

TEST(DdsReader, MipmapCountsAndCaps)
{
    // Block-compressed formats are named by their four-character code, so the masks stay zero.
    const uint32_t auNone[4] = {};
    // Caps 0x1000 alone: one level whatever the count says.
    Bytes b = DdsHeader(4, 4, 5, 0x4, FourCC("DXT1"), 0, auNone, 0x1000).Fill(8);
    NiDdsReader kReader;
    ObjectRef<NiPixelData> spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    // Only one DXT1 block of 8 bytes follows the header, so believing the count of 5 would run
    // past the file.
    EXPECT_EQ(spData->GetNumMipmapLevels(), 1u);
    // Complex and mipmap caps with count 3.
    b = DdsHeader(4, 4, 3, 0x4, FourCC("DXT5"), 0, auNone, 0x401008).Fill(48);
    spData = ReadWith(kReader, b);
    ASSERT_TRUE(spData);
    // The levels 4 x 4, 2 x 2 and 1 x 1 each occupy one whole DXT5 block of 16 bytes, which
    // accounts for the 48 bytes supplied.
    EXPECT_EQ(spData->GetNumMipmapLevels(), 3u);
}

TEST(DdsReader, RefusesWhatItCannotRead)
{
    const uint32_t auNone[4] = {};
    const uint32_t auZero[4] = {0, 0x07E0, 0x001F, 0};
    const uint32_t au565[4] = {0xF800, 0x07E0, 0x001F, 0};
    NiDdsReader kReader;
    // Seventeen DXT1 levels of one block need 136 bytes and 200 are there, so it is the count that
    // is refused. The 1024 x 1024 DXT5 level needs 256 * 256 * 16 = 1,048,576 bytes and finds 16.
    // Cube maps are recognised by the second caps value, volumes by their extra header flag and
    // depth 2, and flags of 0x7 lack the 0x1000 bit of 0x1007.
    ExpectRefused(kReader, {
        {"DXT2", DdsHeader(4, 4, 1, 0x4, FourCC("DXT2"), 0, auNone, 0x1000).Fill(16)},
        {"cube map", DdsHeader(4, 4, 1, 0x4, FourCC("DXT1"), 0, auNone, 0x1008, 0x200).Fill(8)},
        {"volume", DdsHeader(4, 4, 1, 0x4, FourCC("DXT1"), 0, auNone, 0x1000, 0, 0x801007, 2).Fill(16)},
        {"zero red mask", DdsHeader(1, 1, 1, 0x40, 0, 16, auZero, 0x1000).Fill(2)},
        {"12 bits", DdsHeader(1, 1, 1, 0x40, 0, 12, au565, 0x1000).Fill(2)},
        {"seventeen levels", DdsHeader(4, 4, 17, 0x4, FourCC("DXT1"), 0, auNone, 0x401008).Fill(200)},
        {"no caps", DdsHeader(4, 4, 1, 0x4, FourCC("DXT1"), 0, auNone, 0).Fill(8)},
        {"levels beyond the file", DdsHeader(1024, 1024, 1, 0x4, FourCC("DXT5"), 0, auNone, 0x1000).Fill(16)},
        {"flags without 0x1007", DdsHeader(4, 4, 1, 0x4, FourCC("DXT1"), 0, auNone, 0x1000, 0, 0x7).Fill(8)},
    });
}

}  // namespace
