/*
 * Checks how two picture widgets turn pixel rectangles into normalised coordinates. The image
 * tests make widgets through the store's factory and read the quad back, as texture coordinates
 * and as screen positions. The render area tests build the widget directly, then read its camera's
 * frustum, viewport and rotation or count its renderings. They create the renderer before the
 * areas, which rely on its screen size and render targets without being handed it.
 */
#include <gtest/gtest.h>

#include "engine/render/camera/ni_camera.h"
#include "tests/engine/render/recording_renderer.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/widgets/pictures/dynamic_image.h"
#include "ui/framework/widgets/pictures/render_area.h"

namespace {

// Makes render targets, so the texture mode has one.
class TargetRenderer : public RecordingRenderer {
public:
    bool CreateRenderedTextureData(NiRenderedTexture*) override { return true; }
};

// A 128 by 128 texture "map" beside the widget store's 64 by 64 "sheet".
struct PictureFixture : ::testing::Test {
    PictureFixture()
    {
        // The precache flag is static, so its old value is put back once the texture exists;
        // otherwise later tests would run with precaching off.
        const bool bPrecache = NiSourceTexture::GetPrecache();
        NiSourceTexture::SetPrecache(false);
        pkMap = UITexture::CreateFromPixels(new NiPixelData(128, 128, NiPixelLayout::RGBA32, 1));
        kParts.store.AddTexture("map", pkMap);
        NiSourceTexture::SetPrecache(bPrecache);
    }

    // Texture coordinates of the image's quad: top, left, bottom, right.
    static UIFloatRect Coords(const DynamicImage& kImage)
    {
        // Vertex 0 is the bottom left corner and vertex 2 the top right, so these two give all
        // four edges.
        const NiPoint2* pk = kImage.GetImage()->GetQuad()->GetTextureCoords();
        return UIFloatRect{pk[2].v, pk[0].u, pk[0].v, pk[2].u};
    }
    static UIFloatRect Screen(const DynamicImage& kImage)
    {
        const NiVec3* pk = kImage.GetImage()->GetQuad()->GetPositions();
        return UIFloatRect{pk[2].y, pk[0].x, pk[0].y, pk[2].x};
    }

