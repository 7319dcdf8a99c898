/*
 * Checks how a panel cuts its background into cells with power of two sides, copies and uploads
 * their pixels, finds hot regions and draws their outlines, and how a layer passes settings on to
 * its panel. A change to the panel's picture reaches the cells only after the redraw mark is set
 * and Draw is called, in that order; the tests then read the cells or the count of uploaded bytes.
 * One test has ImageMagick join the cells again and compares the result with the source.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"
#include "tests/support/python_runner.h"

namespace {

ObjectRef<UIImageElement> Background(int iKind, int iWidth, int iHeight)
{
    ObjectRef<UIImageElement> spImage = new UIImageElement(iKind, iWidth, iHeight);
    // Bytes per pixel: three for kind 0, four for kind 1 and one for the rest. A wrong size here
    // would put the pattern at the wrong pixels.
    const int iBytes = iKind == 0 ? 3 : iKind == 1 ? 4 : 1;
    // One pointer walks the whole image, which relies on rows following each other without
    // padding.
    uint8_t* puc = spImage->PixelAt(0, 0);
    // Every pixel's first byte is its x + 7 y, so a cell shows where it came from.
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
            puc[(y * iWidth + x) * iBytes] = static_cast<uint8_t>(x + 7 * y);
    return spImage;
}

TEST(GridPanel, CutsSidesIntoPowersOfTwoUpTo128)
{
    // The largest piece that fits is taken each time: 300 gives 128 and 128, and the remaining 44
    // gives 32, 8 and 4. A length of 0 gives no pieces.
    const std::pair<uint32_t, std::vector<uint32_t>> akCases[] = {
        {300, {128, 128, 32, 8, 4}}, {192, {128, 64}}, {32, {32}}, {100, {64, 32, 4}}, {256, {128, 128}},
        {1, {1}}, {0, {}}, {5000, std::vector<uint32_t>(39, 128)},
    };
    for (const auto& [uiLength, kPieces] : akCases) {
        std::vector<uint32_t> kExpected = kPieces;
        // 39 pieces of 128 cover 4992; the table holds only those, so the last 8 is added here.
        if (uiLength == 5000) {
            kExpected.assign(39, 128);
            kExpected.push_back(8);
        }
        EXPECT_EQ(GridPanel::CutSide(uiLength), kExpected) << uiLength;
    }
}

TEST(GridPanel, CellsTileThePictureAndReceiveTheirPiece)
{
    ObjectRef<UIImageElement> spSource = Background(NiPixelLayout::LAYOUT_RGB, 300, 100);
    GridPanel kPanel(spSource, 7);
    EXPECT_EQ(kPanel.GetColumns(), 5u);
    EXPECT_EQ(kPanel.GetRows(), 3u);
    EXPECT_EQ(kPanel.pixelMode, GridPanel::PIXEL_RGB);
    // The constructor has already filled the cells, so no redraw is pending.
    EXPECT_FALSE(kPanel.redraw);
    EXPECT_EQ(kPanel.selection.kind, 7);
    EXPECT_EQ(kPanel.selection.index, -1);
    // The row comes first. Row 1 starts below the 64 high row, and column 2 starts after two
    // columns of 128, at 256.
    GridCell& kCell = kPanel.CellAt(1, 2);
    EXPECT_EQ(kCell.x, 256);
    EXPECT_EQ(kCell.y, 64);
    EXPECT_EQ(kCell.image->GetWidth(), 32u);
    EXPECT_EQ(kCell.image->GetHeight(), 32u);
    // Cell pixel (3, 2) is picture pixel (259, 66): 259 + 7 * 66 = 721, which is stored in a byte
    // as 209.
    EXPECT_EQ(kCell.image->PixelAt(3, 2)[0], static_cast<uint8_t>(259 + 7 * 66));
    // Without the redraw mark nothing is copied.
    kPanel.picture->PixelAt(259, 66)[0] = 1;
    kPanel.Draw();
    EXPECT_NE(kCell.image->PixelAt(3, 2)[0], 1);
    kPanel.redraw = true;
    kPanel.Draw();
    EXPECT_EQ(kCell.image->PixelAt(3, 2)[0], 1);
    // Draw clears the mark, so each later change has to set it again.
    EXPECT_FALSE(kPanel.redraw);
}

TEST(GridPanel, PalettizedBackgroundGivesPalettizedCellsWithItsPalette)
{
    ObjectRef<UIImageElement> spSource = Background(NiPixelLayout::LAYOUT_PAL, 192, 32);
    // Palette entries take four bytes each, so this is the first byte of entry 9. It must turn up
    // in the cells and in the panel's own picture, or the indices would show other colors.
    spSource->GetPaletteEntries()[4 * 9] = 200;
    GridPanel kPanel(spSource, 20);
    ASSERT_EQ(kPanel.GetColumns(), 2u);
    EXPECT_EQ(kPanel.CellAt(0, 1).x, 128);
    EXPECT_EQ(kPanel.CellAt(0, 1).image->GetPaletteEntries()[4 * 9], 200);
    EXPECT_EQ(kPanel.picture->GetPaletteEntries()[4 * 9], 200);
}

TEST(GridPanel, FirstOriginIsWhereResetReturns)
{
    GridPanel kPanel(Background(NiPixelLayout::LAYOUT_RGBA, 192, 32), 0);
    // The first call also fixes the place that ResetPosition returns to; the second only moves the
    // panel.
    kPanel.SetOrigin(10, 20);
    kPanel.SetOrigin(50, 60);
    const NiVec3* pkP = kPanel.CellAt(0, 1).screenImage->GetQuad()->GetPositions();
    // The second cell starts 128 into the picture, so its corner lies at 50 + 128 = 178.
    EXPECT_EQ(pkP[3].x, 178.0f);
    EXPECT_EQ(pkP[3].y, 60.0f);
    kPanel.ResetPosition();
    int32_t iX = 0;
    int32_t iY = 0;
    kPanel.GetPosition(iX, iY);
    EXPECT_EQ(iX, 10);
    EXPECT_EQ(iY, 20);
    // Read through the pointer taken before the reset: the positions are rewritten in place, now
    // 10 + 128.
    EXPECT_EQ(pkP[3].x, 138.0f);
}

TEST(GridPanel, RegionsAreFoundInOrderWithBothEdgesInside)
{
    GridPanel kPanel(Background(NiPixelLayout::LAYOUT_RGB, 100, 50), 0);
    kPanel.SetOrigin(10, 10);
    // Bounds run left, right, top, bottom and are relative to the panel's origin, not to the
    // screen.
    kPanel.regions.push_back(std::make_unique<HotRegion>(HotRegion{0, 20, 0, 20, 3003, 1036, 0, 0}));
    kPanel.regions.push_back(std::make_unique<HotRegion>(HotRegion{10, 40, 10, 40, 3003, 1037, 0, 0}));
    struct Case {
        int x, y;
        int id;
    };
    // With the origin at (10, 10), (30, 30) is (20, 20) in the panel. That lies on the edge of
    // both regions, and the one added first wins. (31, 30) is past the first region, and (51, 50)
    // is past both.
    const Case akCases[] = {{15, 15, 1036}, {25, 25, 1036}, {30, 30, 1036}, {31, 30, 1037}, {50, 50, 1037}, {51, 50, 0}};
    for (const Case& c : akCases) {
        HotRegion* pkRegion = kPanel.HitTestCell(c.x, c.y);
        EXPECT_EQ(pkRegion ? pkRegion->cellId : 0, c.id) << c.x << "," << c.y;
    }
    kPanel.SetOrigin(0, 0);
    // The far edges count as inside, unlike those of a control's hit rectangle: a panel 100 wide
    // still contains x = 100.
    EXPECT_TRUE(kPanel.ContainsPoint(100, 50));
    EXPECT_FALSE(kPanel.ContainsPoint(101, 50));
}

TEST(GridPanel, UploadsOnlyTheCellsWhosePixelsChanged)
{
    GridPanel kPanel(Background(NiPixelLayout::LAYOUT_RGBA, 300, 90), 0);
    const uint64_t uiFull = 300u * 90u * 4u;
    // Building the panel uploads every cell once: 300 * 90 pixels of four bytes.
    EXPECT_EQ(kPanel.GetUploadedBytes(), uiFull);
    // Redrawn without a change: nothing goes to the renderer.
    kPanel.redraw = true;
    kPanel.Draw();
    EXPECT_EQ(kPanel.GetUploadedBytes(), uiFull);
    // One pixel in the 32 x 16 cell at (256, 64).
    kPanel.picture->PixelAt(260, 70)[1] ^= 0x55;
    kPanel.redraw = true;
    kPanel.Draw();
    // Only the touched cell is sent again, 32 * 16 * 4 = 2048 bytes, although the redraw covered
    // the whole panel.
    EXPECT_EQ(kPanel.GetUploadedBytes(), uiFull + 32u * 16u * 4u);
    EXPECT_EQ(kPanel.CellAt(1, 2).image->PixelAt(4, 6)[1], kPanel.picture->PixelAt(260, 70)[1]);
}

TEST(GridPanel, OutlinesFrameTheRegionsInsideThePicture)
{
    GridPanel kPanel(Background(NiPixelLayout::LAYOUT_PAL, 40, 20), 0);
    // One byte per pixel, so 40 bytes clear a row. Any 0xFF found later was drawn by an outline.
    for (int y = 0; y < 20; ++y)
        std::memset(kPanel.picture->PixelAt(0, static_cast<uint32_t>(y)), 0, 40);
    // The frame runs one pixel outside the region: right 9 and bottom 4 put lines at x = 10 and y
    // = 5, while the left and top lines would fall at -1 and are held at 0.
    kPanel.regions.push_back(std::make_unique<HotRegion>(HotRegion{0, 9, 0, 4, 3003, 1036, 0, 0}));
    kPanel.regions.push_back(std::make_unique<HotRegion>(HotRegion{30, 45, 10, 30, 3003, 1037, 0, 0}));
    kPanel.outlineRegions = 1;
    kPanel.redraw = true;
    kPanel.Draw();
    std::string kRows;
    for (uint32_t y = 0; y < 20; ++y) {
        for (uint32_t x = 0; x < 40; ++x)
            kRows += kPanel.picture->PixelAt(x, y)[0] == 0xFF ? '#' : '.';
        kRows += '\n';
    }
    // The corner region is framed from (0, 0): 11 wide, 6 high; the second
    // is cut at the panel's right and bottom edges.
    const std::string kExpected = "###########.............................\n"
                                  "#.........#.............................\n"
                                  "#.........#.............................\n"
                                  "#.........#.............................\n"
                                  "#.........#.............................\n"
                                  "###########.............................\n"
                                  "........................................\n"
                                  "........................................\n"
                                  "........................................\n"
                                  ".............................###########\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................#.........#\n"
                                  ".............................###########\n";
    EXPECT_EQ(kRows, kExpected);
    // The outlines have to be in the picture before the cells are copied, or they would be missing
    // from what is shown.
    EXPECT_EQ(kPanel.CellAt(0, 0).image->PixelAt(0, 0)[0], 0xFF);
}

// The format takes three bytes per pixel, so the image must be RGB with unpadded rows.
void WritePortablePixmap(const std::string& kPath, UIImageElement& kImage)
{
    std::ofstream kOut(kPath, std::ios::binary);
    kOut << "P6\n" << kImage.GetWidth() << ' ' << kImage.GetHeight() << "\n255\n";
    kOut.write(reinterpret_cast<const char*>(kImage.PixelAt(0, 0)),
               static_cast<std::streamsize>(kImage.GetWidth() * kImage.GetHeight() * 3));
}

TEST(GridPanel, CellsReassembledByImageMagickGiveThePictureBitForBit)
{
    if (!CaptureCommand("command -v convert >/dev/null && echo yes").m_kText.starts_with("yes"))
        GTEST_SKIP() << "ImageMagick is not installed";
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path kFolder =
        std::filesystem::temp_directory_path() / ("grid_panel_tiles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(kFolder);
    ObjectRef<UIImageElement> spSource = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 300, 90);
    for (uint32_t y = 0; y < 90; ++y)
        for (uint32_t x = 0; x < 300; ++x) {
            // Each channel follows its own formula, so swapped channels or a misplaced cell change
            // the bytes.
            uint8_t* puc = spSource->PixelAt(x, y);
            puc[0] = static_cast<uint8_t>(x * 13 + y);
            puc[1] = static_cast<uint8_t>(y * 29 + x / 3);
            puc[2] = static_cast<uint8_t>((x ^ y) * 7);
        }
    GridPanel kPanel(spSource, 0);
    // Written from the source image rather than the panel's picture, so the comparison covers the
    // panel's own copy too.
    WritePortablePixmap((kFolder / "source.ppm").string(), *spSource);
    std::string kCommand = "convert -size 300x90 xc:black";
    for (uint32_t uiRow = 0; uiRow < kPanel.GetRows(); ++uiRow)
        for (uint32_t uiColumn = 0; uiColumn < kPanel.GetColumns(); ++uiColumn) {
            GridCell& kCell = kPanel.CellAt(uiRow, uiColumn);
            const std::string kName =
                (kFolder / ("cell_" + std::to_string(uiRow) + "_" + std::to_string(uiColumn) + ".ppm")).string();
            WritePortablePixmap(kName, *kCell.image);
            // Each cell is laid on the canvas at its own offset, so a wrong x or y shows up in the
            // joined picture just as wrong pixels do.
            kCommand += " " + kName + " -geometry +" + std::to_string(kCell.x) + "+" + std::to_string(kCell.y) +
                        " -composite";
        }
    // Eight bits per channel match the 255 in the source's header, which a byte comparison needs.
    // "same" is printed only if both convert and cmp succeed.
    kCommand += " -depth 8 " + (kFolder / "joined.ppm").string() + " && cmp " + (kFolder / "source.ppm").string() +
                " " + (kFolder / "joined.ppm").string() + " && echo same";
    const CommandOutput kResult = CaptureCommand(kCommand);
    // Removed before the checks, so the files go away even when one of them fails.
    std::filesystem::remove_all(kFolder);
    EXPECT_EQ(kPanel.GetColumns(), 5u);
    // 90 is cut into 64, 16, 8 and 2.
    EXPECT_EQ(kPanel.GetRows(), 4u);
    EXPECT_EQ(kResult.m_kText, "same\n");
}

TEST(UILayer, ForwardsToItsFirstChildAndKeepsOwnership)
{
    UILayer kLayer;
    // An empty layer answers with zero width and no region instead of reaching for a child.
    EXPECT_EQ(kLayer.GetWidth(), 0);
    EXPECT_EQ(kLayer.HitTestCell(0, 0), nullptr);
    auto spPanel = std::make_unique<GridPanel>(Background(NiPixelLayout::LAYOUT_RGB, 64, 16), 0);
    // Taken before the move, which leaves spPanel empty.
    GridPanel* pkPanel = spPanel.get();
    kLayer.AddChild(std::move(spPanel));
    kLayer.SetPosition(5, 6);
    kLayer.SetAlphaPercent(50);
    EXPECT_EQ(pkPanel->originX, 5);
    EXPECT_EQ(pkPanel->alphaPercent, 50);
    EXPECT_EQ(kLayer.GetWidth(), 64);
    kLayer.SetHiddenMark(true);
    EXPECT_FALSE(kLayer.IsShown());
    // Ownership comes back to the caller, so the panel stays alive and pkPanel stays valid.
    std::unique_ptr<GridPanel> spBack = kLayer.RemoveChild(pkPanel);
    EXPECT_EQ(spBack.get(), pkPanel);
    // Without a child the layer counts as shown, although it was marked hidden just before.
    EXPECT_TRUE(kLayer.IsShown());
    EXPECT_TRUE(kLayer.GetChildren().empty());
}

}  // namespace
