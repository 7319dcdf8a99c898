/*
 * Checks how item models are hung on a figure's skeleton and how they stand in the world on their
 * own. The equipment tests build a model with ItemModel, put it in a slot through Equip and look
 * at the resulting node by slot or by name. The object node test first sets two globals, the scene
 * root and the world kind, and then addresses its nodes by the index the creating call returned,
 * where 0 means failure.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/figure_equipment_slots.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/templates/figure_template.h"
#include "game/world/terrain/scene_roots.h"
#include "tests/game/figures/demo_figure_set.h"

namespace {

constexpr int kSwordId = 12;
constexpr int kAxeId = 13;

// The new node is owned through its parent's reference, so the returned raw pointer is good only
// while the parent keeps the child.
NiNode* Named(NiNode* pkParent, const char* pcName, float fX = 0.0f)
{
    auto* pkNode = new NiNode;
    pkNode->SetName(pcName);
    pkNode->SetTranslation(fX, 0.0f, 0.0f);
    pkParent->AddChild(pkNode);
    return pkNode;
}

// An item model as the item NIFs carry it: the shown "item" part beside the
// hook nodes that say where it sits in a hand or on the ground.
ObjectRef<NiNode> ItemModel()
{
    ObjectRef<NiNode> spModel = new NiNode;
    spModel->SetName("sword");
    NiNode* pkItem = Named(spModel, "item");
    Named(pkItem, "blade");
    // This offset lies inside the item part, so it is copied along with it; the attach point query
    // further down finds it on the placed node.
    Named(pkItem, "saddle01", 7.0f);
    Named(spModel, "HELD", 3.0f);
    Named(spModel, "HELD2", 5.0f);
    NiNode* pkGround = Named(spModel, "GROUND");
    pkGround->SetTranslation(0.0f, 0.0f, -4.0f);
    return spModel;
}

class FigureEquipment : public OneDemoFigure {
protected:
    // Fixes the arguments the tests do not vary. The hook name stays HELD even for the left hand,
    // so the switch to HELD2 has to come from the attach node or slot, not from the caller.
    int Equip(int iSlot, NiNode* pkModel, int iItem, const char* pcAttach = "Bip01 R Held")
    {
        return FigureEquipModel(figure_, iSlot, true, pkModel, 0, iItem, pcAttach, false, 0, 1.0f, "HELD");
    }
};

TEST_F(FigureEquipment, AnItemHangsFromItsAttachNodeAtItsHook)
{
    ObjectRef<NiNode> spModel = ItemModel();
    ASSERT_EQ(Equip(0, spModel, kSwordId), 1);
    NiNode* pkNode = FigureGetEquipment(figure_, 0);
    ASSERT_NE(pkNode, nullptr);
    EXPECT_STREQ(pkNode->GetName(), "Equip0012");
    EXPECT_STREQ(pkNode->GetParent()->GetName(), "Bip01 R Held");
    EXPECT_FLOAT_EQ(pkNode->m_localTranslate.x, 3.0f) << "placed by the model's HELD node";
    EXPECT_NE(FindObjectNoCase(pkNode, "blade"), nullptr) << "the item part is copied";
    EXPECT_EQ(FindObjectNoCase(pkNode, "GROUND"), nullptr) << "only the item part";

    ASSERT_EQ(Equip(1, spModel, kSwordId, "Bip01 L Held"), 1);
    EXPECT_FLOAT_EQ(FigureGetEquipment(figure_, 1)->m_localTranslate.x, 5.0f) << "the left hand takes HELD2";
}

TEST_F(FigureEquipment, TheSameItemStaysAnotherReplacesAndNoItemClears)
{
    ObjectRef<NiNode> spModel = ItemModel();
    ASSERT_EQ(Equip(0, spModel, kSwordId), 1);
    NiNode* pkFirst = FigureGetEquipment(figure_, 0);
    ASSERT_EQ(Equip(0, spModel, kSwordId), 1);
    EXPECT_EQ(FigureGetEquipment(figure_, 0), pkFirst) << "the same item keeps its node";
    // The node name carries the item number padded to four digits, so 13 gives Equip0013 and the
    // old Equip0012 can be searched for by name.
    ASSERT_EQ(Equip(0, spModel, kAxeId), 1);
    EXPECT_STREQ(FigureGetEquipment(figure_, 0)->GetName(), "Equip0013");
    EXPECT_EQ(FindNodeNoCase(GetFigureRoot(figure_), "Equip0012"), nullptr) << "the old item left the skeleton";

    // With the third argument false and no model given, the call still succeeds for the axe the
    // slot already holds.
    EXPECT_EQ(FigureEquipModel(figure_, 0, false, nullptr, 0, kAxeId, "Bip01 R Held", false, 0, 1.0f, "HELD"), 1);
    EXPECT_EQ(Equip(0, spModel, 0), 1) << "item 0 clears the slot";
    EXPECT_EQ(FigureGetEquipment(figure_, 0), nullptr);
}

TEST_F(FigureEquipment, FailuresLeaveTheSlotEmpty)
{
    ObjectRef<NiNode> spModel = ItemModel();
    // Each call breaks one precondition and gets 0: an unknown attach node, no model, slot 6,
    // figure 999. The last check confirms that slot 0 stayed empty throughout.
    EXPECT_EQ(Equip(0, spModel, kSwordId, "No Such Bone"), 0);
    EXPECT_EQ(Equip(0, nullptr, kSwordId), 0) << "a model that cannot be loaded";
    EXPECT_EQ(Equip(6, spModel, kSwordId), 0) << "slots are 0..5";
    EXPECT_EQ(FigureEquipModel(999, 0, true, spModel, 0, kSwordId, "Bip01 R Held", false, 0, 1.0f, "HELD"), 0);
    EXPECT_EQ(FigureGetEquipment(figure_, 0), nullptr);
}

TEST_F(FigureEquipment, ObjectNodesStandInTheWorldAndFreeTheirIndex)
{
    ObjectRef<NiNode> spWorld = new NiNode;
    gspWorld = spWorld;
    WorldKind() = kCityWorld;
    ObjectRef<NiNode> spModel = ItemModel();
    const int iFirst = CreateItemNodeFromModel(spModel, 2.0f, 100.0f, 200.0f, 30.0f, 0, 0.0f, false, 0.0f);
    ASSERT_EQ(iFirst, 1);
    NiNode* pkNode = GetObjectNodeModel(iFirst);
    EXPECT_STREQ(pkNode->GetName(), "Item0001");
    EXPECT_EQ(pkNode->GetParent(), spWorld.Get());
    EXPECT_FLOAT_EQ(pkNode->m_localTranslate.z, -30.0f) << "heights are negated in the scene";
    // The placement sits on the outer node and the ground lift on this inner one: GROUND at z = -4
    // gives +4. The scale of 2 goes one level deeper, so it does not stretch the lift.
    auto* pkInner = static_cast<NiNode*>(pkNode->GetChildAt(0));
    EXPECT_FLOAT_EQ(pkInner->m_localTranslate.z, 4.0f) << "lifted by the GROUND node";
    EXPECT_FLOAT_EQ(pkInner->GetChildAt(0)->m_fLocalScale, 2.0f);

    const int iSecond = CreateItemNodeFromModel(spModel, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f);
    EXPECT_EQ(iSecond, 2);
    EXPECT_EQ(ObjectNodeRemove(iFirst), 1);
    EXPECT_EQ(spWorld->GetChildCount(), 1u);
    // The lowest free index is handed out again: index 1 was just removed while 2 is still in use.
    EXPECT_EQ(CreateItemNodeFromModel(spModel, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f), iFirst);

    ObjectNodeHide(iSecond);
    EXPECT_EQ(ObjectNodePlace(iSecond, 1.0f, 1.0f, 1.0f, 0, 0.0f), 0) << "a hidden node is not placed";
    ObjectNodeShow(iSecond);
    EXPECT_EQ(ObjectNodePlace(iSecond, 1.0f, 1.0f, 1.0f, 0, 0.0f), iSecond);
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    // Brings the world transforms up to date after the placing, before world positions are asked
    // for.
    spWorld->RunUpdate(0.0f, false);
    EXPECT_TRUE(ObjectNodeGetAttachPoint(0, iSecond, fX, fY, fZ, 1)) << "number 0 counts as saddle 1";
    EXPECT_FALSE(ObjectNodeGetAttachPoint(1, iSecond, fX, fY, fZ, 2)) << "no siege point";

    // Index 0 is skipped because it stands for no node. Indexes that are already free are passed
    // to the removal too.
    for (int i = 1; i < kObjectNodeTableSize; ++i)
        ObjectNodeRemove(i);
    EXPECT_EQ(CreateItemNodeFromModel(nullptr, 1.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false, 0.0f), 0);
    // Both globals outlive the test, so they are reset before the local scene root goes away.
    WorldKind() = kNoWorld;
    gspWorld = nullptr;
}

}  // namespace