    WidgetStore kParts;
    UITexture* pkMap = nullptr;
};

void ExpectRect(const UIFloatRect& a, const UIFloatRect& b)
{
    EXPECT_FLOAT_EQ(a.top, b.top);
    EXPECT_FLOAT_EQ(a.left, b.left);
    EXPECT_FLOAT_EQ(a.bottom, b.bottom);
    EXPECT_FLOAT_EQ(a.right, b.right);
}

TEST_F(PictureFixture, ShowsTheSourceRectangleOfTheTexture)
{
    auto spImage = kParts.factory.CreateDynamicImage("map", 4, UIPoint{10, 20}, 0, UIPoint{64, 32}, UISize{32, 32});
    ASSERT_NE(spImage->GetImage(), nullptr);
    // The source at (64, 32), 32 by 32 on 128 texels, gives top 32/128 = 0.25, left 64/128 = 0.5,
    // bottom 64/128 = 0.5 and right 96/128 = 0.75.
    ExpectRect(Coords(*spImage), UIFloatRect{0.25f, 0.5f, 0.5f, 0.75f});
    ExpectRect(Screen(*spImage), UIFloatRect{20.0f, 10.0f, 52.0f, 42.0f});
    // A new source moves the origin and keeps the extent of the set-up.
    spImage->SetSource(UIPoint{0, 0}, UISize{64, 16});
    // 32/128 = 0.25 on both axes; the 64 by 16 passed in would have given 0.5 and 0.125.
    ExpectRect(Coords(*spImage), UIFloatRect{0.0f, 0.0f, 0.25f, 0.25f});
    // The screen rectangle follows the new size at the next move only.
    ExpectRect(Screen(*spImage), UIFloatRect{20.0f, 10.0f, 52.0f, 42.0f});
    spImage->SetScreenOrigin(UIPoint{100, 0});
    // Left is 100 + 10 and top 0 + 20; the size of 64 by 16 set above then gives right 174 and
    // bottom 36.
    ExpectRect(Screen(*spImage), UIFloatRect{20.0f, 110.0f, 36.0f, 174.0f});
    EXPECT_FALSE(spImage->DispatchLeftButtonDown(UIPoint{15, 25}));
}

TEST_F(PictureFixture, SetupWithoutTextureKeepsThePicture)
{
    auto spImage = kParts.factory.CreateDynamicImage("map", 4, UIPoint{0, 0}, 0, UIPoint{0, 0}, UISize{16, 16});
    ScreenImage* pkBefore = spImage->GetImage();
    spImage->Setup(nullptr, UIPoint{5, 5}, UISize{8, 8});
    EXPECT_EQ(spImage->GetImage(), pkBefore);
    EXPECT_EQ(spImage->GetTexture(), pkMap);
    // "none" names no texture, quietly: no picture at all.
    auto spNone = kParts.factory.CreateDynamicImage("none", 5, UIPoint{0, 0}, 0, UIPoint{0, 0}, UISize{16, 16});
    EXPECT_EQ(spNone->GetImage(), nullptr);
    spNone->SetSource(UIPoint{1, 1}, UISize{4, 4});
    // Without a picture, SetSource leaves even the size as it was created.
    EXPECT_EQ(spNone->GetSize(), (UISize{16, 16}));
}

TEST(RenderArea, FrustumFromTheSizeAndViewportOnTheScreen)
{
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    spRenderer->m_uiWidth = 800;
    spRenderer->m_uiHeight = 600;
    RecordingWindow kWindow;
    RenderArea kArea(UIPoint{200, 150}, 3, 0, UISize{400, 300}, &kWindow, 0, 1, NiRGBA{}, UISize{256, 256});
    const NiViewVolume& kFrustum = kArea.GetCamera()->GetViewFrustum();
    EXPECT_FLOAT_EQ(kFrustum.m_fLeft, -0.3f);
    EXPECT_FLOAT_EQ(kFrustum.m_fRight, 0.3f);
    // The frustum has the area's aspect: 0.225 / 0.3 = 300 / 400.
    EXPECT_FLOAT_EQ(kFrustum.m_fTop, 0.225f);
    EXPECT_FLOAT_EQ(kFrustum.m_fBottom, -0.225f);
    // Until placed, the camera keeps the whole target.
    EXPECT_EQ(kArea.GetCamera()->GetViewPort(), NiPortRect{});
    kArea.SetScreenOrigin(UIPoint{0, 0});
    const NiPortRect& kPort = kArea.GetCamera()->GetViewPort();
    // The area covers x 200..600 of 800 and y 150..450 of 600. The viewport's y runs upwards, so
    // its top is 1 - 150/600 = 0.75.
    EXPECT_FLOAT_EQ(kPort.m_left, 0.25f);
    EXPECT_FLOAT_EQ(kPort.m_right, 0.75f);
    EXPECT_FLOAT_EQ(kPort.m_top, 0.75f);
    EXPECT_FLOAT_EQ(kPort.m_bottom, 0.25f);
    // Resizing keeps the frustum.
    kArea.SetSize(UISize{100, 300});
    EXPECT_FLOAT_EQ(kArea.GetCamera()->GetViewFrustum().m_fTop, 0.225f);
    // The screen mode clears the update-manually flag and looks along -Y.
    const NiXform kXform = kArea.GetCamera()->GetLocalTransform();
    EXPECT_FLOAT_EQ(kXform.m_kRotate.GetColumn(0).y, -1.0f);
    EXPECT_FLOAT_EQ(kXform.m_kRotate.GetColumn(1).z, -1.0f);
    EXPECT_FLOAT_EQ(kXform.m_kRotate.GetColumn(2).x, 1.0f);
}

TEST(RenderArea, TextureModeRendersEveryDrawUnlessUpdatedManually)
{
    ObjectRef<TargetRenderer> spRenderer = new TargetRenderer;
    RecordingWindow kWindow;
    RenderArea kEveryFrame(UIPoint{0, 0}, 3, 0, UISize{64, 64}, &kWindow, 1, 0, NiRGBA{}, UISize{64, 64});
    RenderArea kOnce(UIPoint{0, 0}, 4, 0, UISize{64, 64}, &kWindow, 1, 1, NiRGBA{}, UISize{64, 64});
    RenderArea kOddSize(UIPoint{0, 0}, 5, 0, UISize{64, 64}, &kWindow, 1, 0, NiRGBA{}, UISize{100, 64});
    ASSERT_NE(kEveryFrame.GetImage(), nullptr);
    for (int i = 0; i < 3; ++i) {
        kEveryFrame.Draw(nullptr);
        kOnce.Draw(nullptr);
        kOddSize.Draw(nullptr);
    }
    // Three draws give 4: one rendering that kOnce gets as well, plus one for each Draw.
    EXPECT_EQ(kEveryFrame.GetRenderCount(), 4);
    EXPECT_EQ(kOnce.GetRenderCount(), 1);
    EXPECT_EQ(kOddSize.GetImage(), nullptr);
}

}  // namespace
