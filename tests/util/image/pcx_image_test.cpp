/*
 * Checks a decoder for run-length coded PCX images with one byte per pixel. Most cases build a
 * file in memory with MakePcx, pass it to Load and compare the pixels. Load returns 0 on success,
 * -1 for null data, -2 for a version it doesn't take and -3 for a damaged file, and a failure
 * leaves the object empty. One test watches block sizes through the address sanitizer, and the
 * last compares the decoder with ImageMagick.
 */
#include "util/image/pcx_image.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A version-5 header for the window 0,0 .. width-1,height-1, then the data.
Bytes MakePcx(int width, int height, const Bytes& data, int xmin = 0, int ymin = 0)
{
    // Starts as zeros, so header bytes not written below stay 0.
    Bytes file(PcxImage::kHeaderSize + data.size(), 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    // Stores 16 bits with the low byte first. Negative values work too: -5 becomes 0xFB, 0xFF.
    auto put = [&](std::size_t at, int value) {
        file[at] = static_cast<std::uint8_t>(value & 0xFF);
        file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    put(4, xmin);
    put(6, ymin);
    // The corners belong to the window, so a width of 4 from 0 ends at 3.
    put(8, xmin + width - 1);
    put(10, ymin + height - 1);
    // One colour plane, with rows of exactly width bytes and no padding.
    file[65] = 1;
    put(66, width);
    std::copy(data.begin(), data.end(), file.begin() + PcxImage::kHeaderSize);
    return file;
}

// Needs a loaded image, since a failed one has no pixel block to copy from.
Bytes Pixels(const PcxImage& image)
{
    return Bytes(image.Pixels(), image.Pixels() + image.Width() * image.Height());
}

TEST(PcxImage, DecodesRunsAndLiterals)
{
    // A byte with its two top bits set is a run: the low six bits are the count and the next byte
    // is the value, so 0xC3, 0x07 gives three sevens. Other bytes are pixels themselves. A pixel
    // of 0xC0 or more therefore has to be written as a run of one, and 0xFF begins the longest
    // run, 63. A count of zero uses up its value byte and gives nothing.
    struct Case {
        const char* what;
        int width, height;
        Bytes data;
        Bytes pixels;
    } const cases[] = {
        {"run then literal", 4, 1, {0xC3, 0x07, 0x05}, {7, 7, 7, 5}},
        {"high literal as a run of one", 2, 1, {0xC1, 0xC8, 0xC1, 0xFF}, {0xC8, 0xFF}},
        {"run crossing a row end", 3, 2, {0xC4, 0x09, 0x01, 0x02}, {9, 9, 9, 9, 1, 2}},
        {"empty run", 2, 1, {0xC0, 0x33, 0x04, 0x05}, {4, 5}},
        {"data after the image is ignored", 1, 1, {0x11, 0x22, 0xC5}, {0x11}},
        {"longest run", 63, 1, {0xFF, 0x01}, Bytes(63, 1)},
    };
    for (const Case& c : cases) {
        PcxImage image;
        Bytes file = MakePcx(c.width, c.height, c.data);
        ASSERT_EQ(image.Load(file.data(), file.size(), false), 0) << c.what;
        EXPECT_TRUE(image.IsLoaded());
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_EQ(Pixels(image), c.pixels) << c.what;
        EXPECT_EQ(image.Palette(), nullptr);
    }
}

TEST(PcxImage, WindowMayStartAnywhere)
{
    PcxImage image;
    // The window runs from -5 to -4 and from 100 to 102, so its size comes from the signed
    // difference of the corners: 2 by 3, filled by one run of six.
    Bytes file = MakePcx(2, 3, {0xC6, 0x04}, -5, 100);
    ASSERT_EQ(image.Load(file.data(), file.size(), false), 0);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 3);
}

TEST(PcxImage, RejectsMissingVersionAndDamagedFiles)
{
    Bytes good = MakePcx(4, 1, {0xC3, 0x07, 0x05});
    Bytes version3 = good;
    version3[1] = 3;
    Bytes reversedX = MakePcx(4, 1, {0xC3, 0x07, 0x05});
    reversedX[8] = 0xFE; // xmax -2 below xmin 0
    reversedX[9] = 0xFF;
    Bytes reversedY = MakePcx(4, 1, {0xC3, 0x07, 0x05});
    reversedY[6] = 5; // ymin 5 above ymax 0
    Bytes huge = MakePcx(1, 1, {0x01});
    huge[8] = 0xFF; // 32768 × 32768
    huge[9] = 0x7F;
    huge[10] = 0xFF;
    huge[11] = 0x7F;

    // The data cases all miss the four pixels of the window: 0xC2, 0x07, 0x05 gives three, a last
    // 0xC1 has no value byte, and runs of three and two give five. The good file fails once a
    // palette is asked for, as only three bytes follow its header.
    struct Case {
        const char* what;
        Bytes file;
        bool palette;
        int result;
    } const cases[] = {
        {"version 3", version3, false, -2},
        {"short header", Bytes(good.begin(), good.begin() + 100), false, -3},
        {"header only", Bytes(good.begin(), good.begin() + 128), false, -3},
        {"xmax below xmin", reversedX, false, -3},
        {"ymax below ymin", reversedY, false, -3},
        {"data ends early", MakePcx(4, 1, {0xC2, 0x07, 0x05}), false, -3},
        {"run without its value", MakePcx(4, 1, {0x01, 0x02, 0x03, 0xC1}), false, -3},
        {"run past the image", MakePcx(4, 1, {0xC3, 0x07, 0xC2, 0x05}), false, -3},
        {"palette missing", good, true, -3},
        {"larger than any map", huge, false, -3},
    };
    for (const Case& c : cases) {
        PcxImage image;
        EXPECT_EQ(image.Load(c.file.data(), c.file.size(), c.palette), c.result) << c.what;
        EXPECT_FALSE(image.IsLoaded()) << c.what;
        EXPECT_EQ(image.Pixels(), nullptr) << c.what;
        EXPECT_EQ(image.Width(), 0) << c.what;
    }
    PcxImage image;
    // Null data is refused whatever size is given, with a result of its own.
    EXPECT_EQ(image.Load(nullptr, 10, false), -1);
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime calls these on every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

// Largest block requested since the last reset. It is atomic because the hook runs on whichever
// thread allocates.
std::atomic<std::size_t> g_largestBlock{0};

// Keeps the maximum without a lock. When the exchange fails, largest is reloaded with the current
// value, so the loop ends once this size is stored or a larger one is found. It runs as part of an
// allocation and must not allocate itself.
void NoteBlock(const volatile void*, std::size_t size)
{
    std::size_t largest = g_largestBlock.load();
    while (size > largest && !g_largestBlock.compare_exchange_weak(largest, size)) {
    }
}

// The install call takes a pair of hooks; releases need no record.
void NoteRelease(const volatile void*) {}
#endif

// A header may announce far more pixels than its data could ever fill (at
// most 63 from each two bytes): such a file fails before the pixel block is
// made, while data that just fills the window still loads.
TEST(PcxImage, DataTooShortForTheWindowFailsBeforeAllocating)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "watches the allocations through the address sanitizer's hooks";
#else
    // Static, so a repeated run of the test in the same process doesn't install the hooks again.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteBlock, NoteRelease) != 0;
    ASSERT_TRUE(hooked);
    // 512 runs of 63 give 32256 pixels from 1024 bytes, the most that this much data can hold.
    Bytes runs;
    for (int i = 0; i < 512; ++i)
        runs.insert(runs.end(), {0xFF, 0x2A});
    Bytes palette(PcxImage::kPaletteSize, 0);
    Bytes runsAndPalette = runs;
    runsAndPalette.insert(runsAndPalette.end(), palette.begin(), palette.end());
    // Two runs give 126 pixels, and the case below asks for 127. The first palette byte would pass
    // as the last pixel if the palette were counted as image data.
    Bytes twoRunsAndPalette = {0xFF, 1, 0xFF, 1};
    twoRunsAndPalette.insert(twoRunsAndPalette.end(), palette.begin(), palette.end());
    struct Case {
        const char* what;
        int width, height;
        Bytes data;
        bool palette;
        int result;
    } const cases[] = {
        {"8192 x 8192 from 1 KB", 8192, 8192, runs, false, -3},
        {"8192 x 8192 from 1 KB and a palette", 8192, 8192, runsAndPalette, true, -3},
        {"one pixel more than the runs give", 512 * 63 + 1, 1, runs, false, -3},
        {"every pixel the runs give", 512 * 63, 1, runs, false, 0},
        {"every pixel the runs and a last literal give", 2 * 63 + 1, 1, {0xFF, 1, 0xFF, 1, 7}, false, 0},
        {"the palette is not pixel data", 2 * 63 + 1, 1, twoRunsAndPalette, true, -3},
    };
    for (const Case& c : cases) {
        Bytes file = MakePcx(c.width, c.height, c.data);
        PcxImage image;
        // Reset after the file is built, so that its own block isn't counted.
        g_largestBlock = 0;
        EXPECT_EQ(image.Load(file.data(), file.size(), c.palette), c.result) << c.what;
        // Only refused files are held to the limit; a file that loads has to allocate its pixels.
        // For the window of 32257 pixels, a block of one byte each would be well above 4096.
        if (c.result != 0) {
            EXPECT_LT(g_largestBlock.load(), std::size_t{4096}) << c.what;
        }
    }
#endif
}

TEST(PcxImage, LoadingAgainReplacesTheImage)
{
    // Neighbouring bytes differ by 7, so a palette read from a shifted position wouldn't match.
    Bytes palette(PcxImage::kPaletteSize);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint8_t>(i * 7);
    // One run of four threes, then the byte 0x0C that stands between the pixels and the palette.
    Bytes first = MakePcx(2, 2, {0xC4, 0x03, 0x0C});
    first.insert(first.end(), palette.begin(), palette.end());

    PcxImage image;
    ASSERT_EQ(image.Load(first.data(), first.size(), true), 0);
    ASSERT_NE(image.Palette(), nullptr);
    EXPECT_EQ(Bytes(image.Palette(), image.Palette() + palette.size()), palette);
    EXPECT_EQ(Pixels(image), Bytes(4, 3));

    // Loaded without a palette into the same object, so the earlier palette must be gone as well
    // as the pixels.
    Bytes second = MakePcx(3, 1, {0x01, 0x02, 0x03});
    ASSERT_EQ(image.Load(second.data(), second.size(), false), 0);
    EXPECT_EQ(image.Palette(), nullptr);
    EXPECT_EQ(Pixels(image), (Bytes{1, 2, 3}));

    // A failed load also drops the image held before; it does not fall back to it. Free may then
    // be called on the empty object.
    Bytes bad = second;
    bad[1] = 3;
    EXPECT_EQ(image.Load(bad.data(), bad.size(), false), -2);
    EXPECT_FALSE(image.IsLoaded());
    image.Free();
    EXPECT_FALSE(image.IsLoaded());
}

// A folder of its own for files made by an outside tool.
class PcxImageMagickTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test runs that go on at the same time out of each other's
        // files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pcx_image_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed ASSERT too, so the files don't stay behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Takes the bytes as they are, blanks included. A file that can't be opened gives an empty
    // result, which the size check in the test catches.
    Bytes ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

    std::filesystem::path folder_;
};

