/*
 * Renders small scenes through a camera into a recording renderer and compares the complete list
 * of calls for a frame. The camera culls the scene and passes visible shapes to the renderer,
 * which draws them at once or, when an accumulator is set, lets it hold back blended shapes and
 * draw them sorted at the end of the scene. Overlays follow, and then the frame closes. Further
 * tests look at the state the renderer holds after drawing, at batches, at the screen-space camera
 * and at which renderer is the current one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/accumulator/ni_alpha_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/camera/ni_screen_space_camera.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "tests/engine/render/geometry_fixture.h"
#include "tests/engine/render/recording_renderer.h"

using namespace GeometryFixture;
using Calls = std::vector<std::string>;

namespace {

// A camera at the origin looking down +x at a scene of named quads.
struct Stage {
    ObjectRef<RecordingRenderer> m_spRenderer = new RecordingRenderer;
    ObjectRef<NiCamera> m_spCamera = new NiCamera;
    ObjectRef<NiNode> m_spScene = new NiNode;

    Stage()
    {
        // Sides at 1 for a near distance of 1 open the view 45 degrees to each side; the final
        // false selects perspective.
        m_spCamera->SetViewFrustum(NiViewVolume(-1, 1, 1, -1, 1, 1000, false));
        m_spCamera->SetRenderer(m_spRenderer);
        m_spCamera->SetScene(m_spScene);
    }

    // A quad facing the camera at depth x; alpha-blended ones optionally
    // with a z-buffer property of their own.
    NiTriShape* Add(const char* pcName, float fDepth, bool bBlended, NiZBufferProperty* pkZ = nullptr)
    {
        NiTriShape* pkShape = Quad(pcName);
        pkShape->SetTranslation(fDepth, -0.5f, -0.5f);
        // The alpha property goes in before the z-buffer property, and a test below that fetches a
        // property by index relies on this order.
        if (bBlended) {
            NiAlphaProperty* pkAlpha = new NiAlphaProperty;
            pkAlpha->SetAlphaBlending(true);
            pkShape->AddProperty(pkAlpha);
        }
        if (pkZ) {
            pkShape->AddProperty(pkZ);
        }
        // From here on the scene owns the shape, and the returned pointer is valid as long as the
        // shape stays in it.
        m_spScene->AddChild(pkShape);
        return pkShape;
    }

    // World transforms and property states must be current before the camera renders. The log is
    // cleared first and returned as a copy, so the result holds one frame and a later call does
    // not change it.
    Calls Render()
    {
        m_spScene->RunUpdate(0.0f, false);
        m_spScene->RefreshPropertyState();
        m_spRenderer->m_kCalls.clear();
        m_spCamera->Render();
        return m_spRenderer->m_kCalls;
    }
};

// Switches off depth writing only. Blended shapes carrying it are the ones the accumulator holds
// back for sorting. The property has no owner yet and has to be attached to a shape.
NiZBufferProperty* ReadOnlyDepth()
{
    NiZBufferProperty* pkZ = new NiZBufferProperty;
    pkZ->SetZBufferWrite(false);
    return pkZ;
}

TEST(RendererFrame, CameraDrivesOneFrameWithOverlaysLast)
{
    Stage kStage;
    kStage.Add("near", 5, false);
    // This shape lies at x = -5, behind the camera, and must not appear in the list.
    kStage.Add("behind", -5, false);
    const NiVec3 akCorners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    NiScreenPolygon* pkPolygon = new NiScreenPolygon(3, akCorners, nullptr, nullptr);
    kStage.m_spCamera->AddScreenPolygon(pkPolygon);
    EXPECT_EQ(kStage.Render(),
              (Calls{"SetCameraData", "BeginFrame", "DrawTriShape near", "DrawScreenPolygon", "EndFrame"}));
    // The overlay was drawn last, so its properties are the ones the renderer still holds.
    EXPECT_EQ(kStage.m_spRenderer->GetCurrentPropertyState(), pkPolygon->GetProperties());
    EXPECT_EQ(kStage.m_spRenderer->GetCurrentEffectState(), nullptr);

    // Removing twice leaves the list as it was after the first removal.
    kStage.m_spCamera->RemoveScreenPolygon(pkPolygon);
    kStage.m_spCamera->RemoveScreenPolygon(pkPolygon);
    // The emptied slot still counts in the size, so 1 does not mean that a polygon is left; the
    // next frame shows that none is drawn.
    EXPECT_EQ(kStage.m_spCamera->GetScreenPolygons().GetSize(), 1u);
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawTriShape near", "EndFrame"}));
}

TEST(RendererFrame, EmptySceneStillDrawsOverlays)
{
    Stage kStage;
    const NiVec3 akCorners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    kStage.m_spCamera->AddScreenPolygon(new NiScreenPolygon(3, akCorners, nullptr, nullptr));
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawScreenPolygon", "EndFrame"}));
    // A camera with neither renderer nor scene has to return quietly; reaching the end of the test
    // is the check.
    ObjectRef<NiCamera> spBare = new NiCamera;
    spBare->Render();
}

TEST(RendererFrame, AlphaAccumulatorSortsBlendedGeometryBackToFront)
{
    Stage kStage;
    kStage.m_spRenderer->SetAccumulator(new NiAlphaAccumulator);
    kStage.Add("opaque", 50, false);
    kStage.Add("glass near", 10, true, ReadOnlyDepth());
    kStage.Add("glass far", 90, true, ReadOnlyDepth());
    kStage.Add("glass writing depth", 30, true);
    kStage.Add("glass mid", 40, true, ReadOnlyDepth());
    // The opaque shape and the one that writes depth are drawn as the scene is walked. The other
    // three wait and come out by falling depth: 90, 40, 10.
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawTriShape opaque",
                                      "DrawTriShape glass writing depth", "DrawTriShape glass far",
                                      "DrawTriShape glass mid", "DrawTriShape glass near", "EndFrame"}));
    // The pass is closed again: the next frame sorts as well.
    EXPECT_EQ(kStage.Render().size(), 8u);
}

TEST(RendererFrame, RefusedPassDrawsAtOnceForThatFrameOnly)
{
    Stage kStage;
    NiAlphaAccumulator* pkAccumulator = new NiAlphaAccumulator;
    kStage.m_spRenderer->SetAccumulator(pkAccumulator);
    kStage.Add("glass far", 90, true, ReadOnlyDepth());
    kStage.Add("glass near", 10, true, ReadOnlyDepth());
    ObjectRef<NiCamera> spOther = new NiCamera;
    // An open pass for another camera keeps the accumulator busy, so it refuses the stage's camera
    // and the shapes are drawn directly in scene order.
    ASSERT_TRUE(pkAccumulator->BeginPass(spOther));
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawTriShape glass far",
                                      "DrawTriShape glass near", "EndFrame"}));
    // The refusal must not remove the accumulator from the renderer, since it is wanted again once
    // the other pass has ended.
    EXPECT_EQ(kStage.m_spRenderer->GetAccumulator(), pkAccumulator);
    pkAccumulator->EndPass();
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawTriShape glass far",
                                      "DrawTriShape glass near", "EndFrame"}));
}

TEST(RendererFrame, NoSortHintAndNearestPoint)
{
    Stage kStage;
    NiAlphaAccumulator* pkAccumulator = new NiAlphaAccumulator;
    kStage.m_spRenderer->SetAccumulator(pkAccumulator);
    NiTriShape* pkHinted = kStage.Add("hinted", 90, true, ReadOnlyDepth());
    // The fixed index finds the alpha property only because of the order in which Add attaches
    // properties.
    static_cast<NiAlphaProperty*>(pkHinted->GetPropertyAt(1))->SetNoSorter(true);
    // A big quad whose centre is farther than the small one's but whose
    // near surface is closer.
    NiTriShape* pkBig = kStage.Add("big", 30, true, ReadOnlyDepth());
    pkBig->m_fLocalScale = 60.0f;
    kStage.Add("small", 20, true, ReadOnlyDepth());
    // The hinted shape skips the sort and is drawn when met. The other two are ordered by their
    // centres, so big comes before small.
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawTriShape hinted", "DrawTriShape big",
                                      "DrawTriShape small", "EndFrame"}));
    // Measured by the closest point, big now counts as nearer than small and is drawn last. The
    // hinted shape takes part in the sort this time, but at depth 90 it still comes first.
    pkAccumulator->SetSortByClosestPoint(true);
    pkAccumulator->SetObserveNoSortHint(false);
    EXPECT_EQ(kStage.Render(), (Calls{"SetCameraData", "BeginFrame", "DrawTriShape hinted", "DrawTriShape small",
                                      "DrawTriShape big", "EndFrame"}));
}

TEST(RendererFrame, PrepareDrawHandsOverStateAndPlaneMask)
{
    Stage kStage;
    // Much wider than the stage's own frustum, so the quad is well inside the side planes, while
    // its depth of 1 equals the near distance.
    kStage.m_spCamera->SetViewFrustum(NiViewVolume(-10, 10, 10, -10, 1, 1000, false));
    NiTriShape* pkShape = kStage.Add("near", 1, false);
    kStage.Render();
    EXPECT_EQ(kStage.m_spRenderer->GetCurrentPropertyState(), pkShape->GetPropertyState());
    // Without this check, two null states would also pass the comparison above.
    EXPECT_NE(pkShape->GetPropertyState(), nullptr);
    // The quad crosses the near plane and lies wholly inside the others, so
    // only the near plane stays active.
    EXPECT_EQ(kStage.m_spRenderer->GetCurrentPlaneMask(), 1u);
    EXPECT_EQ(pkShape->GetPlaneMask(), 1u);
}

TEST(RendererFrame, BatchesKeepTheirStateAndEachShapeDrawsWithItsOwn)
{
    RecordingRenderer kRenderer;
    ObjectRef<NiTriShape> spShape = Quad("quad");
    ObjectRef<NiTriStrips> spStrips = QuadStrip("strip");
    // Gives the shape a state of its own to compare with, since no scene is rendered here.
    spShape->RefreshPropertyState();
    EXPECT_FALSE(kRenderer.IsBatching());
    // The batch starts with no properties and no effects, so the state found after the first draw
    // must have come from the shape itself.
    kRenderer.BeginBatch(nullptr, nullptr);
    EXPECT_TRUE(kRenderer.IsBatching());
    kRenderer.BatchDrawTriShape(spShape);
    EXPECT_EQ(kRenderer.GetCurrentPropertyState(), spShape->GetPropertyState());
    kRenderer.BatchDrawTriStrips(spStrips);
    kRenderer.EndBatch();
    EXPECT_FALSE(kRenderer.IsBatching());
    // Batched shapes arrive at the ordinary draw methods, and opening or closing a batch leaves no
    // entry.
    EXPECT_EQ(kRenderer.m_kCalls, (Calls{"DrawTriShape quad", "DrawTriStrips strip"}));
}

TEST(RendererFrame, ScreenSpaceCameraSortsItsOwnScene)
{
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    NiAlphaAccumulator* pkMain = new NiAlphaAccumulator;
    spRenderer->SetAccumulator(pkMain);
    ObjectRef<NiScreenSpaceCamera> spCamera = new NiScreenSpaceCamera;
    spCamera->SetRenderer(spRenderer);
    EXPECT_TRUE(spCamera->GetViewFrustum().m_bOrtho);
    // Up is -y, so y grows downwards on the screen.
    EXPECT_EQ(spCamera->GetWorldUpVector(), NiVec3(0, -1, 0));
    auto* pkScene = static_cast<NiNode*>(spCamera->GetScene());
    ASSERT_NE(pkScene, nullptr);
    NiTriShape* pkFar = Quad("far");
    pkFar->SetTranslation(-0.25f, -0.25f, 0.9f);
    NiTriShape* pkNear = Quad("near");
    pkNear->SetTranslation(-0.25f, -0.25f, 0.2f);
    pkNear->m_fLocalScale = 0.5f;
    pkFar->m_fLocalScale = 0.5f;
    // The near quad goes in first, so a far-to-near result cannot come from the scene order. Depth
    // runs along z here: 0.9 is drawn before 0.2.
    pkScene->AddChild(pkNear);
    pkScene->AddChild(pkFar);
    spCamera->SetViewFrustum(NiViewVolume(-1, 1, 1, -1, 0, 10, true));
    pkScene->RunUpdate(0.0f, false);
    pkScene->RefreshPropertyState();
    spCamera->Render();
    // This camera opens the frame before it sets the camera data, the reverse of the order
    // NiCamera shows above.
    EXPECT_EQ(spRenderer->m_kCalls, (Calls{"BeginFrame", "SetCameraData", "DrawTriShape far", "DrawTriShape near",
                                           "EndFrame"}));
    // The main accumulator is back in place after the camera has sorted its own scene.
    EXPECT_EQ(spRenderer->GetAccumulator(), pkMain);
}

TEST(RendererFrame, NewestRendererIsCurrentAndBaseAnswers)
{
    {
        RecordingRenderer kFirst;
        EXPECT_EQ(NiRenderer::GetRenderer(), &kFirst);
        {
            RecordingRenderer kSecond;
            EXPECT_EQ(NiRenderer::GetRenderer(), &kSecond);
        }
        // Destroying the newest renderer does not bring the earlier one back: there is no current
        // renderer, although kFirst still exists.
        EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
        // The recording class does not override these, so the answers are the base class's:
        // leaving the w-buffer off succeeds, turning it on is refused.
        EXPECT_TRUE(kFirst.SetUseWBuffer(false));
        EXPECT_FALSE(kFirst.SetUseWBuffer(true));
        EXPECT_EQ(kFirst.GetMaxFogValue(), 1.0f);
        EXPECT_FALSE(kFirst.GetReverseCullOrder());
    }
    EXPECT_EQ(NiRenderer::GetRenderer(), nullptr);
}

}  // namespace
