#include <gtest/gtest.h>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/resize_image.h"

namespace {

HorizontalResizeImageTemplate Horizontal()
{
    HorizontalResizeImageTemplate t;
    t.height = 12;
    t.leftWidth = 5;
    t.repeatWidth = 10;
    t.rightWidth = 6;
    t.left = {0, 0};
    t.repeat = {5, 0};
    t.right = {15, 0};
    return t;
}

TEST(HorizontalResizeImage, RepeatsTheMiddleAndCutsTheLastPiece)
{
    const HorizontalResizeImageTemplate t = Horizontal();
    struct Case {
        int width;
        int pieces;
        int lastMiddleWidth;
    };
    // 5 + 6 = 11 is the minimum; 11 + 25 gives middles 10, 10, 5.
    const Case akCases[] = {{11, 2, 0}, {3, 2, 0}, {21, 3, 10}, {36, 5, 5}, {22, 4, 1}};
    for (const Case& c : akCases) {
        HorizontalResizeImage kImage({0, 0}, t, nullptr, 1, 50, 0, nullptr);
        kImage.SetSize({c.width, 99});
        const int iWidth = std::max(c.width, 11);
        EXPECT_EQ(kImage.GetPieceCount(), c.pieces) << c.width;
        EXPECT_EQ(kImage.GetHitRect(), (UIRect{0, 0, 99, iWidth})) << c.width;
        const std::vector<UIRect>& kPixels = kImage.GetTexturePixels();
        if (c.lastMiddleWidth) {
            const UIRect& kLast = kPixels[kPixels.size() - 2];
            EXPECT_EQ(kLast.right - kLast.left, c.lastMiddleWidth) << c.width;
            EXPECT_EQ(kLast.left, 5) << c.width;
        }
        // Every piece keeps the template's height and the right piece ends
        // at the width.
        EXPECT_EQ(kImage.GetScreenRects().back().right, static_cast<float>(iWidth));
        EXPECT_EQ(kImage.GetScreenRects().back().bottom, 12.0f);
    }
}

TEST(HorizontalResizeImage, SameWidthKeepsPiecesAndHitRectangle)
{
    const HorizontalResizeImageTemplate t = Horizontal();
    HorizontalResizeImage kImage({0, 0}, t, nullptr, 1, 40, 0, nullptr);
    const UIRect kHit = kImage.GetHitRect();
    kImage.SetSize({40, 80});
    EXPECT_EQ(kImage.GetHitRect(), kHit);
}

TEST(ResizeImages, ZeroRepeatSizesDoNotLoopForever)
{
    HorizontalResizeImageTemplate h = Horizontal();
    h.repeatWidth = 0;
    HorizontalResizeImage kHorizontal({0, 0}, h, nullptr, 1, 500, 0, nullptr);
    EXPECT_EQ(kHorizontal.GetPieceCount(), 2);
    VerticalResizeImageTemplate v;
    v.width = 8;
    v.topHeight = 4;
    v.bottomHeight = 4;
    VerticalResizeImage kVertical({0, 0}, v, nullptr, 1, 500, 0);
    EXPECT_EQ(kVertical.GetPieceCount(), 2);
    FullResizeImageTemplate f;
    FullResizeImage kFull({0, 0}, f, nullptr, 1, 300, 300, 0);
    EXPECT_EQ(kFull.GetPieceCount(), 4);
}

TEST(FullResizeImage, NinePiecesFollowTheScreenOrigin)
{
    FullResizeImageTemplate f;
    f.topHeight = f.bottomHeight = 4;
    f.leftWidth = f.rightWidth = 4;
    f.middleHeight = f.middleWidth = 16;
    FullResizeImage kFrame({10, 20}, f, nullptr, 1, 40, 40, 0);
    // Rows: top, two middles (16, 16), bottom; each row left, two middles, right.
    EXPECT_EQ(kFrame.GetPieceCount(), 16);
    EXPECT_EQ(kFrame.GetScreenRects()[0].left, 10.0f);
    EXPECT_EQ(kFrame.GetScreenRects()[0].top, 20.0f);
    kFrame.SetScreenOrigin({100, 200});
    EXPECT_EQ(kFrame.GetScreenRects()[0].left, 110.0f);
    EXPECT_EQ(kFrame.GetQuads()->GetPositions()[3].y, 220.0f);
    EXPECT_EQ(kFrame.GetMinWidth(), 8);
}

// The pixels of a 16 by 16 frame cell: a 4-pixel border of one colour round
// a middle of another, with one odd texel in the middle where asked.
ObjectRef<NiPixelData> FrameCellPixels(bool bOddTexel)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            uint8_t* puc = spPixels->PixelAt(x, y);
            const bool bBorder = x < 4 || x >= 12 || y < 4 || y >= 12;
            puc[0] = puc[1] = puc[2] = bBorder ? 200 : 50;
            puc[3] = 255;
        }
    if (bOddTexel)
        spPixels->PixelAt(6, 6)[0] = 51;
    return spPixels;
}

