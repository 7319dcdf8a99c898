/*
 * Checks which figure numbers a figure view refuses, the starting angle its second argument
 * selects, and where its image is placed on screen.
 */
#include <gtest/gtest.h>

#include "ui/framework/draw/screen_image.h"
#include "ui/framework/widgets/figure/figure_view.h"

namespace {

TEST(FigureView, FiguresWithoutTemplateAreRefused)
{
    FigureView kView(true, 1);
    EXPECT_FLOAT_EQ(kView.GetAngle(), 3.1415927f);
    for (const int iNumber : {-1, 0, 512, 1000}) {
        EXPECT_FALSE(kView.SetFigure(3, iNumber, 0)) << iNumber;
        EXPECT_EQ(kView.GetFigureNumber(), 0) << "nothing stored";
    }
    kView.SetDeferred(true);
    EXPECT_FALSE(kView.Refresh());
    EXPECT_EQ(kView.GetRenderCount(), 0);
    EXPECT_NE(kView.GetTexture(), nullptr);
}

TEST(FigureView, ImageSitsTenPixelsBelowItsPosition)
{
    FigureView kView(true, 0);
    EXPECT_FLOAT_EQ(kView.GetAngle(), 1.5707964f);
    kView.SetPosition(30, 40);
    const NiVec3* pkCorners = kView.GetImage()->GetQuad()->GetPositions();
    EXPECT_FLOAT_EQ(pkCorners[3].x, 30.0f);
    EXPECT_FLOAT_EQ(pkCorners[3].y, 50.0f);
    // The image is 112 by 170: 30 + 112 = 142 and 50 + 170 = 220.
    EXPECT_FLOAT_EQ(pkCorners[1].x, 142.0f);
    EXPECT_FLOAT_EQ(pkCorners[1].y, 220.0f);
    FigureView kBare(false, 1);
    EXPECT_EQ(kBare.GetImage(), nullptr);
    // A view built without an image must still accept a position and a draw.
    kBare.SetPosition(1, 1);
    kBare.Draw(nullptr);
}

}  // namespace
