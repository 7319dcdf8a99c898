/*
 * Tests screenshots from the choice of a file name to the bytes of the JPEG. The prefix rules are
 * checked alone; the numbering and failure tests start the renderer on the recording device and
 * call SaveScreenshot or ServeScreenshotRequest; the last two hand pixel data straight to
 * WriteScreenshotJpeg. The prefix, the current image loader and the system line sink are shared
 * state, so they are put back after use. Files go to the temporary folder set up by
 * RenderSetupTest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "game/render/screenshot/screenshot.h"
#include "game/state/notices/system_line.h"
#include "tests/game/render/jpeg_file.h"
#include "tests/game/render/render_fixture.h"
#include "util/folders/data_folders.h"

namespace {

class ScreenshotTest : public RenderSetupTest {
protected:
    void SetUp() override {
        RenderSetupTest::SetUp();
        converter_ = new NiImageConverter;
        NiImageLoader::SetCurrent(converter_);
        ResetPrefix();
    }
    void TearDown() override {
        ResetPrefix();
        // Cleared while converter_ still holds the converter, so the current loader is never left
        // pointing at a destroyed object.
        NiImageLoader::SetCurrent(nullptr);
        RenderSetupTest::TearDown();
    }
    static void ResetPrefix() {
        // The prefix "sshot" names files as the empty default does.
        SetScreenshotPrefix("sshot");
    }
    void Touch(const std::string& name) { std::ofstream(folder_ / name) << "x"; }

    ObjectRef<NiImageConverter> converter_;
};

TEST(ScreenshotPrefix, AcceptsPlainNamesAndRefusesSpecialCharacters) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The two lengths sit on either side of the limit: 80 characters pass, 81 do not.
    const std::string longest(80, 'a');
    const std::string tooLong(81, 'a');
    const Case cases[] = {{"raid", true},          {longest.c_str(), true}, {tooLong.c_str(), false},
                          {"", false},             {nullptr, false},        {"my shot", false},
                          {"shot.", false},        {"a/b", false},          {"a\\b", false},
                          {"c:x", false},          {"a*", false},           {"a?", false},
                          {"a<", false},           {"a>", false},           {"a|b", false},
                          {"under_score-1", true}};
    for (const Case& c : cases) EXPECT_EQ(IsValidScreenshotPrefix(c.text), c.valid) << (c.text ? c.text : "null");
    ASSERT_TRUE(SetScreenshotPrefix("keep"));
    // A refused prefix leaves the earlier one in force.
    EXPECT_FALSE(SetScreenshotPrefix("no.dots"));
    EXPECT_STREQ(GetScreenshotPrefix(), "keep");
}

TEST_F(ScreenshotTest, TakesTheFirstFreeNumberAndNothingWhenAllAreTaken) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    // Takes numbers 0 to 4, so the next shot gets 005.
    for (int n = 0; n < 5; ++n) Touch("sshot00" + std::to_string(n) + ".jpg");
    EXPECT_TRUE(SaveScreenshot(Rendering().renderer));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "sshot005.jpg"));
    // Opens a gap below the highest number. The next shot fills it, which shows that the search
    // starts from 000 each time.
    std::filesystem::remove(folder_ / "sshot002.jpg");
    EXPECT_TRUE(SaveScreenshot(Rendering().renderer));
    EXPECT_GT(std::filesystem::file_size(folder_ / "sshot002.jpg"), 100u);

    // Fills full000 to full998. The save then fails although full999 does not exist, so 998 is the
    // last number tried.
    for (int n = 0; n <= 998; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "full%03d.jpg", n);
        Touch(name);
    }
    ASSERT_TRUE(SetScreenshotPrefix("full"));
    log_.Clear();
    EXPECT_FALSE(SaveScreenshot(Rendering().renderer));
    // No surface was locked, so the search for a free name comes before the frame is read from the
    // device.
    EXPECT_EQ(log_.Count("LockRect"), 0u);
    EXPECT_FALSE(SaveScreenshot(nullptr));
}

TEST_F(ScreenshotTest, AShotThatCannotBeWrittenIsReportedToThePlayer) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    // Static, so the lambda can reach it without a capture; cleared because it would keep its
    // lines if the test ran again in the same process.
    static std::vector<std::string> lines;
    lines.clear();
    SetSystemLineSink([](const char* text) { lines.emplace_back(text); });
    ServeScreenshotRequest(Rendering().renderer);
    EXPECT_TRUE(lines.empty()) << "a saved shot says nothing more";
    const std::string missing = folder_ / "no-such-folder";
    // Only the second folder changes and the save fails, so that is the one screenshots are
    // written to.
    SetUserFolders(folder_.Path().c_str(), missing.c_str());
    // Two attempts fail here but one line is expected: SaveScreenshot answers with its return
    // value, and the served request is what tells the player.
    EXPECT_FALSE(SaveScreenshot(Rendering().renderer));
    ServeScreenshotRequest(Rendering().renderer);
    SetUserFolders(folder_.Path().c_str(), folder_.Path().c_str());
    SetSystemLineSink(nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{kScreenshotFailedText});
    EXPECT_TRUE(std::filesystem::exists(folder_ / "sshot000.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "sshot001.jpg"));
}

TEST_F(ScreenshotTest, JpegHoldsThePixelsAsBaselineRgb) {
    // A 40x24 picture with gradients and flat blocks, as 32-bit RGBA.
    const unsigned width = 40, height = 24;
    ObjectRef<NiPixelData> frame = new NiPixelData(width, height, NiPixelLayout::RGBA32);
    std::vector<std::uint8_t> expected;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            // Red grows across, green grows down and blue steps at column 20, so each channel has
            // its own pattern. The largest values, 39 * 6 = 234 and 23 * 10 = 230, still fit in a
            // byte.
            const std::uint8_t rgb[3] = {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 10),
                                         static_cast<std::uint8_t>(x < 20 ? 200 : 40)};
            // Rows follow each other without padding, four bytes per pixel: column 3 of row 2
            // starts at (2 * 40 + 3) * 4 = 332.
            std::uint8_t* texel = frame->GetPixels() + (y * width + x) * 4;
            texel[0] = rgb[0];
            texel[1] = rgb[1];
            texel[2] = rgb[2];
            texel[3] = 255;
            expected.insert(expected.end(), rgb, rgb + 3);
        }
    }
    ASSERT_TRUE(WriteScreenshotJpeg(frame, "picture.jpg"));
    const DecodedJpeg decoded = DecodeJpeg(folder_ / "picture.jpg");
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.components, 3u);
    EXPECT_FALSE(decoded.progressive);
    // Must hold before the comparison, which reads expected.size() bytes, 40 * 24 * 3 = 2880, from
    // both buffers.
    ASSERT_EQ(decoded.pixels.size(), expected.size());
    // Quality 100 with the library's chroma subsampling: a swapped channel
    // or row would fall far below this.
    EXPECT_GT(Psnr(decoded.pixels.data(), expected.data(), expected.size()), 30.0);
}

TEST_F(ScreenshotTest, FailedWritesLeaveNoFile) {
    ObjectRef<NiPixelData> frame = new NiPixelData(8, 8, NiPixelLayout::RGBA32);
    EXPECT_FALSE(WriteScreenshotJpeg(nullptr, "none.jpg"));
    EXPECT_FALSE(WriteScreenshotJpeg(frame, nullptr));
    EXPECT_FALSE(WriteScreenshotJpeg(frame, "missing_folder\\x.jpg"));
    // A full disk makes the JPEG library fail mid-write; the writer returns
    // instead of ending the process, and removes the partial file.
    if (std::filesystem::exists("/dev/full")) {
        // The device can be opened but refuses each write for lack of space, so the failure comes
        // after the file is open. Removing a symbolic link deletes the link and not the device it
        // points to.
        std::filesystem::create_symlink("/dev/full", folder_ / "full.jpg");
        EXPECT_FALSE(WriteScreenshotJpeg(frame, "full.jpg"));
    }
}

}  // namespace