ObjectRef<UITexture> FrameCell(bool bOddTexel) { return UITexture::CreateFromPixels(FrameCellPixels(bOddTexel)); }

// Neighbouring pieces that show rows (or columns) of one texel each are
// drawn as one stretched quad; the quads drawn cover exactly the pieces.
TEST(FullResizeImage, PiecesOfRepeatedTexelsAreDrawnJoined)
{
    FullResizeImageTemplate f;
    f.topHeight = f.bottomHeight = f.leftWidth = f.rightWidth = 4;
    f.middleHeight = f.middleWidth = 8;
    f.topLeft = {0, 0};
    f.topMiddle = {4, 0};
    f.topRight = {12, 0};
    f.middleLeft = {0, 4};
    f.middleMiddle = {4, 4};
    f.middleRight = {12, 4};
    f.bottomLeft = {0, 12};
    f.bottomMiddle = {4, 12};
    f.bottomRight = {12, 12};
    struct Case {
        ObjectRef<UITexture> texture;
        int drawn;
    };
    // 100 by 60: rows of 4, seven middles (six of 8, one of 4) and 4; each
    // row left, twelve middles (eleven of 8, one of 4) and right: 126
    // pieces. Uniform: three quads a band. One odd middle texel: the 84
    // middle pieces stay apart. No pixels known: nothing is joined.
    const Case akCases[] = {{FrameCell(false), 9}, {FrameCell(true), 92}, {nullptr, 126}};
    for (const Case& c : akCases) {
        FullResizeImage kFrame({10, 20}, f, c.texture, 1, 100, 60, 0);
        ASSERT_EQ(kFrame.GetPieceCount(), 126);
        EXPECT_EQ(kFrame.GetDrawnCount(), c.drawn);
        EXPECT_EQ(kFrame.GetQuads()->GetUsedCount(), c.drawn);
        kFrame.SetScreenOrigin({100, 200});
        float fArea = 0.0f;
        const NiVec3* pkV = kFrame.GetQuads()->GetPositions();
        for (int q = 0; q < c.drawn; ++q) {
            EXPECT_GE(pkV[4 * q + 3].x, 110.0f);
            EXPECT_GE(pkV[4 * q + 3].y, 220.0f);
            EXPECT_LE(pkV[4 * q + 1].x, 210.0f);
            EXPECT_LE(pkV[4 * q + 1].y, 280.0f);
            fArea += (pkV[4 * q + 1].x - pkV[4 * q + 3].x) * (pkV[4 * q + 1].y - pkV[4 * q + 3].y);
        }
        EXPECT_EQ(fArea, 100.0f * 60.0f) << c.drawn;
    }
    // A texel changed in the texture after a join: the frame laid out again
    // joins by the texels as they are now.
    ObjectRef<NiPixelData> spPixels = FrameCellPixels(false);
    FullResizeImage kFrame({10, 20}, f, UITexture::CreateFromPixels(spPixels), 1, 100, 60, 0);
    ASSERT_EQ(kFrame.GetDrawnCount(), 9);
    spPixels->PixelAt(6, 6)[0] = 51;
    kFrame.Refresh();
    EXPECT_EQ(kFrame.GetDrawnCount(), 92);
}

TEST(StaticFileImage, CanvasIsCutIntoPowerOfTwoTiles)
{
    ObjectRef<UIImageElement> spCanvas = new UIImageElement(NiPixelLayout::LAYOUT_RGB, 300, 200);
    spCanvas->PixelAt(299, 199)[0] = 42;
    StaticFileImage kImage({5, 6}, 1, spCanvas);
    EXPECT_EQ(kImage.GetColumns(), 4);
    EXPECT_EQ(kImage.GetRows(), 3);
    ASSERT_EQ(kImage.GetTiles().size(), 12u);
    const StaticFileImage::Tile& kLast = kImage.GetTiles().back();
    EXPECT_EQ(kLast.rect, (UIRect{192, 296, 200, 300}));
    EXPECT_EQ(kLast.image->PixelAt(3, 7)[0], 42);
    EXPECT_EQ(kImage.GetSize(), (UISize{300, 200}));
}

}  // namespace
