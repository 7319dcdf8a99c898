/*
 * Checks how special nodes affect drawing by culling small scenes from a camera. The first two
 * tests go through Render, which updates scene and camera, draws one frame and returns the
 * renderer's recorded calls, so draw order is compared as a list of strings. The billboard test
 * calls Cull directly and reads the world transforms it leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node/ni_billboard_node.h"
#include "engine/core/node/ni_bsp_node.h"
#include "engine/core/node/ni_sort_adjust_node.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/accumulator/ni_alpha_accumulator.h"
#include "engine/render/camera/ni_camera.h"
#include "tests/engine/render/geometry_fixture.h"
#include "tests/engine/render/recording_renderer.h"

using namespace GeometryFixture;
using Calls = std::vector<std::string>;

namespace {

// fDepth is the distance along +x, the camera's view direction, so it decides the back-to-front
// order. The quad is returned without a reference held, so the caller must attach it to a parent.
NiTriShape* BlendedQuad(const char* pcName, float fDepth)
{
    NiTriShape* pkShape = Quad(pcName);
    pkShape->SetTranslation(fDepth, -0.5f, -0.5f);
    NiAlphaProperty* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(true);
    pkShape->AddProperty(pkAlpha);
    NiZBufferProperty* pkZ = new NiZBufferProperty;
    pkZ->SetZBufferWrite(false);
    pkShape->AddProperty(pkZ);
    return pkShape;
}

// Brings transforms and property state up to date before drawing, so a test can move the camera or
// change a mode and simply call this again.
Calls Render(NiCamera& kCamera, NiNode& kScene, RecordingRenderer& kRenderer)
{
    kScene.RunUpdate(0.0f, false);
    kScene.RefreshPropertyState();
    kCamera.RunUpdate(0.0f, false);
    // The renderer is shared by several frames of a test; clearing here leaves only the calls of
    // the frame about to be drawn.
    kRenderer.m_kCalls.clear();
    kCamera.Render();
    return kRenderer.m_kCalls;
}

TEST(NodeDrawOrder, BspNodeCullsTheCamerasSideLast)
{
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewVolume(-1, 1, 1, -1, 1, 1000, false));
    spCamera->SetRenderer(spRenderer);
    ObjectRef<NiBSPNode> spBsp = new NiBSPNode;
    // The plane is x = 0 with its normal along +x, so the sign of the camera's x picks the side.
    spBsp->SetModelPlane(NiPlaneEq(NiVec3(1, 0, 0), 0.0f));
    spBsp->AddChild(Quad("zero"));
    spBsp->AddChild(Quad("one"));
    // Both quads lie on the same side of the plane and ahead of every camera position used, so a
    // change in order can come only from the node, not from their distances.
    spBsp->GetChildAt(0)->SetTranslation(5, 0, 0);
    spBsp->GetChildAt(1)->SetTranslation(6, 0, 0);
    spCamera->SetScene(spBsp);
    const Calls kFront = {"SetCameraData", "BeginFrame", "DrawTriShape zero", "DrawTriShape one", "EndFrame"};
    const Calls kBack = {"SetCameraData", "BeginFrame", "DrawTriShape one", "DrawTriShape zero", "EndFrame"};
    spCamera->SetTranslation(1, 0, 0);
    EXPECT_EQ(Render(*spCamera, *spBsp, *spRenderer), kFront);
    spCamera->SetTranslation(-1, 0, 0);
    EXPECT_EQ(Render(*spCamera, *spBsp, *spRenderer), kBack);
    // On the plane the view direction (+x) decides.
    spCamera->SetTranslation(0, 0, 0);
    EXPECT_EQ(Render(*spCamera, *spBsp, *spRenderer), kFront);
}

TEST(NodeDrawOrder, SortAdjustModes)
{
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    NiAlphaAccumulator* pkMain = new NiAlphaAccumulator;
    spRenderer->SetAccumulator(pkMain);
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetViewFrustum(NiViewVolume(-1, 1, 1, -1, 1, 1000, false));
    spCamera->SetRenderer(spRenderer);
    ObjectRef<NiNode> spRoot = new NiNode;
    NiSortAdjustNode* pkAdjust = new NiSortAdjustNode;
    // The depths 10 and 20 enclose the outside quad at 15, so the position of "outside" in the
    // list tells whether the node's children were sorted together with the rest of the scene.
    pkAdjust->AddChild(BlendedQuad("near", 10));
    pkAdjust->AddChild(BlendedQuad("far", 20));
    spRoot->AddChild(pkAdjust);
    spRoot->AddChild(BlendedQuad("outside", 15));
    spCamera->SetScene(spRoot);

    // In the default mode all three share the renderer's accumulator and come out by depth: 20,
    // 15, 10.
    EXPECT_EQ(Render(*spCamera, *spRoot, *spRenderer),
              (Calls{"SetCameraData", "BeginFrame", "DrawTriShape far", "DrawTriShape outside", "DrawTriShape near",
                     "EndFrame"}));
    // With sorting off the node's children are drawn at once in child order, ahead of the quad
    // that waits in the accumulator.
    pkAdjust->SetSortingMode(NiSortAdjustNode::SORTING_OFF);
    EXPECT_EQ(Render(*spCamera, *spRoot, *spRenderer),
              (Calls{"SetCameraData", "BeginFrame", "DrawTriShape near", "DrawTriShape far",
                     "DrawTriShape outside", "EndFrame"}));
    // Sub-sort without an accumulator of its own draws at once and leaves
    // the renderer's accumulator in place.
    pkAdjust->SetSortingMode(NiSortAdjustNode::SORTING_SUBSORT);
    EXPECT_EQ(Render(*spCamera, *spRoot, *spRenderer),
              (Calls{"SetCameraData", "BeginFrame", "DrawTriShape near", "DrawTriShape far",
                     "DrawTriShape outside", "EndFrame"}));
    EXPECT_EQ(spRenderer->GetAccumulator(), pkMain);
    // With its own accumulator the node sorts its children among themselves, 20 before 10, and
    // finishes them before "outside" at 15.
    pkAdjust->SetAccumulator(new NiAlphaAccumulator);
    EXPECT_EQ(Render(*spCamera, *spRoot, *spRenderer),
              (Calls{"SetCameraData", "BeginFrame", "DrawTriShape far", "DrawTriShape near",
                     "DrawTriShape outside", "EndFrame"}));
}

TEST(NodeDrawOrder, BillboardsTurnAndScaleTowardsTheCamera)
{
    ObjectRef<RecordingRenderer> spRenderer = new RecordingRenderer;
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetRenderer(spRenderer);
    // With no active planes the camera has no frustum plane to reject the board with, so Cull
    // reaches it at every distance.
    spCamera->SetActivePlanes(0);
    ObjectRef<NiBillboardNode> spBoard = new NiBillboardNode;
    spBoard->SetMode(NiBillboardNode::RIGID_FACE_CAMERA);
    spBoard->AddChild(Quad("board"));
    for (auto [fDistance, fScale] : {std::pair{100.0f, 1.0f}, std::pair{400.0f, 1.25f}, std::pair{1000.0f, 2.0f}}) {
        spCamera->SetTranslation(-fDistance, 0, 0);
        spCamera->RunUpdate(0.0f, false);
        spBoard->RunUpdate(0.0f, false);
        // Only Cull is given the camera, so the turn and scale happen here and need both updates
        // done first.
        spBoard->Cull(*spCamera);
        EXPECT_NEAR(spBoard->m_worldScale, fScale, 1e-5f) << fDistance;
        // The scale must reach the children too, since they are what gets drawn.
        EXPECT_NEAR(spBoard->GetChildAt(0)->m_worldScale, fScale, 1e-5f);
    }
    // The board's z axis ends up pointing back at the camera.
    EXPECT_NEAR(spBoard->m_worldRotate.GetColumn(2).x, -1.0f, 1e-5f);

    // Straight above a board that turns about its up axis: no turn.
    spBoard->SetMode(NiBillboardNode::ROTATE_ABOUT_UP);
    // A local rotation other than identity makes the comparison below meaningful: the world
    // rotation must keep exactly this one.
    spBoard->m_localRotate.FromEulerAnglesXYZ(0.0f, 0.3f, 0.0f);
    // The camera sits on the board's up axis, so its direction has no sideways part to turn
    // towards.
    spCamera->SetTranslation(0, 50, 0);
    spCamera->RunUpdate(0.0f, false);
    spBoard->RunUpdate(0.0f, false);
    spBoard->Cull(*spCamera);
    EXPECT_TRUE(spBoard->m_worldRotate.Equals(spBoard->m_localRotate));

    ObjectRef<NiBillboardNode> spEmpty = new NiBillboardNode;
    spEmpty->SetTranslation(3, 0, 0);
    spEmpty->RunUpdate(0.0f, false);
    // A node without children has a bound of radius zero, even after being moved.
    EXPECT_EQ(spEmpty->m_kWorldBound.m_fRadius, 0.0f);
}

}  // namespace
