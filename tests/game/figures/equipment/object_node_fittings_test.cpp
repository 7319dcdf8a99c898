/*
 * Checks what can be fitted to an object node after it is made: a figure shader on a named part, a
 * label plate, collision set-up and turning towards a game object. Each test gets a fresh node
 * built from a small door model and works on it through its table index. The last table slot
 * serves as an empty node, on which the calls must do nothing. The facing test also fills the game
 * object table and has to free it again.
 */
#include "game/figures/equipment/object_node_fittings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_math_constants.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/plates/name_plates.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/play/setup/play_start.h"
#include "game/render/scene/scene_values.h"
#include "game/state/table/game_object.h"
#include "game/state/table/game_object_table.h"
#include "game/world/scene/scene_helpers.h"

namespace {

// The parent takes the reference, so the returned pointer is good for as long as the node stays
// attached.
NiNode* Named(const char* pcName, NiNode* pkParent)
{
    auto* pkNode = new NiNode;
    pkNode->SetName(pcName);
    pkParent->AddChild(pkNode);
    return pkNode;
}

// An object node built from a small door model: a "panel" triangle, a
// "collisionswitch" node and a level-of-detail node seen up to 100 units.
class ObjectNodeFittings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjectRef<NiNode> spModel = new NiNode;
        spModel->SetName("door");
        const NiVec3 akCorners[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
        const std::uint16_t ausTriangle[3] = {0, 1, 2};
        NiTriShape* pkPanel = CreateTriShape(3, akCorners, nullptr, nullptr, nullptr, 1, ausTriangle);
        pkPanel->SetName("panel");
        spModel->AddChild(pkPanel);
        Named("leaf", Named("collisionswitch", spModel));
        auto* pkLevels = new NiLODNode;
        auto* pkRanges = new NiRangeLODData;
        // The short far limit of 100 is there to be changed: the collision test expects it to be
        // raised.
        pkRanges->SetRange(0, 0.0f, 100.0f);
        pkLevels->SetLODData(pkRanges);
        // Added last and without a name, so the collision test finds it as the door's last child.
        spModel->AddChild(pkLevels);
        index_ = CreateItemNodeFromModel(spModel, 1.0f, 1000.0f, 1000.0f, 0.0f, 0, 30.0f, false, 0.0f);
        ASSERT_NE(index_, 0);
    }
    void TearDown() override { ObjectNodeRemove(index_); }
    // Ignores case and gives null when no part has the name, which the tests also use to show that
    // a name is gone.
    NiAVObject* Find(const char* pcName) const { return FindObjectNoCase(GetObjectNodeModel(index_), pcName); }

    int index_ = 0;
};

TEST_F(ObjectNodeFittings, TheFigureShaderGoesOnTheNamedPartTaggedWithTheFigure)
{
    // Asks for "PANEL" although the part is called "panel", so the match has to ignore case.
    ObjectNodeApplyShader(index_, 12, "PANEL");
    const auto* pkPanel = NiDynamicCast<NiTriShape>(Find("panel"));
    ASSERT_NE(pkPanel, nullptr);
    EXPECT_EQ(pkPanel->GetShaderParameter(), 0xFFFFFFFFu) << "untinted";
    // The -7 is the answer when the tag is missing, so a part without the tag cannot pass for
    // figure 12.
    EXPECT_EQ(GetIntegerExtraData(pkPanel, "FigAssociation", -7), 12);
    // An unknown part name and an empty node slot both have to be ignored.
    ObjectNodeApplyShader(index_, 12, "no such part");
    ObjectNodeApplyShader(kObjectNodeTableSize - 1, 12, "panel");
}

TEST_F(ObjectNodeFittings, ALabelIsAnObjectPlateHungAtTheHeight)
{
    const int iPlate = ObjectNodeAddLabel(index_, 64.0f, "Crate");
    ASSERT_NE(iPlate, 0);
    NiNode* pkPlate = NamePlateGetNode(iPlate);
    ASSERT_NE(pkPlate, nullptr);
    // The plate hangs under the object node, so it moves with it and the height of 64 is a plain
    // local z.
    EXPECT_EQ(pkPlate->GetParent(), GetObjectNodeModel(index_));
    EXPECT_EQ(pkPlate->m_localTranslate, NiVec3(0.0f, 0.0f, 64.0f));
    EXPECT_EQ(GetNamePlateKind(iPlate), kSpecialPlateKind);
    EXPECT_EQ(ObjectNodeAddLabel(kObjectNodeTableSize - 1, 64.0f, "Crate"), 0) << "no node, no plate";
    // The plate sits in a table of its own and is cleared before TearDown removes the node it
    // hangs on.
    NamePlateClear(iPlate);
}