TEST_F(PcxImageMagickTest, DecodesToTheToolsOwnPixels)
{
    const char* kConvert = "/usr/bin/convert";
    // Without the tool the test fails; it is not skipped.
    ASSERT_EQ(access(kConvert, X_OK), 0) << "ImageMagick is needed for this test";
    // A height of 300 needs both bytes of the header's 16-bit value, and the single colour of that
    // image gives long runs.
    struct Case {
        const char* source;
        int width, height;
    } const cases[] = {
        {"gradient:red-blue", 37, 23},
        {"plasma:fractal", 64, 40},
        {"xc:orange", 5, 300},
    };
    for (const Case& c : cases) {
        std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        std::filesystem::path pcx = folder_ / "map.pcx";
        std::filesystem::path rgb = folder_ / "map.rgb";
        // The fixed seed makes the random plasma repeatable, and 200 colours leave room for every
        // index in one byte. Each case overwrites the same two files.
        ASSERT_TRUE(Run(std::string(kConvert) + " -seed 7 -size " + size + " " + c.source +
                        " -colors 200 -type palette PCX:" + pcx.string()))
            << c.source;
        // The tool decodes its own PCX file to bare RGB bytes without a header: 37 by 23 pixels
        // make 2553 bytes.
        ASSERT_TRUE(Run(std::string(kConvert) + " " + pcx.string() + " -depth 8 rgb:" + rgb.string()));
        Bytes file = ReadFile(pcx);
        Bytes expected = ReadFile(rgb);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.width * c.height * 3));

        PcxImage image;
        ASSERT_EQ(image.Load(file.data(), file.size(), true), 0) << c.source;
        ASSERT_EQ(image.Width(), c.width);
        ASSERT_EQ(image.Height(), c.height);
        Bytes decoded;
        for (int i = 0; i < c.width * c.height; ++i) {
            // Each pixel is an index to three palette bytes, so index 10 takes bytes 30 to 32. The
            // raw file holds colours and no indexes, so the comparison needs this step.
            const std::uint8_t* colour = image.Palette() + image.Pixels()[i] * 3;
            decoded.insert(decoded.end(), colour, colour + 3);
        }
        EXPECT_EQ(decoded, expected) << c.source;
    }
}

} // namespace
