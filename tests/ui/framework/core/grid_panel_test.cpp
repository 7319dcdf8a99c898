#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

ObjectRef<UIImageElement> Background(int iKind, int iWidth, int iHeight)
{
    ObjectRef<UIImageElement> spImage = new UIImageElement(iKind, iWidth, iHeight);
    const int iBytes = iKind == 0 ? 3 : iKind == 1 ? 4 : 1;
    uint8_t* puc = spImage->PixelAt(0, 0);
    // Every pixel's first byte is its x + 7 y, so a cell shows where it came from.
    for (int y = 0; y < iHeight; ++y)
        for (int x = 0; x < iWidth; ++x)
            puc[(y * iWidth + x) * iBytes] = static_cast<uint8_t>(x + 7 * y);
    return spImage;
}

TEST(GridPanel, CutsSidesIntoPowersOfTwoUpTo128)
{
    const std::pair<uint32_t, std::vector<uint32_t>> akCases[] = {
        {300, {128, 128, 32, 8, 4}}, {192, {128, 64}}, {32, {32}}, {100, {64, 32, 4}}, {256, {128, 128}},
        {1, {1}}, {0, {}}, {5000, std::vector<uint32_t>(39, 128)},
    };
    for (const auto& [uiLength, kPieces] : akCases) {
        std::vector<uint32_t> kExpected = kPieces;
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
    EXPECT_FALSE(kPanel.redraw);
    EXPECT_EQ(kPanel.selection.kind, 7);
    EXPECT_EQ(kPanel.selection.index, -1);
    GridCell& kCell = kPanel.CellAt(1, 2);
    EXPECT_EQ(kCell.x, 256);
    EXPECT_EQ(kCell.y, 64);
    EXPECT_EQ(kCell.image->GetWidth(), 32u);
    EXPECT_EQ(kCell.image->GetHeight(), 32u);
    EXPECT_EQ(kCell.image->PixelAt(3, 2)[0], static_cast<uint8_t>(259 + 7 * 66));
    // Without the redraw mark nothing is copied.
    kPanel.picture->PixelAt(259, 66)[0] = 1;
    kPanel.Draw();
    EXPECT_NE(kCell.image->PixelAt(3, 2)[0], 1);
    kPanel.redraw = true;
    kPanel.Draw();
    EXPECT_EQ(kCell.image->PixelAt(3, 2)[0], 1);
    EXPECT_FALSE(kPanel.redraw);
}

TEST(GridPanel, PalettizedBackgroundGivesPalettizedCellsWithItsPalette)
{
    ObjectRef<UIImageElement> spSource = Background(NiPixelLayout::LAYOUT_PAL, 192, 32);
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
    kPanel.SetOrigin(10, 20);
    kPanel.SetOrigin(50, 60);
    const NiVec3* pkP = kPanel.CellAt(0, 1).screenImage->GetQuad()->GetPositions();
    EXPECT_EQ(pkP[3].x, 178.0f);
    EXPECT_EQ(pkP[3].y, 60.0f);
    kPanel.ResetPosition();
    int32_t iX = 0;
    int32_t iY = 0;
    kPanel.GetPosition(iX, iY);
    EXPECT_EQ(iX, 10);
    EXPECT_EQ(iY, 20);
    EXPECT_EQ(pkP[3].x, 138.0f);
}

TEST(GridPanel, RegionsAreFoundInOrderWithBothEdgesInside)
{
    GridPanel kPanel(Background(NiPixelLayout::LAYOUT_RGB, 100, 50), 0);
    kPanel.SetOrigin(10, 10);
    kPanel.regions.push_back(std::make_unique<HotRegion>(HotRegion{0, 20, 0, 20, 3003, 1036, 0, 0}));
    kPanel.regions.push_back(std::make_unique<HotRegion>(HotRegion{10, 40, 10, 40, 3003, 1037, 0, 0}));
    struct Case {
        int x, y;
        int id;
    };
    const Case akCases[] = {{15, 15, 1036}, {25, 25, 1036}, {30, 30, 1036}, {31, 30, 1037}, {50, 50, 1037}, {51, 50, 0}};
    for (const Case& c : akCases) {
        HotRegion* pkRegion = kPanel.HitTestCell(c.x, c.y);
        EXPECT_EQ(pkRegion ? pkRegion->cellId : 0, c.id) << c.x << "," << c.y;
    }
    kPanel.SetOrigin(0, 0);
    EXPECT_TRUE(kPanel.ContainsPoint(100, 50));
    EXPECT_FALSE(kPanel.ContainsPoint(101, 50));
}

TEST(UILayer, ForwardsToItsFirstChildAndKeepsOwnership)
{
    UILayer kLayer;
    EXPECT_EQ(kLayer.GetWidth(), 0);
    EXPECT_EQ(kLayer.HitTestCell(0, 0), nullptr);
    auto spPanel = std::make_unique<GridPanel>(Background(NiPixelLayout::LAYOUT_RGB, 64, 16), 0);
    GridPanel* pkPanel = spPanel.get();
    kLayer.AddChild(std::move(spPanel));
    kLayer.SetPosition(5, 6);
    kLayer.SetAlphaPercent(50);
    EXPECT_EQ(pkPanel->originX, 5);
    EXPECT_EQ(pkPanel->alphaPercent, 50);
    EXPECT_EQ(kLayer.GetWidth(), 64);
    kLayer.SetHiddenMark(true);
    EXPECT_FALSE(kLayer.IsShown());
    std::unique_ptr<GridPanel> spBack = kLayer.RemoveChild(pkPanel);
    EXPECT_EQ(spBack.get(), pkPanel);
    EXPECT_TRUE(kLayer.IsShown());
    EXPECT_TRUE(kLayer.GetChildren().empty());
}

}  // namespace