TEST_F(ObjectNodeFittings, CollisionSetUpReachesEveryObjectAndNamesTheSwitch)
{
    EXPECT_NE(GetCollisionMode(GetObjectNodeModel(index_)), kCollideNoTest) << "a new node has collision data";
    ObjectNodeSetupCollision(index_);
    EXPECT_EQ(Find("collisionswitch"), nullptr);
    char acName[32];
    // Set-up writes the node index into the switch's name, so several doors can be told apart:
    // index 1 gives "collisionswitchI00001". That is 21 characters and fits the buffer.
    std::snprintf(acName, sizeof acName, "collisionswitchI%05d", index_);
    ASSERT_NE(Find(acName), nullptr);
    // The panel gets triangle collision like the rest of the model, but the walk stops at the
    // switch, so "leaf" below it stays untested for collision.
    EXPECT_EQ(GetCollisionMode(Find("panel")), kCollideTriangles);
    EXPECT_EQ(GetCollisionMode(Find("leaf")), kCollideNoTest) << "the switch's children are left to the switch";
    const auto* pkDoor = NiDynamicCast<NiNode>(Find("door"));
    ASSERT_NE(pkDoor, nullptr);
    auto* pkLevels = NiDynamicCast<NiLODNode>(pkDoor->GetChildAt(pkDoor->GetChildCount() - 1));
    ASSERT_NE(pkLevels, nullptr);
    const auto* pkRanges = NiDynamicCast<NiRangeLODData>(pkLevels->GetLODData());
    ASSERT_NE(pkRanges, nullptr);
    // The far limit was 100 in SetUp. Raising it keeps the level, and what hangs under it, in use
    // however far away the viewer is.
    EXPECT_EQ(pkRanges->GetRange(0).m_fFar, 10000000.0f) << "seen at any distance";
    EXPECT_TRUE(pkLevels->GetUpdateOnlyActive());
    ObjectNodeSetupCollision(kObjectNodeTableSize - 1);
}

// The game object stands 100 units east and 100 north of the node.
TEST_F(ObjectNodeFittings, ANodeFacesAGameObjectWholeOrByItsFirstChild)
{
    InitGameObjectTable();
    const std::int32_t iObject = CreateGameObject(kCreatureKind);
    MarkGameObjectInUse(iObject);
    GetGameObject(iObject).x = 1100.0f;
    GetGameObject(iObject).y = 1100.0f;
    NiNode* pkNode = GetObjectNodeModel(index_);
    const NiMat3x3 kBefore = pkNode->m_localRotate;
    float afBefore[3];
    // The angles are read before any turn, because a whole-node turn must keep the first two and
    // change just the third. The check that follows makes sure there is a lean to keep.
    ASSERT_TRUE(kBefore.ToEulerAnglesXYZ(afBefore[0], afBefore[1], afBefore[2]));
    ASSERT_GT(std::fabs(afBefore[0]), 0.1f) << "the node leans";

    ObjectNodeFaceObject(iObject, index_, true);
    EXPECT_TRUE(pkNode->m_localRotate.Equals(kBefore)) << "only the child turns";
    NiMat3x3 kChildTurn;
    // The expected angle is -atan2(100, -100), which is -135 degrees. The child's turn is set
    // outright, whatever rotation it had.
    kChildTurn.SetRotationZ(-std::atan2(100.0f, -100.0f));
    EXPECT_TRUE(pkNode->GetChildAt(0)->m_localRotate.Equals(kChildTurn));

    // Now the node itself turns. With the object 100 units away on both axes the heading is 45
    // degrees, or pi / 4.
    ObjectNodeFaceObject(iObject, index_, false);
    float afAfter[3];
    ASSERT_TRUE(pkNode->m_localRotate.ToEulerAnglesXYZ(afAfter[0], afAfter[1], afAfter[2]));
    EXPECT_NEAR(afAfter[0], afBefore[0], 1e-4f) << "the lean stays";
    EXPECT_NEAR(afAfter[1], afBefore[1], 1e-4f);
    EXPECT_NEAR(afAfter[2], NI_PI / 4.0f, 1e-4f) << "the heading points at the object";

    const NiMat3x3 kFacing = pkNode->m_localRotate;
    // The next index was not marked in use, so the node keeps its rotation and does not turn to a
    // stale position.
    ObjectNodeFaceObject(iObject + 1, index_, false);
    EXPECT_TRUE(pkNode->m_localRotate.Equals(kFacing)) << "an object not in use is not faced";
    // The table was set up by this test and not by the fixture, so it is freed here.
    FreeGameObjectTable();
}

}  // namespace
