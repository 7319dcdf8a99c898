/*
 * Checks where figures and object nodes stand: their lean on sloping ground, node positions across
 * a move of the world origin, the on-screen test and the seating of a rider. Scene coordinates are
 * world coordinates less the current origin, with the height negated, and the tests convert
 * between the two by hand. World transforms are worked out from local ones during an update, so a
 * root is updated before its world transforms are compared.
 */
#include "game/figures/placement/figure_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/placement/figure_placement.h"
#include "game/figures/placement/figure_saddle.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/render/setup/render_setup.h"
#include "game/world/terrain/terrain_heights.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/game/world/terrain_fixture.h"

namespace {

constexpr float kNear = 1e-3f;

void ExpectNear(const NiVec3& kGot, const NiVec3& kWant, const char* pcWhat)
{
    EXPECT_NEAR(kGot.x, kWant.x, kNear) << pcWhat;
    EXPECT_NEAR(kGot.y, kWant.y, kNear) << pcWhat;
    EXPECT_NEAR(kGot.z, kWant.z, kNear) << pcWhat;
}

// Compares by columns, each of which is the direction one of the node's axes ends up in.
void ExpectNear(const NiMat3x3& kGot, const NiMat3x3& kWant, const char* pcWhat)
{
    for (int c = 0; c < 3; ++c)
        ExpectNear(kGot.GetColumn(c), kWant.GetColumn(c), pcWhat);
}

// Takes a copy, because Unitize changes the vector in place.
NiVec3 Unit(NiVec3 kVector)
{
    kVector.Unitize();
    return kVector;
}

// The demo figure standing on a hilly terrain zone (cells 0-7 both ways).
class FigurePosition : public OneDemoFigure {
protected:
    void SetUp() override
    {
        OneDemoFigure::SetUp();
        region_ = std::make_unique<TerrainRegion>(0, 0);
        TerrainRegion::BindAround(3000.0f, 3000.0f);
    }
    void TearDown() override
    {
        // The origin is global and some tests move it, so it returns to zero for the next one.
        WldSetWorldOrigin(0, 0);
        OneDemoFigure::TearDown();
        region_.reset();
    }
    NiNode* Model() const { return FigureGetModel(figure_); }

    std::unique_ptr<TerrainRegion> region_;
};

TEST_F(FigurePosition, AlignedFiguresLeanWithTheGroundAndTurnTheirFirstChild)
{
    constexpr int kHeading = 512;
    NiMat3x3 kAlignedTurn;
    // Headings have 4096 steps to a turn, and the child is offset by three quarters of one: 512 +
    // 3072 = 3584 steps, or 315 degrees.
    kAlignedTurn.SetRotationZ(static_cast<float>(kHeading + 3072) * NI_TWO_PI / 4096.0f);
    const NiVec3 kGround = Unit(WldGetTerrainNormal(3000.0f, 3200.0f));
    ASSERT_GT(std::fabs(kGround.x) + std::fabs(kGround.y), 0.01f) << "a slope to lean on";
    struct Case {
        int iMode;
        int iSelect;
        bool bAligned;
    };
    // Either argument is enough to align: mode 1 without a select, or a select with the upright
    // mode. Select 0 already counts as a choice, so "none" needs its own value, kNoAlignSelect.
    for (const Case& kCase : {Case{kStandUpright, kNoAlignSelect, false}, Case{1, kNoAlignSelect, true},
                              Case{kStandUpright, 0, true}, Case{kStandUpright, 3, true}}) {
        ASSERT_EQ(PlaceFigure(figure_, 3000.0f, 3200.0f, 50.0f, kHeading, 0.0f, 0, kCase.iMode, kCase.iSelect),
                  figure_);
        const NiMat3x3& kTurn = Model()->m_localRotate;
        const NiMat3x3& kChild = Model()->GetChildAt(0)->m_localRotate;
        if (kCase.bAligned) {
            ExpectNear(kTurn.GetColumn(2), kGround, "the model's third axis follows the ground normal");
            // The world's x axis less its share along the normal: what remains lies in the slope,
            // at a right angle to the third axis. The factor kGround.x is the dot product of the
            // two unit vectors.
            ExpectNear(kTurn.GetColumn(0), Unit(NiVec3(1.0f, 0.0f, 0.0f) - kGround * kGround.x),
                       "its first axis keeps to the world's x");
            ExpectNear(kChild, kAlignedTurn, "the first child carries the heading");
        } else {
            EXPECT_NEAR(kTurn.GetColumn(2).z, -1.0f, kNear) << "upright: turned over, not leaning";
            ExpectNear(kChild, NiMat3x3::IDENTITY, "upright: the first child is not turned");
        }
    }
}

TEST_F(FigurePosition, AlignedObjectNodesLeanLikeFigures)
{
    ObjectRef<NiNode> spModel = new NiNode;
    // The model needs a child, because an aligned placing puts the heading on the first child and
    // leaves the node itself to the lean.
    spModel->AddChild(new NiNode);
    const int iItem = CreateItemNodeFromModel(spModel, 1.0f, 3000.0f, 3000.0f, 0.0f, 256, 10.0f, false, 0.0f);
    ASSERT_NE(iItem, 0);
    NiNode* pkNode = GetObjectNodeModel(iItem);
    // The item is made and then placed with the same 256 and 10, so an upright placing has to give
    // this rotation again.
    const NiMat3x3 kUpright = pkNode->m_localRotate;
    ASSERT_EQ(ObjectNodePlace(iItem, 3000.0f, 3200.0f, 50.0f, 256, 10.0f), iItem);
    EXPECT_TRUE(pkNode->m_localRotate.Equals(kUpright)) << "upright, as made";
    ASSERT_EQ(ObjectNodePlace(iItem, 3000.0f, 3200.0f, 50.0f, 256, 10.0f, 1), iItem);
    ExpectNear(pkNode->m_localRotate.GetColumn(2), Unit(WldGetTerrainNormal(3000.0f, 3200.0f)),
               "the node's third axis follows the ground normal");
    NiMat3x3 kTurn;
    // 256 + 3072 = 3328 steps, or 292.5 degrees, with the same offset as for figures.
    kTurn.SetRotationZ(static_cast<float>(256 + 3072) * NI_TWO_PI / 4096.0f);
    ExpectNear(pkNode->GetChildAt(0)->m_localRotate, kTurn, "its first child carries the heading");
    ObjectNodeHide(iItem);
    EXPECT_EQ(ObjectNodePlace(iItem, 3000.0f, 3200.0f, 50.0f, 256, 10.0f, 1), 0) << "hidden";
    ObjectNodeRemove(iItem);
}

TEST_F(FigurePosition, NodePositionsAreInWorldUnitsAndSurviveAnOriginMove)
{
    ASSERT_EQ(PlaceFigure(figure_, 3000.0f, 3500.0f, 100.0f, 1024, 0.0f), figure_);
    const ObjectRef<NiNode> spModel = new NiNode;
    const int iItem = CreateItemNodeFromModel(spModel, 1.0f, 5000.0f, 5200.0f, 0.0f, 0, 0.0f, false, 0.0f);
    ASSERT_NE(iItem, 0);
    FigureRootNode* pkRoot = GetFigureRoot(figure_);
    pkRoot->RunUpdate(0.0f, false);
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    // A name that is not found still returns 1, with the root's position; the 0 at the end of this
    // test stands for a hidden figure or an empty slot.
    ASSERT_EQ(FigureGetNodePosition(figure_, "no such node", fX, fY, fZ), 1);
    ExpectNear(NiVec3(fX, fY, fZ), NiVec3(3000.0f, 3500.0f, 100.0f), "a missing node gives the root");
    // The lower-case name has to find "Bip01 Head", so the search ignores case.
    ASSERT_EQ(FigureGetNodePosition(figure_, "bip01 head", fX, fY, fZ), 1);
    const NiAVObject* pkHead = FindObjectNoCase(pkRoot, "Bip01 Head");
    ASSERT_NE(pkHead, nullptr);
    // The origin is still at zero here, so x and y match the scene directly and only the height
    // changes sign.
    ExpectNear(NiVec3(fX, fY, -fZ), pkHead->m_worldTranslate, "the head's scene position, height negated");
    EXPECT_GT(fZ, 110.0f) << "the head is well above the feet";

    // Moving the origin shifts the local translations at once, without an update: 3000 - 8192 =
    // -5192 and 3500 - 4096 = -596.
    WldSetWorldOrigin(8192, 4096);
    EXPECT_NEAR(pkRoot->m_localTranslate.x, 3000.0f - 8192.0f, kNear);
    EXPECT_NEAR(pkRoot->m_localTranslate.y, 3500.0f - 4096.0f, kNear);
    const NiNode* pkItem = GetObjectNodeModel(iItem);
    EXPECT_NEAR(pkItem->m_localTranslate.x, 5000.0f - 8192.0f, kNear) << "object nodes move with the figures";
    EXPECT_NEAR(pkItem->m_localTranslate.y, 5200.0f - 4096.0f, kNear);
    // The world transforms take up the shifted local ones here. The position reported then has the
    // origin added back: -5192 + 8192 = 3000.
    pkRoot->RunUpdate(0.0f, false);
    ASSERT_EQ(FigureGetNodePosition(figure_, nullptr, fX, fY, fZ), 1);
    ExpectNear(NiVec3(fX, fY, fZ), NiVec3(3000.0f, 3500.0f, 100.0f), "the world position stays");

    pkRoot->SetAppCulled(true);
    EXPECT_EQ(FigureGetNodePosition(figure_, nullptr, fX, fY, fZ), 0) << "hidden";
    EXPECT_EQ(FigureGetNodePosition(kFigureSlots - 1, nullptr, fX, fY, fZ), 0) << "empty";
    ObjectNodeRemove(iItem);
}

TEST_F(FigurePosition, AFigureIsOnScreenWhenItsStandingSphereIsInView)
{
    // With an origin other than zero, a world position used as a scene position would land in the
    // wrong place and fail the cases below.
    WldSetWorldOrigin(1000, 2000);
    ASSERT_EQ(PlaceFigure(figure_, 3000.0f, 3000.0f, 0.0f, 0, 0.0f), figure_);
    ObjectRef<NiCamera> spCamera = new NiCamera;
    spCamera->SetTranslation(500.0f, 700.0f, -300.0f);
    // The helper below reads the camera's world location and directions, which are current only
    // after this update.
    spCamera->RunUpdate(0.0f, false);
    Rendering().activeCamera = spCamera;
    // A world position whose standing sphere's centre lies the distance
    // ahead of the camera and the offset to its right.
    const auto OnScreen = [&](float fAhead, float fRight, int iHeight, int iRadius) {
        const NiVec3 kCentre = spCamera->GetWorldLocation() + spCamera->GetWorldDirection() * fAhead +
                               spCamera->GetWorldRightVector() * fRight;
        // Turns the scene centre into the world position to pass: adds the origin of 1000 and
        // 2000, flips the height and goes down half the figure's height. For a height of 40 the
        // feet are 20 below the sphere's centre.
        return FigureIsOnScreen(figure_, kCentre.x + 1000.0f, kCentre.y + 2000.0f,
                                -kCentre.z - static_cast<float>(iHeight) * 0.5f, iHeight, iRadius, false);
    };
    struct Case {
        float fAhead;
        float fRight;
        int iHeight;
        int iRadius;
        bool bOnScreen;
    };
    // At 1000 aside and 100 ahead, a figure 40 high with radius 19 is out of view. A height of
    // 4000 or a radius of 2000 brings it in, so either measure can set the size of the sphere.
    for (const Case& kCase : {Case{100.0f, 0.0f, 40, 0, true}, Case{-100.0f, 0.0f, 40, 0, false},
                              Case{100.0f, 1000.0f, 40, 19, false}, Case{100.0f, 1000.0f, 4000, 0, true},
                              Case{100.0f, 1000.0f, 40, 2000, true}})
        EXPECT_EQ(OnScreen(kCase.fAhead, kCase.fRight, kCase.iHeight, kCase.iRadius), kCase.bOnScreen)
            << kCase.fAhead << " ahead, " << kCase.fRight << " aside, height " << kCase.iHeight << ", radius "
            << kCase.iRadius;

    // The figure's own node is not culled here, only its parent, and that has to be enough.
    GetFigureRoot(figure_)->GetParent()->SetAppCulled(true);
    EXPECT_FALSE(OnScreen(100.0f, 0.0f, 40, 0)) << "its world node is hidden";
    GetFigureRoot(figure_)->GetParent()->SetAppCulled(false);
    EXPECT_FALSE(FigureIsOnScreen(kFigureSlots - 1, 0.0f, 0.0f, 0.0f, 40, 0, true)) << "empty";
    // The camera is global render state, so it is cleared to keep later tests from seeing it.
    Rendering().activeCamera = nullptr;
}

TEST_F(FigurePosition, ARiderSitsOnItsMountsSaddle)
{
    const int iMount = CreateFigure(kDemoFigureTemplate, 1.0f, false, 0, 0);
    ASSERT_NE(iMount, 0);
    EXPECT_EQ(SeatFigureOnSaddle(figure_, iMount), 0) << "the mount has no saddle yet";
    ObjectRef<NiNode> spSaddle = new NiNode;
    spSaddle->SetName("Saddle");
    // The saddle is both moved and turned, so a rider that took over only one of the two would
    // fail.
    spSaddle->SetTranslation(4.0f, -3.0f, 30.0f);
    spSaddle->m_localRotate.SetRotationZ(0.5f);
    FigureGetModel(iMount)->AddChild(spSaddle);
    ASSERT_EQ(PlaceFigure(iMount, 3000.0f, 3000.0f, 10.0f, 700, 0.0f), iMount);
    // The rider starts away from the mount, so its place at the saddle can only come from the
    // seating.
    ASSERT_EQ(PlaceFigure(figure_, 3100.0f, 2950.0f, 0.0f, 0, 0.0f), figure_);

    ASSERT_EQ(SeatFigureOnSaddle(figure_, iMount), 1);
    FigureRootNode* pkRider = GetFigureRoot(figure_);
    // Only the rider is updated here; the saddle is compared as the seating left it.
    pkRider->RunUpdate(0.0f, false);
    ExpectNear(Model()->m_worldTranslate, spSaddle->m_worldTranslate, "the rider's model sits at the saddle");
    NiMat3x3 kSideways;
    kSideways.SetRotationY(NI_HALF_PI);
    NiMat3x3 kUpright;
    kUpright.SetRotationX(NI_HALF_PI);
    // Starting from the saddle's rotation, a quarter turn about y comes first and one about x is
    // multiplied on after it. The order matters, as swapping the two gives another pose.
    ExpectNear(Model()->m_worldRotate, spSaddle->m_worldRotate.Times(kSideways).Times(kUpright),
               "and turns with it, stood up");

    EXPECT_EQ(SeatFigureOnSaddle(figure_, kFigureSlots - 1), 0) << "no mount";
    EXPECT_EQ(SeatFigureOnSaddle(kFigureSlots - 1, iMount), 0) << "no rider";
}

}  // namespace
